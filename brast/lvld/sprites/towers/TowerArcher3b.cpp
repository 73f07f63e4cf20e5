/*
 * Gives the tower its poison arrows and scales their poison by the archerSuperPoison skill. The
 * constructor turns the skill into poisonFactor, and applyDamage copies that onto the arrow before
 * the base class handles the shot.
 */
#include "brast/lvld/sprites/towers/TowerArcher3b.hpp"

#include "brast/lvld/sprites/shoots/ShootPoisonArrow.hpp"

namespace brast::lvld::sprites::towers {

TowerArcher3b::TowerArcher3b(std::string contentClassString, int startCaseX, int startCaseY,
                             const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ATowerArcher(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
    attack_HitFrame = 18;
    shotClass = shotMakerOf<shoots::ShootPoisonArrow>();
    // A skill value of 50 gives 1.5.
    if (auto v = skill("archerSuperPoison", 0)) poisonFactor = 1 + *v / 100;
}

void TowerArcher3b::applyDamage(shoots::AShoot& shot) {
    if (auto* arrow = dynamic_cast<shoots::ShootPoisonArrow*>(&shot)) arrow->poisonFactor = poisonFactor;
    ATowerArcher::applyDamage(shot);
}

}  // namespace brast::lvld::sprites::towers
