#pragma once
// The base of the gateway clients: an event dispatcher that keeps the requests under way, those sent
// without a callback (their reply comes as a GatewayResultEvent) and those sent with one.
#include "platform/events/EventDispatcher.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace net {

class AGatewayClient : public platform::EventDispatcher {
  public:
    // Gets the decoded reply, or null when the request failed in the network.
    using Callback = std::function<void(const nlohmann::json& reply)>;

    AGatewayClient() = default;
    ~AGatewayClient() override = default;

    // Sends one call of `action` with the arguments of `params` (a JSON array) and returns at once;
    // the id names the request under way.
    virtual std::uint64_t call(const std::string& action, Callback callback,
                               nlohmann::json params = nlohmann::json::array()) = 0;
    // call() without a callback: the reply, if any, comes as a GatewayResultEvent.
    std::uint64_t execute(const std::string& action, nlohmann::json params = nlohmann::json::array()) {
        return call(action, nullptr, std::move(params));
    }

    // Forgets the requests sent without a callback (their replies are then dropped).
    virtual void clearPending() { pendingRequests_.clear(); }

    std::size_t pendingCount() const { return pendingRequests_.size(); }
    std::size_t callbackCount() const { return callbacks_.size(); }

  protected:
    std::set<std::uint64_t> pendingRequests_;
    std::map<std::uint64_t, Callback> callbacks_;
};

}  // namespace net
