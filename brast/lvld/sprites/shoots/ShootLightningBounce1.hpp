#pragma once

#include "brast/lvld/sprites/shoots/AShootHoming.hpp"

namespace brast::lvld::sprites::shoots {

// The branch-a Mage's chain lightning: on arrival it hits its living target, then jumps to the first
// other living mobile within its bounce radius until its hits are spent. Only the current target is
// left out, so the chain may come back to a monster hit before.
class ShootLightningBounce1 : public AShootHoming {
  public:
    ShootLightningBounce1(double startX, double startY, double targetX, double targetY,
                          const std::shared_ptr<ASprite>& aimed,
                          const std::shared_ptr<lvld::APlayer>& shotOwner, bool fake = false,
                          double startRotation = NO_ROTATION);

    void init() override;
    void hitAndFinish() override;

    int bouncesLeft = 4;
    int bounceRadius = 400;
    // Hits made so far.
    int hitsDone = 0;

  protected:
    void bounceToNext();
};

}  // namespace brast::lvld::sprites::shoots
