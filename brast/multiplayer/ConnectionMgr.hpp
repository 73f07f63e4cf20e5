#pragma once
// The connection to the game server: the gateway client through which every online call goes, the
// protocol check, the login and the session check after it. The login reply gives the polling
// periods the match and the pings use; a reply whose periods are out of bounds fails the login as a
// whole and nothing of it is kept.
//
// Not a process-wide object: the game makes one and hands it to what needs it; a test may make
// several (one per simulated player).
#include "brast/multiplayer/PlayerRecord.hpp"
#include "net/AGatewayClient.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brast::multiplayer {

class ConnectionMgr {
  public:
    // The local error numbers shown with a refusal that gives no reason of its own.
    static constexpr int VERSION_ERROR = 5;
    static constexpr int LOGIN_ERROR = 6;
    static constexpr int CONNECTED_ERROR = 4;

    // The three polling periods (ms), as the login gives them.
    struct Periods {
        int cronMs = 500;
        int cronFindMatchMs = 900;
        int pingMs = 3000;
    };
    static constexpr int PERIOD_CEILING_MS = 31 * 1000;

    // Gets (true, "") or (false, the translated error text).
    using Result = std::function<void(bool ok, const std::string& error)>;

    static constexpr const char* VERSION_ACTION = "Test_testGameVersion";
    static constexpr const char* LOGIN_ACTION = "Joueur_login";
    static constexpr const char* CONNECTED_ACTION = "Test_testConnected";
    static constexpr int VERSION_VALUE = 35;
    static constexpr int VERSION_PARAM1 = 123;
    static constexpr const char* VERSION_PARAM2 = "abc";

    ConnectionMgr(std::shared_ptr<net::AGatewayClient> gateway, std::string gameVersion);

    void testGameVersion(Result done);
    // Logs in, then checks that the session is the player's; `done` gets the result of both.
    void connectPlayer(Result done, const std::string& name, const std::string& password, int level = 1,
                       double itemLevel = 0);
    void testConnected(Result done);

    const std::shared_ptr<net::AGatewayClient>& gateway() const { return gateway_; }
    const Periods& periods() const { return periods_; }
    // The logged-in player (id 0 before the login).
    const PlayerRecord& player() const { return player_; }
    bool loggedIn() const { return player_.id > 0; }

    // The reply checks, one per step.
    static bool versionFits(const nlohmann::json& reply);
    static std::optional<Periods> loginPeriods(const nlohmann::json& reply);
    static bool connectedFits(const nlohmann::json& reply, const std::string& name);

  private:
    std::shared_ptr<net::AGatewayClient> gateway_;
    std::string version_;
    std::string name_;
    Periods periods_;
    PlayerRecord player_;
    // Replies that come after this object is gone are dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brast::multiplayer
