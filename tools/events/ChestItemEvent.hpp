#pragma once

#include "platform/events/Event.hpp"

#include <memory>
#include <string>

namespace tools::events {

// A quantity of a chest item kind changed; sent on the GlobalEventBus by the human player.
class ChestItemEvent : public platform::Event {
  public:
    // The doubled "t" is part of the type text.
    static constexpr const char* UPDATE_VALUE = "ChestItemEventt.UPDATE_VALUE";

    ChestItemEvent(std::string type, std::string kind)
        : platform::Event(std::move(type)), itemKind(std::move(kind)) {}

    // "Lives", "Gold", "Path", "ResetSpells" or "Bomb".
    std::string itemKind;

    std::shared_ptr<platform::Event> clone() const override { return cloneOf(*this); }
};

}  // namespace tools::events
