/*
 * Reads the server's address and HTTP login from the game configuration and builds the gateway
 * client from them. makeClient() takes the address from gatewayUrl(), asks loginFor() whether that
 * host gets a login, and passes both on in session mode.
 */
#include "net/GameServerSettings.hpp"

#include "net/CurlGatewayTransport.hpp"
#include "tools/GameConfig.hpp"

namespace net {

std::string GameServerSettings::baseAddress() {
    std::string base = tools::GameConfig::getString(BASE_SETTING, DEFAULT_BASE);
    // A setting that is present but empty falls back too; back() below needs a non-empty string.
    if (base.empty()) base = DEFAULT_BASE;
    if (base.back() != '/') base += '/';
    return base;
}

bool GameServerSettings::isConfigured() {
    return tools::GameConfig::has(BASE_SETTING) && !tools::GameConfig::getString(BASE_SETTING).empty();
}

bool GameServerSettings::isLoopback(const std::string& url) {
    const std::string host = HttpGatewayClient::hostOf(url);
    return host == "127.0.0.1" || host == "localhost" || host == "::1" || host == "[::1]";
}

std::optional<GatewayTransport::Login> GameServerSettings::loginFor(const std::string& url) {
    if (isLoopback(url)) return std::nullopt;
    std::string user = tools::GameConfig::getString(USER_SETTING, DEFAULT_USER);
    // An empty user in the settings turns the login off.
    if (user.empty()) return std::nullopt;
    return GatewayTransport::Login{user, tools::GameConfig::getString(PASSWORD_SETTING, DEFAULT_PASSWORD)};
}

std::shared_ptr<GatewayClient> GameServerSettings::makeClient() {
    const std::string url = gatewayUrl();
    auto login = loginFor(url);
    // No login host is passed, so the client takes it from the address.
    return std::make_shared<GatewayClient>(
        std::make_shared<CurlGatewayTransport>(), url, true, std::nullopt,
        login ? std::optional<std::string>(login->user) : std::nullopt,
        login ? std::optional<std::string>(login->password) : std::nullopt);
}

}  // namespace net
