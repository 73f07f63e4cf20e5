/*
 * Configures a patch of magic ground damage on top of AShootGroundDot, with its radius, period and
 * layer.
 */
#include "brast/lvld/sprites/shoots/ShootLava.hpp"

namespace brast::lvld::sprites::shoots {

ShootLava::ShootLava(double startX, double startY, double targetX, double targetY,
                     const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
                     bool fake, double startRotation)
    : AShootGroundDot("Lava", startX, startY, targetX, targetY, aimed, shotOwner, fake, startRotation) {
    damage = 1.7;
    damageType = DAMAGE_MAGIC;
    areaRadius = 90;
    periodFrames = 10;
    aimAtPosition = true;
    hitsFlyers = false;
    // If the ground layer no longer exists, container keeps the value the base constructor gave
    // it.
    if (auto layer = battleState().groundLayer.lock()) container = layer;
}

}  // namespace brast::lvld::sprites::shoots
