#include "server/GameServer.hpp"

#include "utils/BoundedJson.hpp"
#include "utils/Sha256.hpp"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <charconv>
#include <set>
#include <stdexcept>

namespace server {

namespace {

std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

const std::vector<std::string>& saveKeys() {
    static const std::vector<std::string> keys = {"save_options", "save_item", "save_skills", "save_common_allslots",
                                                  "save_slot"};
    return keys;
}

bool isDeviceId(const std::string& id) {
    if (id.size() < 16 || id.size() > 64) return false;
    for (char c : id)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::optional<std::string> textParam(const nlohmann::json& params, std::size_t i, std::size_t maxBytes = 256) {
    if (!params.is_array() || i >= params.size() || !params[i].is_string()) return std::nullopt;
    const auto& s = params[i].get_ref<const std::string&>();
    if (s.size() > maxBytes) return std::nullopt;
    return s;
}

std::optional<std::int64_t> integerOf(const nlohmann::json& v) {
    if (v.is_number_integer()) return v.get<std::int64_t>();
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        std::int64_t out = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        if (ec == std::errc() && p == s.data() + s.size() && !s.empty()) return out;
    }
    return std::nullopt;
}

// The table keys and data of a save call: keys from the five save tables (each once), data an array
// of row arrays in the same order; values unescaped. Nothing when anything does not fit.
std::optional<std::map<std::string, nlohmann::json>> readTables(const nlohmann::json& keys, const nlohmann::json& data) {
    if (!keys.is_array() || !data.is_array() || keys.size() != data.size() || keys.empty()) return std::nullopt;
    std::map<std::string, nlohmann::json> out;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!keys[i].is_string()) return std::nullopt;
        const std::string key = keys[i].get<std::string>();
        if (std::find(saveKeys().begin(), saveKeys().end(), key) == saveKeys().end() || out.count(key))
            return std::nullopt;
        const auto& rows = data[i];
        if (!rows.is_array() || rows.size() > GameServer::MAX_ROWS_PER_TABLE) return std::nullopt;
        nlohmann::json clean = nlohmann::json::array();
        for (const auto& row : rows) {
            if (!row.is_object() || row.size() > 64) return std::nullopt;
            nlohmann::json r = nlohmann::json::object();
            for (auto it = row.begin(); it != row.end(); ++it) {
                if (it.key().empty() || it.key().size() > 64) return std::nullopt;
                if (it->is_string())
                    r[it.key()] = GameServer::unslash(it->get<std::string>());
                else if (it->is_null() || it->is_number())
                    r[it.key()] = *it;
                else
                    return std::nullopt;
            }
            clean.push_back(std::move(r));
        }
        out[key] = std::move(clean);
    }
    return out;
}

// slot id -> experience total of the rows of a slot table.
std::map<std::int64_t, std::int64_t> xpBySlot(const nlohmann::json& rows) {
    std::map<std::int64_t, std::int64_t> out;
    if (!rows.is_array()) return out;
    for (const auto& r : rows) {
        if (!r.is_object() || !r.contains("id")) continue;
        auto id = integerOf(r["id"]);
        auto xp = r.contains("xpTotal") ? integerOf(r["xpTotal"]) : std::optional<std::int64_t>(0);
        if (id) out[*id] = xp.value_or(0);
    }
    return out;
}

// The server's slots that are ahead of the local ones: slot index -> the server's experience total.
nlohmann::json olderSlots(const nlohmann::json& localSlots, const nlohmann::json& serverSlots) {
    nlohmann::json out = nlohmann::json::object();
    auto local = xpBySlot(localSlots);
    for (const auto& [id, serverXp] : xpBySlot(serverSlots)) {
        auto it = local.find(id);
        std::int64_t localXp = it == local.end() ? 0 : it->second;
        if (localXp < serverXp) out[std::to_string(id)] = serverXp;
    }
    return out;
}

}  // namespace

