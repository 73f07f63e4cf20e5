/*
 * Runs the HTTP side of the game server: the gateway route reads a form body, bounds and parses
 * its params, and hands the named action to dispatch, which finds the session and calls the
 * handler registered through addAction. Actions and routes are set up in the constructor, so the
 * order of use is construct, bind, run; run blocks until listening ends, which stop brings about.
 * Requests run on the library's pool threads next to one upkeep thread; countsMutex_ guards the
 * call counts and sweepMutex_ the stopping flag.
 */
#include "server/GameServer.hpp"

#include "server/AccountActions.hpp"
#include "server/DeviceActions.hpp"
#include "server/LobbyActions.hpp"
#include "server/MatchActions.hpp"
#include "server/MatchmakingActions.hpp"
#include "server/ServerSessions.hpp"
#include "server/ServerSweeper.hpp"
#include "utils/BoundedJson.hpp"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>

namespace server {

namespace {

std::int64_t systemMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

constexpr const char* CLOCK_OPTION = "clock_offset_ms";

}  // namespace

std::map<std::string, std::string> GameServer::parseForm(const std::string& body) {
    auto decode = [](std::string_view t) {
        std::string out;
        out.reserve(t.size());
        for (std::size_t i = 0; i < t.size(); ++i) {
            // A plus is a space and %XX a byte, so "a+b%21" gives "a b!"; a percent sign without
            // two hex digits behind it, as in "100%", is kept as it is.
            if (t[i] == '+') {
                out += ' ';
            } else if (t[i] == '%' && i + 2 < t.size() &&
                       std::isxdigit(static_cast<unsigned char>(t[i + 1])) &&
                       std::isxdigit(static_cast<unsigned char>(t[i + 2]))) {
                out += static_cast<char>(std::stoi(std::string(t.substr(i + 1, 2)), nullptr, 16));
                i += 2;
            } else {
                out += t[i];
            }
        }
        return out;
    };
    std::map<std::string, std::string> fields;
    std::string_view rest = body;
    while (!rest.empty()) {
        std::size_t amp = rest.find('&');
        std::string_view pair = rest.substr(0, amp);
        rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
        if (pair.empty()) continue;
        std::size_t eq = pair.find('=');
        // Pairs are cut before decoding, so an encoded & or = stays part of the text. Without =
        // the whole pair is the name and the value is empty.
        std::string name = decode(pair.substr(0, eq));
        std::string value = eq == std::string_view::npos ? std::string() : decode(pair.substr(eq + 1));
        fields.emplace(std::move(name), std::move(value));  // the first of a name counts
    }
    return fields;
}

// Drops a backslash only in front of a quote or a real line break; other backslashes, such as one
// followed by the letter n, stay.
std::string GameServer::unslash(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\n')) {
            out += text[++i];
            continue;
        }
        out += text[i];
    }
    return out;
}

// For {"a":1} it gives 1 + 2 = 3: the object, the key and the value. The gateway compares this
// with MAX_PARAMS_ELEMENTS before it lets the parser build anything.
std::size_t GameServer::valueCountBound(std::string_view text) {
    // Every value but the first follows a comma or opens right after a bracket; a key-value pair
    // counts its key too. Counting separators and brackets outside texts bounds them all.
    std::size_t n = 1;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inText = false;
        } else if (c == '"') {
            inText = true;
        } else if (c == ',' || c == '[' || c == '{' || c == ':') {
            ++n;
        }
    }
    return n;
}

GameServer::GameServer(ServerOptions options)
    : options_(std::move(options)),
      http_(std::make_unique<httplib::Server>()),
      store_(ServerStore::Target{options_.dataDir, options_.postgresUrl}),
      hasher_(options_.hashLogN) {
    DeviceActions::install(*this);
    AccountActions::install(*this);
    MatchmakingActions::install(*this);
    MatchActions::install(*this);
    LobbyActions::install(*this);
    installRoutes();
}

GameServer::~GameServer() {
    stop();
}

// A second registration of a name replaces the first. Requests read actions_ without a lock, so
// actions may be added only before run starts to serve.
void GameServer::addAction(const std::string& action, Handler handler) {
    actions_[action] = std::move(handler);
}

