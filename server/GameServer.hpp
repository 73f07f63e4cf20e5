#pragma once
// The game server of the tests and of local online play: HTTP on the loopback address, the gateway
// script "gateway.php" under any path, its own store, sessions by the cookie "PHPSESSID".
//
// Rules every action keeps:
// - the identity of a call is its session's (the device registered through it), never an id that
//   the call's arguments name;
// - every action is idempotent: sending the same call twice leaves the store as once;
// - arguments are checked where they enter (known table keys, bounded sizes), and a call that does
//   not pass gets {"success": false, "reason": ...} and changes nothing.
//
// The dispatch is open: later parts add their actions with addAction(). With test controls on, the
// paths "/_faults" (switch faults on, ServerFaults) and "/_stats" (counts) are served as well.
#include "server/ServerFaults.hpp"
#include "server/ServerSessions.hpp"
#include "server/ServerStore.hpp"

#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace server {

class GameServer {
  public:
    static constexpr int GAME_VERSION_VALUE = 35;
    static constexpr int SESSION_LOST_ERRNO = 10;
    static constexpr std::size_t MAX_ROWS_PER_TABLE = 10000;
    static constexpr std::size_t MAX_BODY_BYTES = 16u * 1024u * 1024u;

    struct Options {
        std::filesystem::path dataDir;
        std::string host = "127.0.0.1";
        int port = 0;  // 0: any free port
        bool testControls = false;
    };

    struct Call {
        const std::string& action;
        const nlohmann::json& params;
        ServerSessions::Session& session;
        ServerStore& store;
        std::int64_t nowMs;
    };
    using Handler = std::function<nlohmann::json(Call& call)>;

    explicit GameServer(Options options);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Binds the address; returns the port (throws when it cannot be bound).
    int bind();
    // Serves until stop(); bind() first.
    void run();
    void stop();
    int port() const { return port_; }

    void addAction(const std::string& action, Handler handler);
    // Runs one call under the server's lock (also what the HTTP handler does).
    nlohmann::json dispatch(const std::string& action, const nlohmann::json& params,
                            ServerSessions::Session& session);
    ServerFaults& faults() { return faults_; }

    static nlohmann::json refused(const std::string& reason, std::optional<int> errnb = std::nullopt);
    // The fields of a form-encoded body (the first of each name).
    static std::map<std::string, std::string> parseForm(const std::string& body);
    // Undoes the client's escaping of save values (a backslash before a double quote or a line break).
    static std::string unslash(const std::string& text);

  private:
    void installRoutes();
    void addBuiltInActions();
    nlohmann::json statsReply();

    nlohmann::json checkServerBetter(Call& call);
    nlohmann::json saveToServer(Call& call);
    nlohmann::json restoreFromServer(Call& call);

    Options options_;
    std::unique_ptr<httplib::Server> http_;
    std::mutex mutex_;
    ServerStore store_;
    ServerSessions sessions_;
    ServerFaults faults_;
    std::map<std::string, Handler> actions_;
    std::map<std::string, std::int64_t> callCounts_;
    int port_ = 0;
};

}  // namespace server
