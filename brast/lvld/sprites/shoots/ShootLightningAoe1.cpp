/*
 * Configures a magic area hit on top of AShootAtTarget, aimed at a position and timed by the
 * animation.
 */
#include "brast/lvld/sprites/shoots/ShootLightningAoe1.hpp"

namespace brast::lvld::sprites::shoots {

ShootLightningAoe1::ShootLightningAoe1(double startX, double startY, double targetX, double targetY,
                                       const std::shared_ptr<ASprite>& aimed,
                                       const std::shared_ptr<lvld::APlayer>& shotOwner, bool fake,
                                       double startRotation)
    : AShootAtTarget("Lightning1", startX, startY, targetX, targetY, aimed, shotOwner, fake, startRotation) {
    damage = 3.69;
    damageType = DAMAGE_MAGIC;
    areaRadius = 90;
    // The hit is tied to this frame of the clip, so changing the art's timing may require changing
    // it too.
    frameDamage = 10;
    aimAtPosition = true;
}

}  // namespace brast::lvld::sprites::shoots
