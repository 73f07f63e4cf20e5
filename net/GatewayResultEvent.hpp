#pragma once
// The event that carries a reply of the game server when its call was sent without a callback.
#include "platform/events/Event.hpp"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>

namespace net {

class GatewayResultEvent : public platform::Event {
  public:
    static constexpr const char* RESULT = "GatewayResultEvent.RESULT";

    explicit GatewayResultEvent(nlohmann::json reply, std::string type = RESULT)
        : platform::Event(std::move(type), false, false), data(std::move(reply)) {}

    std::shared_ptr<platform::Event> clone() const override { return cloneOf(*this); }

    nlohmann::json data;
};

}  // namespace net
