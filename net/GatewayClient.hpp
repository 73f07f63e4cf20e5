#pragma once
// The gateway client of the game. On top of HttpGatewayClient it tells server error pages (a "500
// Internal Server Error" or "503 Service Temporarily Unavailable" page, or no data at all) from
// replies: such a reply is not passed on; it is reported to the server with "Error_clientAskMailError"
// and the call is sent again, at most MAX_RETRIES times in a row for the whole client. A call given up
// on ends with the failure reply {"success": false, "badReply": "serverError"} to its callback.
//
// The reports never carry a password: the arguments that an action marks as secret (the player's
// password of "Joueur_login" and "Register_registerNewPlayer") are replaced before the report leaves.
#include "net/HttpGatewayClient.hpp"

#include <map>
#include <set>

namespace net {

class GatewayClient : public HttpGatewayClient {
  public:
    static constexpr int MAX_RETRIES = 2;
    static constexpr const char* REPORT_ACTION = "Error_clientAskMailError";
    static constexpr const char* SECRET_MASK = "(hidden)";

    using HttpGatewayClient::HttpGatewayClient;

    std::uint64_t call(const std::string& action, Callback callback,
                       nlohmann::json params = nlohmann::json::array()) override;

    int failedAttempts() const { return failedAttempts_; }
    std::size_t launchCount() const { return launches_.size(); }

    // True for a reply text that is a server error page (or no data at all).
    static bool isServerFailure(const std::optional<std::string>& text);
    // The arguments of `action` that are never sent in an error report.
    static const std::set<std::size_t>& secretArguments(const std::string& action);
    // The arguments of a call as its error report shows them.
    static nlohmann::json reportedArguments(const std::string& action, const nlohmann::json& params);

  protected:
    void onReplyText(std::uint64_t id, const std::optional<std::string>& text) override;
    void onNetworkError(std::uint64_t id) override;
    void afterDelivery(std::uint64_t id) override;

  private:
    struct Launch {
        std::string action;
        Callback callback;
        std::int64_t timeLaunchMS = 0;
        nlohmann::json rest;
        bool isReport = false;
    };

    void sendReport(const Launch& failed, const std::optional<std::string>& text, std::int64_t elapsedMs);
    std::uint64_t launch(const std::string& action, Callback callback, nlohmann::json params, bool isReport);

    int failedAttempts_ = 0;
    std::map<std::uint64_t, Launch> launches_;
};

}  // namespace net
