/*
 * Sends calls to the game server as form posts and hands the parsed JSON replies back. call()
 * files the transport's id under callbacks_, or under pendingRequests_ when there is no callback,
 * and a reply whose id is in neither is dropped. From onTransportDone() a reply goes through
 * onReplyText() and deliver() to the callback or to a GatewayResultEvent, while network errors
 * take onNetworkError(). In session mode the session id from the reply headers is sent with later
 * calls.
 */
#include "net/HttpGatewayClient.hpp"

#include "net/GatewayResultEvent.hpp"
#include "platform/events/ErrorLog.hpp"
#include "tools/GameConfig.hpp"
#include "utils/BoundedJson.hpp"

#include <stdexcept>

namespace net {

HttpGatewayClient::HttpGatewayClient(std::shared_ptr<GatewayTransport> transport, std::string url,
                                     bool sessionMode, std::optional<std::string> host,
                                     std::optional<std::string> user, std::optional<std::string> password)
    : transport_(std::move(transport)), url_(std::move(url)), sessionMode_(sessionMode) {
    if (!transport_) throw std::invalid_argument("HttpGatewayClient::HttpGatewayClient needs a transport");
    if (user) {
        login_ = GatewayTransport::Login{*user, password.value_or("")};
        loginHost_ = host && !host->empty() ? *host : hostOf(url_);
    }
    timeoutMs_ = tools::GameConfig::getInt(TIMEOUT_SETTING, DEFAULT_TIMEOUT_MS);
    // A zero or negative setting falls back to the default, as 0 would mean the transport's own
    // time-out.
    if (timeoutMs_ <= 0) timeoutMs_ = DEFAULT_TIMEOUT_MS;
}

HttpGatewayClient::~HttpGatewayClient() {
    cancelAll();
}

std::string HttpGatewayClient::hostOf(const std::string& url) {
    std::size_t start = url.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    std::size_t at = url.find('@', start);
    std::size_t slash = url.find('/', start);
    // An @ ends a user part only when it stands before the first slash: me@host:80/a gives host,
    // and in host/a@b the @ is ignored.
    if (at != std::string::npos && (slash == std::string::npos || at < slash)) start = at + 1;
    std::size_t end = url.find_first_of(":/?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::optional<std::string> HttpGatewayClient::sessionIdFrom(const GatewayTransport::Fields& headers) {
    // Three outcomes: nothing when no cookie is set, an empty string when cookies are set but none
    // names SESSION_FIELD, and otherwise the value found.
    std::optional<std::string> id;
    for (const auto& [name, value] : headers) {
        if (name != "Set-Cookie") continue;
        if (value.find(SESSION_FIELD) != std::string::npos) {
            std::size_t pos = 0;
            while (pos <= value.size()) {
                std::size_t semi = value.find(';', pos);
                std::string piece =
                    value.substr(pos, semi == std::string::npos ? std::string::npos : semi - pos);
                if (piece.find(SESSION_FIELD) != std::string::npos) {
                    std::size_t eq = piece.find('=');
                    if (eq == std::string::npos) return std::string();
                    std::size_t eq2 = piece.find('=', eq + 1);
                    return piece.substr(eq + 1, eq2 == std::string::npos ? std::string::npos : eq2 - eq - 1);
                }
                if (semi == std::string::npos) break;
                pos = semi + 1;
            }
            return std::string();
        }
        id = std::string();
    }
    return id;
}

std::uint64_t HttpGatewayClient::call(const std::string& action, Callback callback, nlohmann::json params) {
    if (!params.is_array()) params = nlohmann::json::array({params});
    GatewayTransport::Request request;
    request.url = url_;
    request.timeoutMs = timeoutMs_;
    request.fields.emplace_back("action", action);
    completedURLVariables(request.fields);
    request.fields.emplace_back("params", params.dump());
    if (sessionMode_ && sessionId_) request.fields.emplace_back(SESSION_FIELD, *sessionId_);
    if (testPlayerId) request.fields.emplace_back(TEST_PLAYER_FIELD, *testPlayerId);
    if (login_ && hostOf(url_) == loginHost_) request.login = login_;

    // The transport may outlive this client; the weak pointer lets a late reply be dropped instead
    // of reaching a destroyed object.
    std::weak_ptr<bool> alive = alive_;
    // The id is known only once post() has returned, after the lambda is made. As the lambda runs
    // later, from pump(), the cell is filled before it is read.
    auto idCell = std::make_shared<std::uint64_t>(0);
    std::uint64_t id =
        transport_->post(std::move(request), [this, alive, idCell](const GatewayTransport::Reply& r) {
            if (alive.expired()) return;
            onTransportDone(*idCell, r);
        });
    *idCell = id;
    if (callback)
        callbacks_[id] = std::move(callback);
    else
        pendingRequests_.insert(id);
    return id;
}

void HttpGatewayClient::onTransportDone(std::uint64_t id, const GatewayTransport::Reply& reply) {
    if (!callbacks_.count(id) && !pendingRequests_.count(id)) {
        // Forgotten (clearPending): nothing to deliver to.
        return;
    }
    if (reply.networkError) {
        onNetworkError(id);
        return;
    }
    if (sessionMode_) {
        // Stored before delivery, so calls made by the callback already carry the new session;
        // without a cookie the old id stays.
        if (auto sid = sessionIdFrom(reply.headers)) sessionId_ = *sid;
    }
    onReplyText(id, reply.body);
}

void HttpGatewayClient::onReplyText(std::uint64_t id, const std::optional<std::string>& text) {
    deliver(id, text);
}

void HttpGatewayClient::deliver(std::uint64_t id, const std::optional<std::string>& text) {
    nlohmann::json reply;
    if (!text || text->empty()) {
        reply = {{"success", false}, {"badReply", "empty"}};
    } else {
        std::string error;
        if (auto parsed = utils::BoundedJson::parse(*text, error)) {
            reply = std::move(*parsed);
        } else {
            platform::ErrorLog::report("HttpGatewayClient::deliver",
                                       "the server's reply " + error.substr(0, 120));
            reply = {{"success", false}, {"badReply", "notJson"}};
        }
    }
    auto cb = callbacks_.find(id);
    if (cb != callbacks_.end()) {
        // Copied because the callback may cause its own entry to be erased while it is still
        // running.
        Callback callback = cb->second;
        callback(reply);
        afterDelivery(id);
        if (onSessionLost_ && reply.is_object()) {
            auto e = reply.find("errno");
            // Compared as a double, so whole and decimal forms of the number match alike. The
            // handler runs after the call's own callback.
            if (e != reply.end() && e->is_number() && e->get<double>() == SESSION_LOST_ERRNO)
                onSessionLost_(reply);
        }
    } else if (pendingRequests_.count(id)) {
        GatewayResultEvent event(reply);
        dispatchEvent(event);
    }
    release(id);
}

void HttpGatewayClient::onNetworkError(std::uint64_t id) {
    auto cb = callbacks_.find(id);
    if (cb != callbacks_.end()) {
        Callback callback = cb->second;
        // The entry goes before the callback runs, so the call already counts as finished there;
        // the copy above keeps the callback alive.
        release(id);
        callback(nlohmann::json());
        return;
    }
    release(id);
}

void HttpGatewayClient::release(std::uint64_t id) {
    callbacks_.erase(id);
    pendingRequests_.erase(id);
}

void HttpGatewayClient::cancelAll() {
    // The ids live in the two containers, so the transport is told before they are cleared.
    for (const auto& [id, cb] : callbacks_) transport_->cancel(id);
    for (auto id : pendingRequests_) transport_->cancel(id);
    callbacks_.clear();
    pendingRequests_.clear();
}

}  // namespace net
