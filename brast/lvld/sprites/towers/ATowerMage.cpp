/*
 * Sets the Mage's base numbers and lightning shot, and multiplies its two skills into damage and
 * attack speed.
 */
#include "brast/lvld/sprites/towers/ATowerMage.hpp"

#include "brast/lvld/sprites/shoots/ShootLightningAoe1.hpp"

namespace brast::lvld::sprites::towers {

ATowerMage::ATowerMage(std::string contentClassString, int startCaseX, int startCaseY,
                       const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ATower_Fearable(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
    attackSpeed = 0.4;
    baseRange = 250;
    rangeFactorPerLevel = 1.08;
    dmgFactorPerLevel = 1.27;
    attack_HitFrame = 20;
    shotClass = shotMakerOf<shoots::ShootLightningAoe1>();
    equipKind = "Mage";
}

void ATowerMage::applyEquipment() {
    if (equipmentApplied) return;
    ATower_Fearable::applyEquipment();
    if (auto v = skill("specMage", 0)) damageFactor *= 1 + *v / 100;
    // Applied after ATower has adjusted the stun and berserker chances, so this gain in speed,
    // unlike the equipment's, does not lower them.
    if (auto v = skill("mageFast", 0)) attackSpeed *= 1 + *v / 100;
}

}  // namespace brast::lvld::sprites::towers