std::map<std::string, std::string> GameServer::parseForm(const std::string& body) {
    auto decode = [](std::string_view t) {
        std::string out;
        out.reserve(t.size());
        for (std::size_t i = 0; i < t.size(); ++i) {
            if (t[i] == '+') {
                out += ' ';
            } else if (t[i] == '%' && i + 2 < t.size() && std::isxdigit(static_cast<unsigned char>(t[i + 1])) &&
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
        std::string name = decode(pair.substr(0, eq));
        std::string value = eq == std::string_view::npos ? std::string() : decode(pair.substr(eq + 1));
        fields.emplace(std::move(name), std::move(value));  // the first of a name counts
    }
    return fields;
}

GameServer::GameServer(Options options)
    : options_(std::move(options)), http_(std::make_unique<httplib::Server>()), store_(options_.dataDir) {
    addBuiltInActions();
    installRoutes();
}

GameServer::~GameServer() { stop(); }

nlohmann::json GameServer::refused(const std::string& reason, std::optional<int> errnb) {
    nlohmann::json r = {{"success", false}, {"reason", reason}};
    if (errnb) r["errnb"] = *errnb;
    return r;
}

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

void GameServer::addAction(const std::string& action, Handler handler) {
    std::lock_guard lock(mutex_);
    actions_[action] = std::move(handler);
}

nlohmann::json GameServer::dispatch(const std::string& action, const nlohmann::json& params,
                                    ServerSessions::Session& session) {
    auto it = actions_.find(action);
    if (it == actions_.end()) return refused("_SERVER_UNKNOWN_ACTION");
    Call call{action, params, session, store_, nowMs()};
    try {
        return it->second(call);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "galdrun-server: %s failed: %s\n", action.c_str(), e.what());
        return refused("_SERVER_INTERNAL_ERROR");
    }
}

void GameServer::installRoutes() {
    http_->set_payload_max_length(MAX_BODY_BYTES);
    http_->set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
        std::string what = "unknown error";
        try {
            if (ep) std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        std::fprintf(stderr, "galdrun-server: %s: %s\n", req.path.c_str(), what.c_str());
        res.status = 500;
        res.set_content(refused("_SERVER_INTERNAL_ERROR").dump(), "application/json");
    });
    http_->set_tcp_nodelay(true);
    http_->set_keep_alive_timeout(5);
    http_->set_keep_alive_max_count(100000);
    http_->new_task_queue = [] { return new httplib::ThreadPool(96); };

    // The body is read here, not by the library, whose own form reading stops at 8 KB.
    http_->Post(R"((/.*)?/gateway\.php)", [this](const httplib::Request& req, httplib::Response& res,
                                                 const httplib::ContentReader& reader) {
        std::string body;
        bool fits = reader([&](const char* data, std::size_t length) {
            body.append(data, length);
            return body.size() <= MAX_BODY_BYTES;
        });
        if (!fits) {
            res.status = 413;
            return;
        }
        const auto form = parseForm(body);
        auto field = [&form](const std::string& name) -> std::optional<std::string> {
            auto it = form.find(name);
            if (it == form.end()) return std::nullopt;
            return it->second;
        };
        const std::string action = field("action").value_or("");
        {
            std::lock_guard lock(mutex_);
            ++callCounts_[action];
        }
        auto fault = faults_.take(action);
        if (fault) {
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
        std::optional<std::string> sid = field("PHPSESSID");
        if (!sid && req.has_header("Cookie")) {
            std::string cookie = req.get_header_value("Cookie");
            auto p = cookie.find("PHPSESSID=");
            if (p != std::string::npos) {
                auto end = cookie.find(';', p);
                sid = cookie.substr(p + 10, end == std::string::npos ? std::string::npos : end - p - 10);
            }
        }
        std::string parseError;
        auto parsed = utils::BoundedJson::parse(field("params").value_or(""), parseError, 32);
        nlohmann::json params = parsed ? std::move(*parsed) : nlohmann::json(nlohmann::json::value_t::discarded);
        nlohmann::json reply;
        bool created = false;
        std::string sessionId;
        {
            std::lock_guard lock(mutex_);
            auto& session = sessions_.open(sid, nowMs(), created);
            sessionId = session.id;
            if (action.empty())
                reply = refused("_SERVER_NO_ACTION");
            else if (params.is_discarded() || !params.is_array())
                reply = refused("_SERVER_BAD_PARAMS");
            else
                reply = dispatch(action, params, session);
        }
        if (created) res.set_header("Set-Cookie", "PHPSESSID=" + sessionId + "; path=/");
        res.set_content(reply.dump(), "application/json");
    });

    if (!options_.testControls) return;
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
        std::lock_guard lock(mutex_);
        res.set_content(statsReply().dump(), "application/json");
    });
}

nlohmann::json GameServer::statsReply() {
    nlohmann::json calls = nlohmann::json::object();
    for (const auto& [a, n] : callCounts_) calls[a] = n;
    return {{"calls", calls},
            {"sessions", sessions_.size()},
            {"devices", store_.count("devices")},
            {"reports", store_.count("error_reports")},
            {"mails", store_.count("dev_mails")},
            {"copies", store_.count("save_copies")}};
}

int GameServer::bind() {
    if (options_.port == 0)
        port_ = http_->bind_to_any_port(options_.host.c_str());
    else
        port_ = http_->bind_to_port(options_.host.c_str(), options_.port) ? options_.port : -1;
    if (port_ <= 0) throw std::runtime_error("GameServer::bind cannot listen on " + options_.host);
    return port_;
}

void GameServer::run() { http_->listen_after_bind(); }

void GameServer::stop() {
    if (http_) http_->stop();
}

