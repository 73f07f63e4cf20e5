/*
 * Configures a magic area hit and gives the monsters it strikes an armour reduction. The base
 * class handles aiming and damage; afterHitOne is the hook that adds the effect to one victim at a
 * time.
 */
#include "brast/lvld/sprites/shoots/ShootLightningAoeReducArmor1.hpp"

#include "brast/lvld/sprites/effects/MageArmorReductionEffect.hpp"
#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"

namespace brast::lvld::sprites::shoots {

ShootLightningAoeReducArmor1::ShootLightningAoeReducArmor1(double startX, double startY, double targetX,
                                                           double targetY,
                                                           const std::shared_ptr<ASprite>& aimed,
                                                           const std::shared_ptr<lvld::APlayer>& shotOwner,
                                                           bool fake, double startRotation)
    : AShootAtTarget("LightningReducArmor", startX, startY, targetX, targetY, aimed, shotOwner, fake,
                     startRotation) {
    // Radius and hit frame match ShootLightningAoe1, but the damage is 1.59 against 3.69.
    damage = 1.59;
    damageType = DAMAGE_MAGIC;
    areaRadius = 90;
    frameDamage = 10;
    aimAtPosition = true;
}

void ShootLightningAoeReducArmor1::afterHitOne(ASprite& victim) {
    auto* monster = dynamic_cast<monsters::AMonster*>(&victim);
    // Victims that are not monsters, or have no effects object, get no reduction.
    if (!monster || !monster->effects()) return;
    // A new effect object is created on each call, so victims do not share one.
    monster->effects()->put(monster->effects()->mageArmorReductionEffect,
                            std::make_shared<effects::MageArmorReductionEffect>());
}

}  // namespace brast::lvld::sprites::shoots
