#pragma once

#include "brast/lvld/sprites/shoots/AShootAtTarget.hpp"

namespace brast::lvld::sprites::shoots {

// The Mage's lightning (levels 1 and 2): an area hit at the target's position.
class ShootLightningAoe1 : public AShootAtTarget {
  public:
    ShootLightningAoe1(double startX, double startY, double targetX, double targetY,
                       const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
                       bool fake = false, double startRotation = NO_ROTATION);
};

}  // namespace brast::lvld::sprites::shoots
