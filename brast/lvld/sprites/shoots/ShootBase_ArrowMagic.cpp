/*
 * Configures a magic bolt on top of AShootBase, passing the launch arguments through and then
 * assigning its values once the base is built.
 */
#include "brast/lvld/sprites/shoots/ShootBase_ArrowMagic.hpp"

namespace brast::lvld::sprites::shoots {

ShootBase_ArrowMagic::ShootBase_ArrowMagic(double startX, double startY, double targetX, double targetY,
                                           const std::shared_ptr<ASprite>& aimed,
                                           const std::shared_ptr<lvld::APlayer>& shotOwner, bool fake,
                                           double startRotation, std::optional<platform::Point> fromOrigin)
    : AShootBase("ArrowBaseMagic1", startX, startY, targetX, targetY, aimed, shotOwner, fake, startRotation,
                 fromOrigin) {
    damage = 3.2;
    // Apart from the clip name, the damage type is what distinguishes this bolt from
    // ShootBase_Arrow.
    damageType = DAMAGE_MAGIC;
    speed = 21;
    turnRate = 15;
    rotateToMove = true;
}

}  // namespace brast::lvld::sprites::shoots
