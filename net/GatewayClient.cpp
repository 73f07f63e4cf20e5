/*
 * Adds error-page detection, reporting and resending to the basic client. launch() keeps a record
 * of the call so that it can be sent again under a new id; onReplyText() either lets the base
 * class deliver the reply or treats it as a failure. The count failedAttempts_ is shared by the
 * whole client, and afterDelivery() clears it.
 */
#include "net/GatewayClient.hpp"

#include "net/ServerResult.hpp"
#include "platform/runtime/Runtime.hpp"

namespace net {

bool GatewayClient::isServerFailure(const std::optional<std::string>& text) {
    // No data counts as a server failure, but an empty text does not: it goes on to delivery. The
    // test for a leading '<' keeps a JSON reply that merely quotes such a message from being taken
    // for an error page.
    if (!text) return true;
    if (text->empty() || (*text)[0] != '<') return false;
    return text->find("500 Internal Server Error") != std::string::npos ||
           text->find("503 Service Temporarily Unavailable") != std::string::npos;
}

const std::set<std::size_t>& GatewayClient::secretArguments(const std::string& action) {
    static const std::map<std::string, std::set<std::size_t>> secrets = {
        {"Joueur_login", {1}},
        {"Register_registerNewPlayer", {1}},
    };
    static const std::set<std::size_t> none;
    auto it = secrets.find(action);
    return it == secrets.end() ? none : it->second;
}

nlohmann::json GatewayClient::reportedArguments(const std::string& action, const nlohmann::json& params) {
    nlohmann::json out = params;
    for (auto index : secretArguments(action))
        if (out.is_array() && index < out.size()) out[index] = SECRET_MASK;
    return out;
}

std::uint64_t GatewayClient::call(const std::string& action, Callback callback, nlohmann::json params) {
    return launch(action, std::move(callback), std::move(params), false);
}

std::uint64_t GatewayClient::launch(const std::string& action, Callback callback, nlohmann::json params,
                                    bool isReport) {
    if (!params.is_array()) params = nlohmann::json::array({params});
    // The record copies the callback and arguments before the base call takes them by move.
    Launch record{action, callback, platform::Runtime::getTimer(), params, isReport};
    std::uint64_t id = HttpGatewayClient::call(action, std::move(callback), std::move(params));
    launches_[id] = std::move(record);
    return id;
}

void GatewayClient::onReplyText(std::uint64_t id, const std::optional<std::string>& text) {
    auto it = launches_.find(id);
    if (it == launches_.end()) {
        HttpGatewayClient::onReplyText(id, text);
        return;
    }
    std::int64_t elapsed = platform::Runtime::getTimer() - it->second.timeLaunchMS;
    if (!isServerFailure(text)) {
        HttpGatewayClient::onReplyText(id, text);
        // Erased after delivery, because afterDelivery() runs inside it and still looks the record
        // up.
        launches_.erase(id);
        return;
    }
    Launch failed = std::move(it->second);
    launches_.erase(it);
    release(id);
    int c = failedAttempts_;
    // With MAX_RETRIES at 2, counts 0 and 1 report and resend, raising the count by one. Count 2
    // becomes 3, sends a last report and gives up; at 3 a failure is given up with no report.
    if (c <= MAX_RETRIES) {
        if (c == MAX_RETRIES) failedAttempts_ = MAX_RETRIES + 1;
        sendReport(failed, text, elapsed);
    }
    if (failedAttempts_ < MAX_RETRIES) {
        ++failedAttempts_;
        launch(failed.action, failed.callback, failed.rest, failed.isReport);
        return;
    }
    // Given up: the caller hears of it (the count stays, as no reply came).
    if (failed.callback) failed.callback(nlohmann::json{{"success", false}, {"badReply", "serverError"}});
}

void GatewayClient::onNetworkError(std::uint64_t id) {
    launches_.erase(id);
    HttpGatewayClient::onNetworkError(id);
}

void GatewayClient::afterDelivery(std::uint64_t id) {
    auto it = launches_.find(id);
    // An answered report does not clear the count, or reports getting through would let a failing
    // call be resent without end.
    if (it != launches_.end() && !it->second.isReport) failedAttempts_ = 0;
}

void GatewayClient::sendReport(const Launch& failed, const std::optional<std::string>& text,
                               std::int64_t elapsedMs) {
    nlohmann::json args = nlohmann::json::array();
    args.push_back(text ? *text : std::string("null"));
    args.push_back(elapsedMs);
    args.push_back(failed.action);
    args.push_back(failed.timeLaunchMS);
    args.push_back(failedAttempts_);
    for (const auto& a : reportedArguments(failed.action, failed.rest)) args.push_back(a);
    // A callback is given so that the answer is not dispatched as a GatewayResultEvent.
    launch(
        REPORT_ACTION, [](const nlohmann::json& reply) { (void)ServerResult::isSuccess(reply); },
        std::move(args), true);
}

}  // namespace net
