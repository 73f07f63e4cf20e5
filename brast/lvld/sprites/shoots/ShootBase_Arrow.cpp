/*
 * Configures a physical bolt on top of AShootBase, which receives the clip name and the launch
 * arguments, including the optional origin, unchanged.
 */
#include "brast/lvld/sprites/shoots/ShootBase_Arrow.hpp"

namespace brast::lvld::sprites::shoots {

ShootBase_Arrow::ShootBase_Arrow(double startX, double startY, double targetX, double targetY,
                                 const std::shared_ptr<ASprite>& aimed,
                                 const std::shared_ptr<lvld::APlayer>& shotOwner, bool fake,
                                 double startRotation, std::optional<platform::Point> fromOrigin)
    : AShootBase("ArrowBase1", startX, startY, targetX, targetY, aimed, shotOwner, fake, startRotation,
                 fromOrigin) {
    // Damage, speed and turn rate equal those of ShootBase_ArrowMagic, so balance changes may need
    // both.
    damage = 3.2;
    damageType = DAMAGE_PHYSICAL;
    speed = 21;
    turnRate = 15;
    rotateToMove = true;
}

}  // namespace brast::lvld::sprites::shoots
