/*
 * Turns the Footman's blow into a heavier magic strike that the palDivineStrike skill can multiply
 * at intervals. applyDamage works out the damage, writes it into the shot and only then calls the
 * base class.
 */
#include "brast/lvld/sprites/towers/TowerFootman3a.hpp"

#include "brast/lvld/sprites/shoots/ShootFootmanStrike.hpp"
#include "utils/Rounding.hpp"

namespace brast::lvld::sprites::towers {

TowerFootman3a::TowerFootman3a(std::string contentClassString, int startCaseX, int startCaseY,
                               const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ATowerFootman(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
    strikeDamage *= 1.56;
    attack_HitFrame = 27;
    if (auto v = skill("palDivineStrike", 0)) {
        divineFactor = 1 + *v / 100;
        divineEvery = utils::Rounding::truncInt(skill("palDivineStrike", 1).value_or(0));
    }
}

void TowerFootman3a::applyDamage(shoots::AShoot& shot) {
    const double usual = strikeDamage;
    // The first test also avoids a modulo by zero; with divineEvery 4, shot counts 4 and 8
    // qualify.
    if (divineEvery > 0 && shotCount % divineEvery == 0) strikeDamage = usual * divineFactor;
    if (auto* strike = dynamic_cast<shoots::ShootFootmanStrike*>(&shot))
        strike->setStrike(strikeDamage, std::string(shoots::AShoot::DAMAGE_MAGIC));
    ATowerFootman::applyDamage(shot);
    // Put back so that the divine factor does not compound.
    strikeDamage = usual;
}

}  // namespace brast::lvld::sprites::towers
