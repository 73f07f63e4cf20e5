/*
 * Trades strike damage for an area blow and, with the barbMutilation skill, a timed slow.
 * applyDamage loads the radius and the slow onto the strike before the base class applies it.
 */
#include "brast/lvld/sprites/towers/TowerFootman3b.hpp"

#include "brast/lvld/sprites/shoots/ShootFootmanStrike.hpp"
#include "utils/Rounding.hpp"

namespace brast::lvld::sprites::towers {

TowerFootman3b::TowerFootman3b(std::string contentClassString, int startCaseX, int startCaseY,
                               const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ATowerFootman(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
    strikeDamage *= 0.87;
    attack_HitFrame = 19;
    if (auto v = skill("barbMutilation", 0)) {
        // A value of 30 leaves a factor of 0.7, and a duration of 1.5 becomes 45 frames.
        mutilationSlowFactor = 1 - *v / 100;
        mutilationEvery = utils::Rounding::truncInt(skill("barbMutilation", 1).value_or(0));
        mutilationFrames = utils::Rounding::truncInt(skill("barbMutilation", 2).value_or(0) * 30);
    }
}

void TowerFootman3b::applyDamage(shoots::AShoot& shot) {
    if (auto* strike = dynamic_cast<shoots::ShootFootmanStrike*>(&shot)) {
        strike->setAreaRadius(STRIKE_RADIUS);
        // An interval of 0, as when the skill gives none, switches the slow off before the modulo.
        if (mutilationEvery > 0 && shotCount % mutilationEvery == 0) {
            strike->mutilationSlowFactor = mutilationSlowFactor;
            strike->mutilationFrames = mutilationFrames;
        }
    }
    ATowerFootman::applyDamage(shot);
}

}  // namespace brast::lvld::sprites::towers
