#pragma once

#include <string>

namespace brast::lvld::sprites::effects {

// The named sounds of the battle (a monster's spawn and death, a ballista's shot, the spells' casts and
// impacts): they go to the running battle's host; outside a battle, or for a name the host does not
// know, nothing plays.
class BattleSound {
  public:
    BattleSound() = delete;

    // Plays the sound of that name; answers whether one was found and played.
    static bool play(const std::string& name);
};

}  // namespace brast::lvld::sprites::effects
