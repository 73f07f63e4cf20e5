#pragma once

#include "platform/events/Listener.hpp"

#include <array>
#include <memory>
#include <string>

namespace brast::lvld {
class APlayer;
}

namespace brast::lvld {
class ALvlD;
}

namespace brast::lvld::sprites::spells {
class ASpell;
}

namespace brast::lvld::sprites::spells {

// The cool-downs of the three spell buttons, counted in ticks of the level clock: a cast restarts its
// spell's cool-down, which counts down by one on every tick while a wave runs. On the map "Map_35" they
// are cut to a share of their usual length. The HUD's buttons ask it whether a spell may be cast, and
// the saved game stores and restores what is left.
class SpellCooldowns {
  public:
    enum Spell { Firebolt = 0, Freeze = 1, Berserk = 2 };
    static constexpr int COUNT = 3;
    static constexpr std::array<int, COUNT> BASE_TICKS = {900, 660, 1500};
    // The shares of the map with short cool-downs, in percent.
    static constexpr const char* SHORT_MAP = "Map_35";
    static constexpr std::array<int, COUNT> SHORT_MAP_PERCENT = {10, 30, 20};
    static constexpr const char* LISTENER_GROUP = "SpellCooldowns";

    SpellCooldowns() = delete;

    // A map starts: every cool-down is ready, with the lengths of that map ("Map_35" or any other).
    static void startMap(const std::string& mapName);
    // Counts down on the ticks of this clock (none: stops counting).
    static void follow(const std::shared_ptr<ALvlD>& clock);
    // One tick: each cool-down goes down by one while a wave runs.
    static void tick();

    // The whole length of a spell's cool-down on this map, in ticks.
    static int length(Spell spell);
    // Ticks left; 0 when the spell is ready.
    static int remaining(Spell spell);
    static bool isReady(Spell spell) { return remaining(spell) <= 0; }
    // Sets what is left, kept within 0 and the spell's length.
    static void setRemaining(Spell spell, int ticks);
    // Restarts the cool-down after a cast; false (nothing changes) while it is still running.
    static bool startCooldown(Spell spell);
    // The drag ghost of a spell button: a fake spell of that kind, not yet set up.
    static std::shared_ptr<ASpell> makeGhost(Spell spell, const std::shared_ptr<lvld::APlayer>& owner);
    // A drop (or a press, for a spell cast on press) on a ghost: when the spell's cool-down is over, the real
    // spell is cast where the ghost stands and its cool-down restarts; none while it is cooling down.
    static std::shared_ptr<ASpell> tryCast(Spell spell, const ASpell& ghost);
    // Every cool-down ready (the chest item that resets the spells).
    static void resetAll();
    // Whether any spell is cooling down.
    static bool anyCooling();

    // The three values left as decimal integers joined by "$" (Firebolt, Freeze, Berserk).
    static std::string toText();
    // Reads that form; anything else (wrong count, not integers) is refused with std::invalid_argument and
    // changes nothing. Values are kept within 0 and each spell's length.
    static void fromText(const std::string& text);

    // Back to the state of the program's start.
    static void reset();

  private:
    static void check(Spell spell);

    static inline std::array<int, COUNT> lengths_ = BASE_TICKS;
    static inline std::array<int, COUNT> left_ = {0, 0, 0};
    static inline std::weak_ptr<ALvlD> clock_;
    static inline platform::Listener onTick_;
};

}  // namespace brast::lvld::sprites::spells
