#pragma once

#include "platform/events/Event.hpp"
#include "platform/geom/ColorTransform.hpp"

#include <memory>
#include <string>

namespace tools::events {

// The construction countdown of a match, sent on the GlobalEventBus by the in-game action bar so
// that the send-monsters popup shows the same text in the same colours.
class MultiplayerTimerEvent : public platform::Event {
  public:
    static constexpr const char* UPDATE_TIMER = "MultiplayerTimerEvent.UPDATE_TIMER";

    MultiplayerTimerEvent(std::string type, std::string value, const platform::ColorTransform& ct)
        : platform::Event(std::move(type)), value(std::move(value)), ct(ct) {}

    // Whole seconds left as text (negative once time is up).
    std::string value;
    // The colour transform of the countdown's text.
    platform::ColorTransform ct;

    std::shared_ptr<platform::Event> clone() const override { return cloneOf(*this); }
};

}  // namespace tools::events
