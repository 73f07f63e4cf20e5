#pragma once

#include "brast/lvld/sprites/monsters/AMonsterBoss.hpp"

#include <functional>

namespace brast::lvld::sprites {
class ABuilding;
}

namespace brast::lvld::sprites::monsters {

// A boss that stops every freezeEvery waypoints to freeze some of the player's towers within
// freezeRadius cells (a square): min(n, max(2, 0.49 n)) of the n candidates, at most 5, drawn from the
// battle's random stream. The freeze attack plays "attack" at half a frame per tick and freezes on
// the hit frame.
class AMonsterBossFreezer : public AMonsterBoss {
  public:
    static constexpr int MAX_FROZEN = 5;

    using AMonsterBoss::AMonsterBoss;

    void onTargetReached() override;
    // How many of n candidates a freeze attack freezes.
    static int frozenCount(int candidates);
    bool inFreezeAttack() const;

    int freezeRadius = 3;
    int stepCount = 0;
    int freezeEvery = 9;
    std::string functionFreezeName;

  protected:
    void startFreezeAttack();
    void stateFreezeAttack();
    void freezeTowers();
};

}  // namespace brast::lvld::sprites::monsters
