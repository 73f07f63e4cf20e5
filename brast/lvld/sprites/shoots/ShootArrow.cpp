/*
 * Sets the arrow's own values in the constructor body, which runs after the AShootHoming
 * constructor, so that constructor cannot yet see this damage, speed or turn rate.
 */
#include "brast/lvld/sprites/shoots/ShootArrow.hpp"

namespace brast::lvld::sprites::shoots {

ShootArrow::ShootArrow(double startX, double startY, double targetX, double targetY,
                       const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
                       bool fake, double startRotation)
    : AShootHoming("Arrow1", startX, startY, targetX, targetY, aimed, shotOwner, fake, startRotation) {
    damage = 4;
    speed = 22;
    turnRate = 11;
    rotateToMove = true;
}

}  // namespace brast::lvld::sprites::shoots