void GameServer::addBuiltInActions() {
    actions_["Test_testGameVersion"] = [](Call& c) -> nlohmann::json {
        const auto& p = c.params;
        return {{"success", true},
                {"valueret", GAME_VERSION_VALUE},
                {"valueparam1", p.size() > 0 ? p[0] : nlohmann::json()},
                {"valueparam2", p.size() > 1 ? p[1] : nlohmann::json()}};
    };
    actions_["Test_ping"] = [](Call& c) -> nlohmann::json {
        return {{"success", true}, {"time", c.nowMs / 1000}};
    };
    actions_["Device_registerDevice"] = [](Call& c) -> nlohmann::json {
        auto id = textParam(c.params, 0);
        if (!id || !isDeviceId(*id)) return refused("_SERVER_BAD_DEVICE");
        if (c.session.deviceId && *c.session.deviceId != *id) return refused("_SERVER_OTHER_DEVICE");
        c.store.registerDevice(*id, textParam(c.params, 1).value_or(""), textParam(c.params, 2).value_or(""),
                               textParam(c.params, 3).value_or(""), c.nowMs / 1000);
        c.session.deviceId = *id;
        return {{"success", true}};
    };
    actions_["Error_clientAskMailError"] = [](Call& c) -> nlohmann::json {
        std::string report = c.params.dump();
        if (report.size() > 1024 * 1024) return refused("_SERVER_TOO_LARGE");
        std::string device = c.session.deviceId.value_or("");
        c.store.addReport(utils::sha256Hex(device + "\n" + report), device, textParam(c.params, 2).value_or(""),
                          report, c.nowMs / 1000);
        return {{"success", true}};
    };
    actions_["mailsavedebug_mailpelu"] = [](Call& c) -> nlohmann::json {
        auto body = textParam(c.params, 0, 4 * 1024 * 1024);
        if (!body) return refused("_SERVER_BAD_PARAMS");
        std::string device = c.session.deviceId.value_or("");
        c.store.addMail(utils::sha256Hex(device + "\n" + *body), device, *body, c.nowMs / 1000);
        return {{"success", true}};
    };
    actions_["Saveuser_checkServerBetter"] = [this](Call& c) { return checkServerBetter(c); };
    actions_["Saveuser_saveToServer"] = [this](Call& c) { return saveToServer(c); };
    actions_["Saveuser_restoreFromServer"] = [this](Call& c) { return restoreFromServer(c); };
}

namespace {

// The session's device, when the call's device argument (at `index`) names that one.
std::optional<nlohmann::json> sessionRefusal(GameServer::Call& c, std::size_t index) {
    if (!c.session.deviceId)
        return nlohmann::json{{"success", false}, {"reason", "_ONLINE_SESSION_LOST"}, {"errno", GameServer::SESSION_LOST_ERRNO}};
    auto did = textParam(c.params, index);
    if (!did || *did != *c.session.deviceId) return GameServer::refused("_SERVER_OTHER_DEVICE");
    return std::nullopt;
}

}  // namespace

nlohmann::json GameServer::checkServerBetter(Call& c) {
    if (auto r = sessionRefusal(c, 2)) return *r;
    auto tables = readTables(c.params.size() > 0 ? c.params[0] : nlohmann::json(),
                             c.params.size() > 1 ? c.params[1] : nlohmann::json());
    if (!tables || !tables->count("save_slot")) return refused("_SERVER_BAD_PARAMS");
    auto copy = c.store.loadCopy(*c.session.deviceId);
    auto it = copy.find("save_slot");
    bool localOK = it == copy.end() || olderSlots(tables->at("save_slot"), it->second).empty();
    return {{"success", true}, {"localOK", localOK}};
}

nlohmann::json GameServer::saveToServer(Call& c) {
    if (auto r = sessionRefusal(c, 2)) return *r;
    auto tables = readTables(c.params.size() > 0 ? c.params[0] : nlohmann::json(),
                             c.params.size() > 1 ? c.params[1] : nlohmann::json());
    if (!tables || tables->size() != saveKeys().size()) return refused("_SERVER_BAD_PARAMS");
    bool force = c.params.size() > 5 && c.params[5].is_boolean() && c.params[5].get<bool>();
    if (!force) {
        auto copy = c.store.loadCopy(*c.session.deviceId);
        auto it = copy.find("save_slot");
        if (it != copy.end()) {
            auto older = olderSlots(tables->at("save_slot"), it->second);
            if (!older.empty()) return {{"success", true}, {"saveDone", false}, {"olderSlots", older}};
        }
    }
    c.store.saveCopy(*c.session.deviceId, *tables, c.nowMs / 1000);
    return {{"success", true}, {"saveDone", true}};
}

nlohmann::json GameServer::restoreFromServer(Call& c) {
    if (auto r = sessionRefusal(c, 1)) return *r;
    const auto& keys = c.params.size() > 0 ? c.params[0] : nlohmann::json();
    if (!keys.is_array() || keys.empty()) return refused("_SERVER_BAD_PARAMS");
    auto copy = c.store.loadCopy(*c.session.deviceId);
    nlohmann::json content = nlohmann::json::object();
    for (const auto& k : keys) {
        if (!k.is_string()) return refused("_SERVER_BAD_PARAMS");
        auto it = copy.find(k.get<std::string>());
        if (it == copy.end()) return refused("_RESTORE_SAVED_GAMES_FAILED");
        nlohmann::json rows = it->second;
        for (auto& row : rows) row["did"] = *c.session.deviceId;
        content[k.get<std::string>()] = std::move(rows);
    }
    return {{"success", true}, {"content", content}};
}

}  // namespace server
