#pragma once

#include "brast/lvld/sprites/shoots/AShootGroundDot.hpp"

namespace brast::lvld::sprites::shoots {

// The branch-b Mage's burning ground: magic damage on the ground around it, never on flyers.
class ShootLava : public AShootGroundDot {
  public:
    ShootLava(double startX, double startY, double targetX, double targetY,
              const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
              bool fake = false, double startRotation = NO_ROTATION);
};

}  // namespace brast::lvld::sprites::shoots
