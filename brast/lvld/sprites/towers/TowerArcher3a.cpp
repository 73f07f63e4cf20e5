/*
 * Fires sniper bullets at two targets at once and, with the rain skill, adds a delayed extra
 * volley after every rainEvery-th shot. startAttack and fireVolley make sure of a second target,
 * computeFacing turns the tower between the two, and fireShot counts the shots and switches to
 * stateRain, which fires again and hands back to the attack state.
 */
#include "brast/lvld/sprites/towers/TowerArcher3a.hpp"

#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"
#include "brast/lvld/sprites/shoots/ShootBulletSniper.hpp"
#include "utils/Rounding.hpp"

#include <cmath>

namespace brast::lvld::sprites::towers {

TowerArcher3a::TowerArcher3a(std::string contentClassString, int startCaseX, int startCaseY,
                             const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ATowerArcher(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
    baseRange = 310;
    dmgFactorPerLevel = 1.25;
    attack_HitFrame = 19;
    shotClass = shotMakerOf<shoots::ShootBulletSniper>();
    // Taken before equipment, skills and levels change the speed, as the reference for the rain
    // delay.
    startAtkSpeed = attackSpeed;
    if (skill("archerArrowRain", 0))
        rainEvery = utils::Rounding::truncInt(skill("archerArrowRain", 1).value_or(0));
}

// The second target is kept within canHit's wider reach, while findSecondTarget looks for a new
// one in the plain range.
bool TowerArcher3a::hasSecondTarget() const {
    auto second = secondTarget();
    return second && !second->destroyReason && second != target() && canHit(second.get()) &&
           second->isAlive();
}

void TowerArcher3a::findSecondTarget() {
    ASprite* found = findFirstOtherMobileInRangePix(rangeCells(), range, target().get());
    secondTarget_ = found ? std::static_pointer_cast<ASprite>(found->shared_from_this()) : nullptr;
}

void TowerArcher3a::startAttack() {
    if (!hasSecondTarget()) findSecondTarget();
    ATowerArcher::startAttack();
}

void TowerArcher3a::computeFacing() {
    if (auto second = secondTarget(); second && (!second->isAlive() || second->destroyReason))
        findSecondTarget();
    auto first = target();
    if (!first) return;
    auto second = secondTarget();
    // Looks at the midpoint of the two: targets at x 100 and 140 turn the tower toward 120.
    if (second && second->content())
        faceToward((first->x() + second->x()) / 2, (first->y() + second->y()) / 2);
    else
        faceToward(first->x(), first->y());
}

void TowerArcher3a::fireVolley() {
    auto first = target();
    if (!first) return;
    ++volleys;
    if (!hasSecondTarget()) findSecondTarget();
    if (!hasSecondTarget()) {
        shotAngleOffset = 0;
        launchShot(makeShot(first));
        return;
    }
    auto second = secondTarget();
    auto* dirs = directions();
    const bool facesLeft = dirs ? dirs->dirX() < 0 : true;
    // Keeps the pair in a fixed order against the two angle offsets. Facing left, with the first
    // target at y 100 and the second at 140, they are swapped and the one at 140 gets the negative
    // offset.
    if ((facesLeft && first->y() < second->y()) || (!facesLeft && first->y() > second->y()))
        std::swap(first, second);
    setTarget(first);
    secondTarget_ = second;
    shotAngleOffset = -VOLLEY_ANGLE;
    launchShot(makeShot(first));
    shotAngleOffset = VOLLEY_ANGLE;
    launchShot(makeShot(second));
    shotAngleOffset = 0;
}

void TowerArcher3a::fireShot() {
    const int count = ++shotCount;
    fireVolley();
    // Restored so that a volley counts as one shot, however many bullets it launched.
    shotCount = count;
    if (rainEvery > 0 && shotCount % rainEvery == 0) {
        if (statsDirty) computeStats();
        // The delay shrinks as the attacks get faster and is rounded up: 15 ticks at double the
        // starting speed become 8.
        rainDelay = static_cast<int>(std::ceil(RAIN_DELAY * startAtkSpeed / attacksPerSecond));
        rainFramesLeft = rainDelay;
        setStateFunction(&TowerArcher3a::stateRain);
    }
}

void TowerArcher3a::stateRain() {
    if (--rainFramesLeft > 0) return;
    // The target may have died or left during the delay, so a new one is sought; without one the
    // volley is dropped.
    if (!canHit(target().get())) {
        ASprite* found = findFirstMobileInRangePix(rangeCells(), range);
        setTarget(found ? std::static_pointer_cast<ASprite>(found->shared_from_this()) : nullptr);
    }
    // Calls fireVolley and not fireShot, so a rain cannot set off another rain.
    if (target()) fireVolley();
    setStateFunction(&AShooter::stateAttack);
}

}  // namespace brast::lvld::sprites::towers
