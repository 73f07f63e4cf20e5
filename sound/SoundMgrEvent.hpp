#pragma once
#include <memory>
#include <string>

#include "platform/events/Event.hpp"

namespace sound {

// The sound packages are loaded and the sounds made (LOADED), or a library could not be loaded (ERROR,
// with the message).
class SoundMgrEvent : public platform::Event {
  public:
    static constexpr const char* LOADED = "SoundMgrEvent.LOADED";
    static constexpr const char* ERROR = "SoundMgrEvent.ERROR";

    explicit SoundMgrEvent(std::string type, std::string text = "")
        : Event(std::move(type)), description(std::move(text)) {}
    std::shared_ptr<platform::Event> clone() const override { return cloneOf(*this); }

    std::string description;
};

}  // namespace sound
