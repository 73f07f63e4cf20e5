#pragma once

#include "brast/lvld/sprites/shoots/AShootHoming.hpp"

namespace brast::lvld::sprites::shoots {

// The branch-a Archer's bullet: starts unturned and turns fast.
class ShootBulletSniper : public AShootHoming {
  public:
    ShootBulletSniper(double startX, double startY, double targetX, double targetY,
                      const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
                      bool fake = false, double startRotation = NO_ROTATION);
};

}  // namespace brast::lvld::sprites::shoots
