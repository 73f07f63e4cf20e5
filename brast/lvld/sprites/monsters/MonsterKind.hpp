#pragma once

#include "brast/lvld/sprites/monsters/AMonsterAnimated.hpp"

#include <string_view>

namespace brast::lvld::sprites::monsters {

// The constants of a monster kind (a dash in the designers' table, a value the kind never reaches,
// stands at the default: wall damage 4, hit frame 20, attack cycle 5; a wall weight of -1 is filled at
// the wave's set-up).
struct MonsterKindValues {
    std::string_view kind;
    int levelType;
    int wallWeight;
    int baseLife;
    double speed;
    double wallDamage;
    int attackHitFrame;
    double walkAnimFactor;
    int attackSpeedFrames;
    double armorPhysicalPct;
    double armorMagicPct;
    int livesTaken;
    double effectScale;
    int frameSoundDie;
    // The kind whose death sound it plays; empty: its own.
    std::string_view deathSoundKind = {};
};

// A walking monster kind: an animated monster that takes its kind's constants at construction.
class MonsterKind : public AMonsterAnimated {
  public:
    MonsterKind(const MonsterKindValues& values, int column, int row,
                const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);
};

}  // namespace brast::lvld::sprites::monsters