std::int64_t GameServer::nowMs() {
    // With test controls the offset is read from the store each time, since another process on the
    // same store may have moved the clock; no row means 0.
    if (options_.testControls) {
        store_.withConnection([&](ServerDb& db) {
            auto r = db.run("SELECT value FROM options WHERE name = ?", {std::string(CLOCK_OPTION)});
            clockOffsetMs_ = r.rows.empty() ? 0 : r.integer(0, "value");
        });
    }
    return systemMs() + clockOffsetMs_.load();
}

nlohmann::json GameServer::dispatch(const std::string& action, const nlohmann::json& params,
                                    const std::string& sid, std::optional<ServerCall::Session>* madeSession,
                                    const std::optional<std::string>& jidpelu) {
    auto it = actions_.find(action);
    if (it == actions_.end()) return ServerCall::refused("_SERVER_UNKNOWN_ACTION");
    ServerCall call(action, params, store_, options_, hasher_, presence_, nowMs());
    try {
        // A call without a session id is not refused here; it is up to the handler to ask for a
        // session.
        if (!sid.empty())
            store_.withConnection(
                [&](ServerDb& db) { call.session = ServerSessions::find(db, sid, call.now); });
        // The player id the client may add to every call must be the session's own.
        if (jidpelu && (!call.session || std::to_string(call.session->jid) != *jidpelu))
            return ServerCall::refused("_MULTI_FORBIDDEN_ERROR", 403);
        auto reply = it->second(call);
        // Passed on only after the handler has returned normally, so a handler that throws sets no
        // cookie.
        if (madeSession) *madeSession = call.madeSession;
        return reply;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "galdrun-server: %s failed: %s\n", action.c_str(), e.what());
        return ServerCall::refused("_SERVER_INTERNAL_ERROR");
    }
}

