#pragma once

#include <memory>
#include <string>

#include "platform/events/Event.hpp"

namespace platform {

class InteractiveObject;

// Sent when the keyboard focus moves: FOCUS_OUT to the object losing it, then FOCUS_IN to the one gaining it.
class FocusEvent : public Event {
  public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

    explicit FocusEvent(std::string type, bool bubbles = true, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}

    // The other side of the move: the object gaining the focus for FOCUS_OUT, losing it for FOCUS_IN.
    std::weak_ptr<InteractiveObject> relatedObject;

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
};

}  // namespace platform
