#pragma once

#include <memory>

#include "platform/display/DisplayObject.hpp"
#include "platform/events/Event.hpp"

namespace tools::state {

/// Sent by a state switcher after it has shown a new state; carries the new instance. Does not bubble.
class StateEvent : public platform::Event {
  public:
    static constexpr const char* ON_CHANGE = "StateEvent.ON_CHANGE";

    explicit StateEvent(std::shared_ptr<platform::DisplayObject> s)
        : platform::Event(ON_CHANGE, false, false), state(std::move(s)) {}

    std::shared_ptr<platform::DisplayObject> state;

    std::shared_ptr<platform::Event> clone() const override { return cloneOf(*this); }
};

}  // namespace tools::state
