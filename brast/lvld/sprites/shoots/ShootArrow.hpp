/*
 * Declares an arrow that adds no fields or overrides to AShootHoming, so what sets it apart is
 * what its constructor assigns.
 */
#pragma once

#include "brast/lvld/sprites/shoots/AShootHoming.hpp"

namespace brast::lvld::sprites::shoots {

// The Archer's arrow (levels 1 and 2).
class ShootArrow : public AShootHoming {
  public:
    ShootArrow(double startX, double startY, double targetX, double targetY,
               const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
               bool fake = false, double startRotation = NO_ROTATION);
};

}  // namespace brast::lvld::sprites::shoots
