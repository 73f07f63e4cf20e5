/*
 * Sets the Archer's base numbers and multiplies its two skills into the damage and range that
 * ATower prepares.
 */
#include "brast/lvld/sprites/towers/ATowerArcher.hpp"

#include "brast/lvld/sprites/shoots/ShootArrow.hpp"
#include "utils/Rounding.hpp"

namespace brast::lvld::sprites::towers {

ATowerArcher::ATowerArcher(std::string contentClassString, int startCaseX, int startCaseY,
                           const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ATower_Fearable(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
    attackSpeed = 0.65;
    baseRange = 280;
    rangeFactorPerLevel = 1.08;
    dmgFactorPerLevel = 1.24;
    attack_HitFrame = 35;
    shotClass = shotMakerOf<shoots::ShootArrow>();
    equipKind = "Archer";
}

void ATowerArcher::applyEquipment() {
    // Tested before the base call, which sets the flag; tested afterwards, the skills would never
    // be applied.
    if (equipmentApplied) return;
    ATower_Fearable::applyEquipment();
    if (auto v = skill("specArcher", 0)) damageFactor *= 1 + *v / 100;
    // Comes on top of the equipment's range: 280 with a skill of 10 gives 308.
    if (auto v = skill("archerRange", 0)) baseRange = utils::Rounding::truncInt(baseRange * (1 + *v / 100));
}

}  // namespace brast::lvld::sprites::towers
