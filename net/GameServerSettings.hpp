#pragma once
// Where the game's server is and how to log in to its web host: settings of the game configuration,
// with the game's defaults. The server is the loopback one unless the configuration names another
// (a person starts it with `galdrun-server --port 8642 --data-dir DIR`). The loopback server gets no
// HTTP login; any other host gets the login of the settings, given to its own gateway client only.
#include "net/GatewayClient.hpp"

#include <memory>
#include <optional>
#include <string>

namespace net {

class GameServerSettings {
  public:
    GameServerSettings() = delete;

    static constexpr const char* BASE_SETTING = "gameServerBase";
    static constexpr const char* DEFAULT_BASE = "http://127.0.0.1:8642/gdr/game/";
    static constexpr const char* USER_SETTING = "gameServerHttpUser";
    static constexpr const char* PASSWORD_SETTING = "gameServerHttpPassword";
    static constexpr const char* DEFAULT_USER = "gdrgame";
    static constexpr const char* DEFAULT_PASSWORD = "pramelix";
    static constexpr const char* GATEWAY_SCRIPT = "gateway.php";

    // The base address, ending with "/".
    static std::string baseAddress();
    // A server address was set in the configuration (otherwise the default loopback server is tried, and
    // a game played without any server is not told that it did not answer).
    static bool isConfigured();
    static std::string gatewayUrl() { return baseAddress() + GATEWAY_SCRIPT; }
    static bool isLoopback(const std::string& url);
    // The HTTP login for the server of `url`: none for the loopback server.
    static std::optional<GatewayTransport::Login> loginFor(const std::string& url);
    // The game's gateway client: session mode, on the platform's HTTP client.
    static std::shared_ptr<GatewayClient> makeClient();
};

}  // namespace net
