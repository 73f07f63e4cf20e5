/*
 * Defines an event with two type names and no data of its own; unlike the keyboard and mouse
 * events it does not bubble by default.
 */
#pragma once

#include "platform/events/Event.hpp"

namespace platform {

class TimerEvent : public Event {
  public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    explicit TimerEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : Event(std::move(type), bubbles, cancelable) {}

    std::shared_ptr<Event> clone() const override { return cloneOf(*this); }
};

}  // namespace platform