void GameServer::installRoutes() {
    http_->set_payload_max_length(MAX_BODY_BYTES);
    // Takes what escapes dispatch's own try, such as an exception while the form is read.
    // Rethrowing is the way to get at the message; something that is no std::exception keeps
    // "unknown error".
    http_->set_exception_handler(
        [](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
            std::string what = "unknown error";
            try {
                if (ep) std::rethrow_exception(ep);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            std::fprintf(stderr, "galdrun-server: %s: %s\n", req.path.c_str(), what.c_str());
            res.status = 500;
            res.set_content(ServerCall::refused("_SERVER_INTERNAL_ERROR").dump(), "application/json");
        });
    http_->set_tcp_nodelay(true);
    http_->set_socket_options([this](int sock) {
        int yes = 1;
        ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listenSocket_ = sock;
    });
    // A thread serves one connection at a time, and waits on it while it is kept alive: one request
    // per connection frees the thread at once, so that any number of clients is served by a few
    // threads without waiting for another client's keep-alive to run out. A client that is slow to
    // send its request holds a thread for the read time-out at most.
    http_->set_keep_alive_max_count(1);
    http_->set_keep_alive_timeout(1);
    http_->set_read_timeout(5, 0);
    http_->set_write_timeout(5, 0);
    const int threads = std::max(2, options_.threads);
    http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };

    // The body is read here, not by the library, whose own form reading stops at 8 KB.
    http_->Post(R"((/.*)?/gateway\.php)", [this](const httplib::Request& req, httplib::Response& res,
                                                 const httplib::ContentReader& reader) {
        std::string body;
        // Returning false makes the library stop reading, so no more than one chunk beyond
        // MAX_BODY_BYTES is kept in memory.
        bool fits = reader([&](const char* data, std::size_t length) {
            body.append(data, length);
            return body.size() <= MAX_BODY_BYTES;
        });
        if (!fits) {
            res.status = 413;
            return;
        }
        const bool large = body.size() > LARGE_BODY_BYTES;
        // Waits until one of the LARGE_BODIES_AT_ONCE places is free, which bounds the memory that
        // large bodies take together while they are parsed.
        if (large) largeBodies_.acquire();
        // Gives the place back on every way out, including the early returns of the faults and an
        // exception; otherwise the places would run out and large calls would wait for ever. A
        // null pointer means that none was taken.
        struct Release {
            std::counting_semaphore<LARGE_BODIES_AT_ONCE>* s;
            ~Release() {
                if (s) s->release();
            }
        } release{large ? &largeBodies_ : nullptr};

        auto form = parseForm(body);
        body.clear();
        body.shrink_to_fit();
        auto field = [&form](const std::string& name) -> std::optional<std::string> {
            auto it = form.find(name);
            if (it == form.end()) return std::nullopt;
            return it->second;
        };
        const std::string action = field("action").value_or("");
        {
            std::lock_guard lock(countsMutex_);
            ++callCounts_[action.size() <= 64 ? action : std::string("(long)")];
        }
        // Every kind but Delay answers in place of the action, which then does not run; a delay
        // only postpones it.
        if (auto fault = faults_.take(action)) {
            switch (fault->kind) {
                case ServerFaults::Kind::Page503:
                    res.status = 503;
                    res.set_content(ServerFaults::page503(), "text/html");
                    return;
                case ServerFaults::Kind::Page500:
                    res.status = 500;
                    res.set_content(ServerFaults::page500(), "text/html");
                    return;
                case ServerFaults::Kind::EmptyBody:
                    res.status = 200;
                    res.set_content("", "application/json");
                    return;
                case ServerFaults::Kind::Delay:
                    std::this_thread::sleep_for(std::chrono::milliseconds(fault->delayMs));
                    break;
            }
        }
        std::string sid = field("PHPSESSID").value_or("");
        if (sid.empty() && req.has_header("Cookie")) {
            std::string cookie = req.get_header_value("Cookie");
            auto p = cookie.find("PHPSESSID=");
            if (p != std::string::npos) {
                auto end = cookie.find(';', p);
                // 10 is the length of "PHPSESSID=": in "PHPSESSID=abc; x=1" the end is at 13, and
                // 13 - 0 - 10 = 3 characters give "abc".
                sid = cookie.substr(p + 10, end == std::string::npos ? std::string::npos : end - p - 10);
            }
        }
        const std::string paramsText = field("params").value_or("");
        // Starts as discarded, so too many values and a text that does not parse within the depth
        // limit end in the same refusal below.
        nlohmann::json params(nlohmann::json::value_t::discarded);
        if (valueCountBound(paramsText) <= MAX_PARAMS_ELEMENTS) {
            std::string parseError;
            if (auto parsed = utils::BoundedJson::parse(paramsText, parseError, MAX_PARAMS_DEPTH))
                params = std::move(*parsed);
        }
        form.erase("params");
        nlohmann::json reply;
        std::optional<ServerCall::Session> made;
        if (action.empty())
            reply = ServerCall::refused("_SERVER_NO_ACTION");
        else if (params.is_discarded() || !params.is_array())
            reply = ServerCall::refused("_SERVER_BAD_PARAMS");
        else
            reply = dispatch(action, params, sid, &made, field("jidpelu"));
        if (made) res.set_header("Set-Cookie", "PHPSESSID=" + made->sid + "; path=/; HttpOnly");
        res.set_content(reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                        "application/json");
    });

    if (options_.testControls) installTestControls();
}

void GameServer::installTestControls() {
    http_->Post("/_faults", [this](const httplib::Request& req, httplib::Response& res) {
        const std::string kindText = req.get_param_value("kind");
        if (kindText == "clear") {
            faults_.clear();
            res.set_content("{\"success\":true}", "application/json");
            return;
        }
        auto kind = ServerFaults::kindOf(kindText);
        if (!kind) {
            res.status = 400;
            return;
        }
        ServerFaults::Fault f;
        f.kind = *kind;
        f.action = req.get_param_value("action");
        f.count = req.has_param("count") ? std::atoi(req.get_param_value("count").c_str()) : 1;
        f.delayMs = req.has_param("delayMs") ? std::atoi(req.get_param_value("delayMs").c_str()) : 0;
        faults_.add(f);
        res.set_content("{\"success\":true}", "application/json");
    });
    http_->Get("/_stats", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(statsReply().dump(), "application/json");
    });
    // Moves the clock of every process on this store forward by "advanceS" seconds.
    http_->Post("/_clock", [this](const httplib::Request& req, httplib::Response& res) {
        const std::int64_t add = std::atoll(req.get_param_value("advanceS").c_str()) * 1000;
        // Read and write share a transaction so that two advances add up: an offset of 5000 and
        // advanceS=60 store 65000. Delete and insert work with or without an old row.
        store_.runTransaction([&](ServerDb& db) {
            auto r = db.run("SELECT value FROM options WHERE name = ?", {std::string(CLOCK_OPTION)});
            std::int64_t now = r.rows.empty() ? 0 : r.integer(0, "value");
            db.run("DELETE FROM options WHERE name = ?", {std::string(CLOCK_OPTION)});
            db.run("INSERT INTO options (name, value) VALUES (?, ?)",
                   {std::string(CLOCK_OPTION), std::to_string(now + add)});
        });
        res.set_content("{\"success\":true}", "application/json");
    });
    http_->Post("/_sweep", [this](const httplib::Request&, httplib::Response& res) {
        sweep();
        res.set_content("{\"success\":true}", "application/json");
    });
}

