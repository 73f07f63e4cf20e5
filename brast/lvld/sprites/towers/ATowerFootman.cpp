/*
 * Gives the Footman its base numbers, limits its targets to ground mobiles and makes each strike
 * carry the tower's own damage.
 */
#include "brast/lvld/sprites/towers/ATowerFootman.hpp"

#include "brast/lvld/sprites/shoots/ShootFootmanStrike.hpp"
#include "utils/Rounding.hpp"

namespace brast::lvld::sprites::towers {

ATowerFootman::ATowerFootman(std::string contentClassString, int startCaseX, int startCaseY,
                             const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ATower(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
    attackSpeed = 0.75;
    baseRange = 152;
    rangeFactorPerLevel = 1.02;
    dmgFactorPerLevel = 1.3;
    attack_HitFrame = 14;
    shotClass = shotMakerOf<shoots::ShootFootmanStrike>();
    equipKind = "Footman";
    // Read in the constructor so that the chance is already set when applyEquipment lowers it for
    // faster attacks.
    if (auto v = skill("footStun", 0)) {
        stunChance = *v / 100;
        stunFrames = utils::Rounding::truncInt(skill("footStun", 1).value_or(0) * 30);
    }
}

ASprite* ATowerFootman::findTarget() {
    return findFirstGroundMobileInRangePix(rangeCells(), range);
}

void ATowerFootman::applyEquipment() {
    if (equipmentApplied) return;
    ATower::applyEquipment();
    if (auto v = skill("specFootman", 0)) damageFactor *= 1 + *v / 100;
}

double ATowerFootman::getShotDamage() {
    if (statsDirty) computeStats();
    // Damage is returned as a negative number: a strike of 3.83 with a factor of 2 gives -7.66.
    return -strikeDamage * shotDamageFactor;
}

void ATowerFootman::applyDamage(shoots::AShoot& shot) {
    // The strike gets its raw damage before the base classes work on the shot; another kind of
    // shot goes straight to them.
    if (auto* strike = dynamic_cast<shoots::ShootFootmanStrike*>(&shot)) strike->setStrike(strikeDamage);
    ATower::applyDamage(shot);
}

}  // namespace brast::lvld::sprites::towers
