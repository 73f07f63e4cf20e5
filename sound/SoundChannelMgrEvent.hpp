#pragma once
#include <memory>
#include <string>

#include "platform/events/Event.hpp"

namespace sound {

// A channel wrapper reached its end (COMPLETE) or was stopped (STOP).
class SoundChannelMgrEvent : public platform::Event {
  public:
    static constexpr const char* COMPLETE = "SoundChannelMgrEvent.COMPLETE";
    static constexpr const char* STOP = "SoundChannelMgrEvent.STOP";

    explicit SoundChannelMgrEvent(std::string type) : Event(std::move(type)) {}
    std::shared_ptr<platform::Event> clone() const override { return cloneOf(*this); }

    std::string description;
};

}  // namespace sound
