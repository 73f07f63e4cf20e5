#include "net/DeviceRegistration.hpp"

#include "net/AGatewayClient.hpp"
#include "net/ServerResult.hpp"
#include "tools/system/DeviceIdProvider.hpp"
#include "tools/system/DeviceInfo.hpp"
#include "tools/system/ScreenInfo.hpp"

namespace net {

void DeviceRegistration::registerDevice(const std::shared_ptr<AGatewayClient>& gateway, bool forced,
                                        std::function<void(bool answered)> next) {
    if (registered_ && !forced) {
        if (next) next(true);
        return;
    }
    if (!gateway) {
        if (next) next(false);
        return;
    }
    auto* provider = tools::system::DeviceIdProvider::gI();
    // The id alone opens nothing on the server: the secret it gave at the first registration goes too.
    nlohmann::json params = nlohmann::json::array(
        {provider ? provider->getDeviceId() : std::string(), tools::system::DeviceInfo::device(),
         tools::system::ScreenInfo::appId, tools::system::ScreenInfo::appVersion,
         provider ? provider->deviceSecret() : std::string()});
    gateway->call(
        ACTION,
        [next](const nlohmann::json& reply) {
            // A reply the client made up itself (no connection, only error pages) is no answer.
            const bool answered = reply.is_object() && !reply.contains("badReply");
            if (answered && ServerResult::isSuccess(reply)) {
                registered_ = true;
                auto* keeper = tools::system::DeviceIdProvider::gI();
                if (keeper && reply.contains(SECRET_FIELD) && reply[SECRET_FIELD].is_string())
                    keeper->keepDeviceSecret(reply[SECRET_FIELD].get<std::string>());
            }
            if (next) next(answered);
        },
        std::move(params));
}

}  // namespace net
