/*
 * Configures a fast bullet on top of AShootHoming, leaving rotateToMove and the damage type as the
 * base set them.
 */
#include "brast/lvld/sprites/shoots/ShootBulletSniper.hpp"

namespace brast::lvld::sprites::shoots {

ShootBulletSniper::ShootBulletSniper(double startX, double startY, double targetX, double targetY,
                                     const std::shared_ptr<ASprite>& aimed,
                                     const std::shared_ptr<lvld::APlayer>& shotOwner, bool fake,
                                     double startRotation)
    : AShootHoming("BulletSniper1", startX, startY, targetX, targetY, aimed, shotOwner, fake, startRotation) {
    damage = 4.42;
    speed = 34;
    // This exceeds AShootMoving::MAX_OFF_ANGLE (55), so under that moveStep an error of up to 70
    // degrees is corrected in one tick.
    turnRate = 70;
}

}  // namespace brast::lvld::sprites::shoots
