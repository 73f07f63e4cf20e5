/*
 * Supplies the attack speed, hit frame and bolts that the shared ballista code works with, and
 * makes copies of its own class.
 */
#include "brast/lvld/sprites/ballista/BaseShooterL1_Rot.hpp"

#include "brast/lvld/sprites/shoots/ShootBase_Arrow.hpp"

namespace brast::lvld::sprites::ballista {

BaseShooterL1_Rot::BaseShooterL1_Rot(std::string contentClassString, int startCaseX, int startCaseY,
                                     const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ABaseShooter(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
    attackSpeed = ATTACK_SPEED;
    attack_HitFrame = HIT_FRAME;
    useBolts<shoots::ShootBase_Arrow>();
}

std::shared_ptr<ASprite> BaseShooterL1_Rot::createClone(bool fake, int column, int row) const {
    auto copy = ASprite::make<BaseShooterL1_Rot>(getContentClassString(), column, row, owner(), fake);
    // The constructor has no parameter for the mini flag, so a copy receives it here, before its
    // init.
    copy->setMini(mini());
    return copy;
}

}  // namespace brast::lvld::sprites::ballista
