#pragma once

#include "platform/events/Event.hpp"

#include <memory>
#include <string>

namespace tools::events {

// Developer cheats and the mass kills that reuse them; sent on the GlobalEventBus.
class CheatEvent : public platform::Event {
  public:
    static constexpr const char* ADD_RESOURCES = "CheatEvent.ADD_RESOURCES";
    static constexpr const char* KILL_MONSTERS = "CheatEvent.KILL_MONSTERS";

    explicit CheatEvent(std::string type, int amount = -1, bool asKilled = true)
        : platform::Event(std::move(type)), value(amount), animated(asKilled) {}

    // An amount (ADD_RESOURCES: the gold to add).
    int value;
    // KILL_MONSTERS: true, the monsters die as when killed; false, they are removed at once.
    bool animated;

    std::shared_ptr<platform::Event> clone() const override { return cloneOf(*this); }
};

}  // namespace tools::events
