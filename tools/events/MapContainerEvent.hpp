#pragma once

#include "platform/events/Event.hpp"

#include <memory>
#include <string>

namespace tools::events {

// Sent by the map container on itself at its first frame event after it was set up.
class MapContainerEvent : public platform::Event {
  public:
    static constexpr const char* READY = "MapContainerEvent.READY";

    explicit MapContainerEvent(std::string type) : platform::Event(std::move(type)) {}

    std::shared_ptr<platform::Event> clone() const override { return cloneOf(*this); }
};

}  // namespace tools::events
