#pragma once
#include <memory>
#include <string>

#include "platform/events/Event.hpp"

namespace sound {

class SoundChannelMgr;

// A sound's fade reached its target (FADE_DONE), or one of its channels reached its end (COMPLETE, with
// that channel's wrapper).
class QuorlSoundEvent : public platform::Event {
  public:
    static constexpr const char* FADE_DONE = "QuorlSoundEvent.FADE_DONE";
    static constexpr const char* COMPLETE = "QuorlSoundEvent.COMPLETE";

    explicit QuorlSoundEvent(std::string type, std::shared_ptr<SoundChannelMgr> wrapper = nullptr)
        : Event(std::move(type)), channel(std::move(wrapper)) {}
    std::shared_ptr<platform::Event> clone() const override { return cloneOf(*this); }

    std::shared_ptr<SoundChannelMgr> channel;
    std::string description;
};

}  // namespace sound
