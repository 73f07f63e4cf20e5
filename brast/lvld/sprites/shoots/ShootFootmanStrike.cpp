/*
 * Prepares an instant blow and adds a timed slow to the monsters it hits. The strike values,
 * radius and slow fields are set from outside first; init then scales the radius and updates the
 * centre cell, and afterHitOne applies the slow for each victim.
 */
#include "brast/lvld/sprites/shoots/ShootFootmanStrike.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/effects/MutilationSlowEffect.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "utils/Rounding.hpp"

namespace brast::lvld::sprites::shoots {

ShootFootmanStrike::ShootFootmanStrike(double startX, double startY, double targetX, double targetY,
                                       const std::shared_ptr<ASprite>& aimed,
                                       const std::shared_ptr<lvld::APlayer>& shotOwner, bool fake,
                                       double startRotation)
    : AShootInstant("", startX, startY, targetX, targetY, aimed, shotOwner, fake, startRotation) {}

void ShootFootmanStrike::init() {
    // The radius is overwritten in place, so setAreaRadius belongs before init and a second init
    // would scale it twice.
    if (areaRadius > 0) areaRadius = utils::Rounding::roundInt(areaRadius * AMapContainer::lengthScale);
    updateCenterIJ();
}

void ShootFootmanStrike::setStrike(double strikeDamage, const std::optional<std::string>& type) {
    damage = strikeDamage;
    // Without a type the current damageType is kept.
    if (type) damageType = *type;
}

void ShootFootmanStrike::afterHitOne(ASprite& victim) {
    // The default of 0 frames means a blow without a slow.
    if (mutilationFrames <= 0) return;
    auto* monster = dynamic_cast<monsters::AMonster*>(&victim);
    if (!monster || !monster->effects()) return;
    monster->effects()->put(
        monster->effects()->mutilationEffect_Slow,
        std::make_shared<effects::MutilationSlowEffect>(mutilationFrames, mutilationSlowFactor));
}

}  // namespace brast::lvld::sprites::shoots
