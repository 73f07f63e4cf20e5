#pragma once

#include <functional>
#include <string>

namespace brast::lvld::sprites::effects {

// The named sounds of the battle (a ballista's shot, the spells' casts and impacts): the sound system
// sets the player when it is up; without one, or for a name it does not know, nothing plays.
class BattleSound {
  public:
    BattleSound() = delete;

    // Plays the sound of that name; answers whether one was found and played.
    static inline std::function<bool(const std::string& name)> player;

    static bool play(const std::string& name) { return player ? player(name) : false; }
};

}  // namespace brast::lvld::sprites::effects
