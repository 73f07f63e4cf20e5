/*
 * Fires the armour-lowering lightning and, with the mageBurnedGround skill, first drops lava at
 * the target on some hit frames. The skill's three values set the lava's damage share, its
 * interval and its lifetime.
 */
#include "brast/lvld/sprites/towers/TowerMage3b.hpp"

#include "brast/lvld/sprites/shoots/ShootLava.hpp"
#include "brast/lvld/sprites/shoots/ShootLightningAoeReducArmor1.hpp"
#include "utils/Rounding.hpp"

namespace brast::lvld::sprites::towers {

TowerMage3b::TowerMage3b(std::string contentClassString, int startCaseX, int startCaseY,
                         const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ATowerMage(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
    dmgFactorPerLevel = 1.55;
    attack_HitFrame = 25;
    shotClass = shotMakerOf<shoots::ShootLightningAoeReducArmor1>();
    if (auto v = skill("mageBurnedGround", 0)) {
        lavaFactor = *v / 100;
        lavaEvery = utils::Rounding::truncInt(skill("mageBurnedGround", 1).value_or(0));
        lavaFrames = utils::Rounding::truncInt(skill("mageBurnedGround", 2).value_or(0) * 30);
    }
}

void TowerMage3b::onHitFrame() {
    auto aimed = target();
    // With lavaEvery 3, shot counts 0, 3 and 6 leave lava; an interval of 0 leaves none and avoids
    // a modulo by zero.
    if (aimed && lavaEvery > 0 && shotCount % lavaEvery == 0) {
        auto lava =
            ASprite::make<shoots::ShootLava>(centerX(), centerY(), aimed->x(), aimed->y(), aimed, owner());
        // Lifetime and damage are set before init and launch, so the lava starts with them.
        lava->lifeFrames = lavaFrames;
        lava->setDamageMultiplier(shotDamageFactor * lavaFactor);
        lava->init();
        lava->launch(std::static_pointer_cast<ABuilding>(shared_from_this()));
        ++lavaCount;
    }
    ATowerMage::onHitFrame();
}

}  // namespace brast::lvld::sprites::towers
