#pragma once

#include "brast/lvld/sprites/effects/AIceOverlay.hpp"

namespace brast::lvld::sprites {
class ASprite;
}

namespace brast::lvld::sprites::effects {

// The ice on a tower frozen by a boss, drawn over the tower under the name "mcBossFreeze" (a tower has at
// most one). The tower removes it when it thaws. Its art kinds are TrollFreeze and SkeletonFreeze.
class ABossFreeze : public AIceOverlay {
  public:
    static constexpr const char* BOSS_FREEZE_NAME = "mcBossFreeze";

    // Puts the ice of that kind on the tower unless it has one; answers the one it wears (none when the
    // tower has no clip or the art is not loaded).
    static std::shared_ptr<platform::DisplayObject> freezeTower(ASprite& tower, bool troll);
    // Takes the tower's ice away.
    static void thawTower(ASprite& tower);

    void showAt(ASprite& tower);
};

}  // namespace brast::lvld::sprites::effects
