#pragma once
// The game server of local and online play: HTTP on the loopback address (unless told otherwise),
// the gateway script "gateway.php" under any path, sessions by the cookie "PHPSESSID", and all its
// state in its store (SQLite by default, PostgreSQL for several processes on one population).
//
// Rules every action keeps:
// - the identity of a call is its session's (the player logged in and the device registered through
//   it), never an id that the call's arguments or the "jidpelu" field name;
// - every value is bound into SQL, every body, list and text is bounded where it comes in, and a call
//   that does not pass gets {"success": false, "reason": ...} and changes nothing;
// - each action runs in store transactions, so that two processes racing on one match or one search
//   cannot both win.
//
// With test controls on, "/_faults" (switch faults on, ServerFaults), "/_stats" (counts), "/_clock"
// (moves the server's clock, kept in the store so that every process sees it) and "/_sweep" (runs the
// periodic sweep now) are served as well.
#include "server/PasswordHasher.hpp"
#include "server/PresenceBuffer.hpp"
#include "server/ServerCall.hpp"
#include "server/ServerFaults.hpp"
#include "server/ServerOptions.hpp"
#include "server/ServerStore.hpp"

#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <semaphore>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace server {

class GameServer {
  public:
    static constexpr std::size_t MAX_BODY_BYTES = 16u * 1024u * 1024u;
    // Parsed bodies: nesting depth and count of values (arrays, objects, numbers, texts ...).
    static constexpr std::size_t MAX_PARAMS_DEPTH = 32;
    static constexpr std::size_t MAX_PARAMS_ELEMENTS = 400000;
    // Bodies above this size are parsed a few at a time.
    static constexpr std::size_t LARGE_BODY_BYTES = 256u * 1024u;
    static constexpr int LARGE_BODIES_AT_ONCE = 4;
    static constexpr int SWEEP_EVERY_S = 5;
    // Connections waiting to be accepted. The library listens with a queue of 5, which drops the rest
    // of a burst of connections (each costs its client a failed call or a second before it tries again).
    static constexpr int LISTEN_BACKLOG = 1024;

    using Handler = std::function<nlohmann::json(ServerCall& call)>;

    explicit GameServer(ServerOptions options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds the address; returns the port (throws when it cannot be bound).
    int bind();
    // Serves until stop(); bind() first. Runs the periodic sweep meanwhile.
    void run();
    void stop();
    int port() const { return port_; }

    void addAction(const std::string& action, Handler handler);
    // Runs one call as the HTTP handler does, with the session of `sid` (none when empty).
    nlohmann::json dispatch(const std::string& action, const nlohmann::json& params, const std::string& sid,
                            std::optional<ServerCall::Session>* madeSession = nullptr,
                            const std::optional<std::string>& jidpelu = std::nullopt);
    ServerFaults& faults() { return faults_; }
    ServerStore& store() { return store_; }
    const ServerOptions& options() const { return options_; }
    // The server's time in ms (the system clock, plus the test offset when test controls are on).
    std::int64_t nowMs();
    // Time-outs of matches and searches, expired sessions, old chat lines and uploads.
    void sweep();

    // The fields of a form-encoded body (the first of each name).
    static std::map<std::string, std::string> parseForm(const std::string& body);
    // Undoes the client's escaping of save values (a backslash before a double quote or a line break).
    static std::string unslash(const std::string& text);
    // The number of JSON values a text holds at most (counted on the text, without parsing it).
    static std::size_t valueCountBound(std::string_view text);

  private:
    void installRoutes();
    void installTestControls();
    nlohmann::json statsReply();

    ServerOptions options_;
    std::unique_ptr<httplib::Server> http_;
    ServerStore store_;
    PasswordHasher hasher_;
    PresenceBuffer presence_;
    ServerFaults faults_;
    std::map<std::string, Handler> actions_;
    std::mutex countsMutex_;
    std::map<std::string, std::int64_t> callCounts_;
    std::counting_semaphore<LARGE_BODIES_AT_ONCE> largeBodies_{LARGE_BODIES_AT_ONCE};
    std::atomic<std::int64_t> clockOffsetMs_{0};
    std::mutex sweepMutex_;
    std::condition_variable sweepWake_;
    bool stopping_ = false;
    int port_ = 0;
    int listenSocket_ = -1;
};

}  // namespace server
