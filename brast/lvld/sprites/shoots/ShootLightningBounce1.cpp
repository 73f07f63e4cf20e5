/*
 * Runs a lightning bolt that hits, picks another target and flies on. hitAndFinish counts the hit
 * and either ends the shot or calls bounceToNext, which retargets this same object, so the
 * counters carry over.
 */
#include "brast/lvld/sprites/shoots/ShootLightningBounce1.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "utils/Rounding.hpp"

namespace brast::lvld::sprites::shoots {

ShootLightningBounce1::ShootLightningBounce1(double startX, double startY, double targetX, double targetY,
                                             const std::shared_ptr<ASprite>& aimed,
                                             const std::shared_ptr<lvld::APlayer>& shotOwner, bool fake,
                                             double startRotation)
    : AShootHoming("Lightningbolt1", startX, startY, targetX, targetY, aimed, shotOwner, fake,
                   startRotation) {
    damage = 3.9;
    damageType = DAMAGE_MAGIC;
    speed = 22;
    turnRate = -1;
    rotateToMove = true;
    stunFactorSingle = 0.6;
}

void ShootLightningBounce1::init() {
    // The scaled value replaces the field, so a second init would shrink or enlarge it again.
    bounceRadius = utils::Rounding::roundInt(bounceRadius * AMapContainer::lengthScale);
    AShootHoming::init();
}

void ShootLightningBounce1::hitAndFinish() {
    auto t = liveTarget();
    // A target that is gone or dead ends the chain without a hit.
    if (!t || !t->isAlive()) {
        finish();
        return;
    }
    hitTarget();
    ++hitsDone;
    // The first hit counts too: starting at 4, the shot makes at most 4 hits and 3 jumps.
    --bouncesLeft;
    if (destroyReason) return;
    if (bouncesLeft <= 0)
        finish();
    else
        bounceToNext();
}

void ShootLightningBounce1::bounceToNext() {
    // The centre cell must be current before the search around it.
    updateCenterIJ();
    auto current = liveTarget();
    ASprite* next = findOtherMobileAround(bounceRadius, current.get());
    if (!next) {
        finish();
        return;
    }
    setTarget(std::static_pointer_cast<ASprite>(next->shared_from_this()));
}

}  // namespace brast::lvld::sprites::shoots