nlohmann::json GameServer::statsReply() {
    nlohmann::json calls = nlohmann::json::object();
    {
        // Held only for the copy, so that requests being counted need not wait for the store
        // queries below.
        std::lock_guard lock(countsMutex_);
        for (const auto& [a, n] : callCounts_) calls[a] = n;
    }
    nlohmann::json out = {{"calls", calls}, {"engine", store_.engine()}};
    store_.withConnection([&](ServerDb& db) {
        for (const char* t : {"sessions", "devices", "players", "matches", "searches", "chats"})
            out[t] = db.run(std::string("SELECT COUNT(*) AS n FROM ") + t).integer(0, "n");
        out["copies"] = db.run("SELECT COUNT(*) AS n FROM save_copies").integer(0, "n");
        out["reports"] = db.run("SELECT COUNT(*) AS n FROM uploads WHERE kind = 'report'").integer(0, "n");
        out["mails"] = db.run("SELECT COUNT(*) AS n FROM uploads WHERE kind = 'mail'").integer(0, "n");
    });
    return out;
}

void GameServer::sweep() {
    const std::int64_t now = nowMs() / 1000;
    // A failing sweep is logged and ends here, so the upkeep loop goes on and tries again at its
    // next turn.
    try {
        ServerSweeper::sweep(store_, options_, now);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "galdrun-server: sweep failed: %s\n", e.what());
    }
}

int GameServer::bind() {
    // Port 0 lets the system choose a free port, and the return value tells which; both ways of
    // failing leave no positive port and throw.
    if (options_.port == 0)
        port_ = http_->bind_to_any_port(options_.host.c_str());
    else
        port_ = http_->bind_to_port(options_.host.c_str(), options_.port) ? options_.port : -1;
    if (port_ <= 0) throw std::runtime_error("GameServer::bind cannot listen on " + options_.host);
    // Listening again sets the longer queue.
    if (listenSocket_ >= 0) ::listen(listenSocket_, LISTEN_BACKLOG);
    return port_;
}

void GameServer::run() {
    std::thread sweeper([this] {
        std::unique_lock lock(sweepMutex_);
        for (int tick = 1; !stopping_; ++tick) {
            // Sleeps for a second but wakes at once when stop or the end of run notifies; the flag
            // is tested under the lock, so no signal is missed.
            if (sweepWake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; })) break;
            // Upkeep runs without the lock, so stop need not wait for the store.
            lock.unlock();
            // An exception leaving a thread function ends the process, so failures are logged here
            // and upkeep is tried again a second later.
            try {
                presence_.flush(store_);
                store_.maintain();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "galdrun-server: upkeep failed: %s\n", e.what());
            }
            if (tick % SWEEP_EVERY_S == 0) sweep();
            lock.lock();
        }
    });
    // Blocks until the server stops, and needs a successful bind before it.
    http_->listen_after_bind();
    // A last flush once listening has ended; its failure is ignored so that the upkeep thread is
    // still joined.
    try {
        presence_.flush(store_);
    } catch (const std::exception&) {
    }
    {
        std::lock_guard lock(sweepMutex_);
        // Listening can end without stop, and join would then wait for ever if the flag were not
        // set here too.
        stopping_ = true;
    }
    sweepWake_.notify_all();
    sweeper.join();
}

// Only signals: the last flush and the join are left to run. The destructor calls it again, which
// does no harm once the server has stopped.
void GameServer::stop() {
    {
        std::lock_guard lock(sweepMutex_);
        stopping_ = true;
    }
    sweepWake_.notify_all();
    if (http_) http_->stop();
}

}  // namespace server
