#pragma once

#include "brast/lvld/sprites/shoots/AShootHoming.hpp"

namespace brast::lvld::sprites::shoots {

// The branch-b Archer's arrow: poison over time and a slow on a living victim.
class ShootPoisonArrow : public AShootHoming {
  public:
    ShootPoisonArrow(double startX, double startY, double targetX, double targetY,
                     const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
                     bool fake = false, double startRotation = NO_ROTATION);
    // Multiplier of its poison damage over time.
    double poisonFactor = 1;

  protected:
    void afterHitOne(ASprite& victim) override;
};

}  // namespace brast::lvld::sprites::shoots
