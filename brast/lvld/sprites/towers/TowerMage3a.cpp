/*
 * Sets up the lightning tower's range, damage growth and shot class, and lengthens its chain by
 * the mageRebound skill.
 */
#include "brast/lvld/sprites/towers/TowerMage3a.hpp"

#include "brast/lvld/sprites/shoots/ShootLightningBounce1.hpp"
#include "utils/Rounding.hpp"

namespace brast::lvld::sprites::towers {

TowerMage3a::TowerMage3a(std::string contentClassString, int startCaseX, int startCaseY,
                         const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ATowerMage(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
    baseRange = 275;
    dmgFactorPerLevel = 1.24;
    shotClass = shotMakerOf<shoots::ShootLightningBounce1>();
    if (auto v = skill("mageRebound", 0)) extraBounces = utils::Rounding::truncInt(*v);
}

void TowerMage3a::applyDamage(shoots::AShoot& shot) {
    // Added to the bolt's own count, not put in its place, and before the base class handles the
    // hit.
    if (auto* bolt = dynamic_cast<shoots::ShootLightningBounce1*>(&shot)) bolt->bouncesLeft += extraBounces;
    ATowerMage::applyDamage(shot);
}

}  // namespace brast::lvld::sprites::towers
