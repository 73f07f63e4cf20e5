#pragma once

#include "platform/events/Event.hpp"

#include <memory>
#include <string>

namespace brast::lvld::sprites {

// Why a map sprite ended; a sprite ends only through destroy with one of these.
enum class DestroyReason {
    Died,      // a monster killed (after its death), an egg gone, a shot or spell that did its work
    Escaped,   // a monster at its goal, a ballista bolt out of the play area
    Upgraded,  // a building replaced by its upgraded successor
    Sold,      // a building sold from the tower menu
    Cleared,   // clean-up: the level, a player's sprites, a probe, the end of a replay
};

// The event of a map sprite: DESTROYED, sent on the sprite once it has ended, with the reason.
class ASpriteEvent : public platform::Event {
  public:
    static constexpr const char* DESTROYED = "ASprite_DESTROYED";

    // The reasons as texts (traces, listeners that compare texts).
    static constexpr const char* REASON_DIED = "died";
    static constexpr const char* REASON_ESCAPED = "escaped";
    static constexpr const char* REASON_UPGRADED = "upgraded";
    static constexpr const char* REASON_SOLD = "sold";
    static constexpr const char* REASON_CLEARED = "cleared";

    static const char* reasonText(DestroyReason reason);

    ASpriteEvent(std::string type, DestroyReason reason);

    DestroyReason reason;
    // reasonText(reason).
    std::string destroyReason;

    std::shared_ptr<platform::Event> clone() const override { return cloneOf(*this); }
    std::string toString() const override;
};

}  // namespace brast::lvld::sprites
