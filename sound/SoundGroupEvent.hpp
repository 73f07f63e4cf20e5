#pragma once
#include <memory>
#include <string>

#include "platform/events/Event.hpp"

namespace sound {

// A volume group's change of volume, or its stop, sent on down the group tree.
class SoundGroupEvent : public platform::Event {
  public:
    static constexpr const char* VOLUME_CHANGED = "SoundGroupEvent.VOLUME_CHANGED";
    static constexpr const char* STOP = "SoundGroupEvent.STOP";

    explicit SoundGroupEvent(std::string type, std::string text = "")
        : Event(std::move(type)), description(std::move(text)) {}
    std::shared_ptr<platform::Event> clone() const override { return cloneOf(*this); }

    std::string description;
};

}  // namespace sound
