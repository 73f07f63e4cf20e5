/*
 * Runs the attack cycle of a building as two states. stateDefault waits until the attack period
 * has passed and calls tryAttack; startAttack then turns to the target, rewinds the clip and
 * switches to stateAttack, which advances the animation and fires at the hit frame. A shot is made
 * by makeShot, given its damage by applyDamage, then set up and launched. Stats are computed in
 * init and again by the getters while statsDirty is set, so code that changes attackSpeed or
 * damageFactor has to set that flag or call computeStats.
 */
#include "brast/lvld/sprites/towers/AShooter.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/sprites/effects/GfxEffectsClasses.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections_RepShoot.hpp"
#include "brast/lvld/sprites/shoots/AShoot.hpp"
#include "brast/rules/BattleParts.hpp"
#include "brast/rules/SkillValues.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/runtime/Random.hpp"
#include "tools/MyTrace.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>
#include <cmath>

namespace brast::lvld::sprites::towers {

AShooter::AShooter(std::string contentClassString, int startCaseX, int startCaseY,
                   const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : ABuilding(std::move(contentClassString), startCaseX, startCaseY, owner, fake) {
    // Our unit art is drawn about its origin (its mcCenter is at 0, 0): it stands in the middle of its cell,
    // as the monsters do, so that ranges are measured from the cell's centre.
    offsetInCase_ = 0.5;
    // The skill value is a percentage: 5 adds 0.05 to the base 0.05, giving a chance of 0.10.
    if (auto v = skill("criticalChance", 0)) critChance += *v / 100;
}

namespace {
struct ChosenSkills {
    AShooter::SkillValueFn values;
};
}  // namespace

AShooter::SkillValueFn& AShooter::skillValue() {
    return rules::BattleParts::runningPartOrBlank<ChosenSkills>().values;
}

std::optional<double> AShooter::skill(const std::string& name, int valueIndex) const {
    // While a replacement is set its answer is final: a skill it doesn't know is not looked up
    // with the owner.
    if (const auto& chosen = skillValue()) return chosen(name, valueIndex);
    // ownerSkill is passed an index counted from 1, hence the shift.
    return ownerSkill(name, valueIndex + 1);
}

platform::Random& AShooter::battleRandom() {
    // Used when there is no current map or it has no stream; being static, it carries on its
    // sequence from call to call.
    static platform::Random fallback(1);
    auto* map = MapContainer::getCurrent();
    return map && map->random ? *map->random : fallback;
}

int AShooter::tickNow() {
    auto* clock = ALvlD::getCurrent();
    return clock ? clock->tickCount() : 0;
}

std::shared_ptr<platform::MovieClip> AShooter::animClip() const {
    auto* dirs = directions();
    return dirs ? dirs->getAnimClip() : nullptr;
}

double AShooter::critEffectY() const {
    return y() - AMapContainer::layout().halfCellHeight;
}

void AShooter::setContent(std::shared_ptr<platform::DisplayObject> clip) {
    ABuilding::setContent(std::move(clip));
    // Only a clip that has no action yet is initialised. It takes over the direction of the
    // previous building if that was a shooter, so a replaced tower keeps its facing; otherwise it
    // starts at (-1, 0).
    if (auto* dirs = directions(); dirs && dirs->action().empty()) {
        int dx = -1, dy = 0;
        if (auto* before = dynamic_cast<AShooter*>(previous().get()))
            if (auto* old = before->directions()) dx = old->dirX(), dy = old->dirY();
        dirs->init("attack", dx, dy);
    }
}

void AShooter::init() {
    ABuilding::init();
    lastAttackTick = 0;
    computeStats();
    // The probe is a fake shot that is never launched; it is kept so that the stats can read its
    // hit value and damage type.
    if (!fake() && shotClass) shotProbe = shotClass(0, 0, 0, 0, nullptr, owner(), true, -999);
}

void AShooter::computeStats() {
    computeAttackSpeed();
    computeDamage();
    statsDirty = false;
}

void AShooter::computeAttackSpeed() {
    attacksPerSecond = attackSpeed;
    // A second counts as 30 ticks, so 2 attacks per second give a period of 15 ticks.
    attackPeriod = 30 / attacksPerSecond;
}

void AShooter::computeDamage() {
    shotDamageFactor = damageFactor;
}

double AShooter::getAttacksPerSecond() {
    if (statsDirty) computeStats();
    return attacksPerSecond;
}

double AShooter::getShotDamage() {
    if (statsDirty) computeStats();
    return shotProbe ? shotProbe->getHitValue() * shotDamageFactor : 0;
}

std::string AShooter::getShotDamageType() const {
    return shotProbe ? shotProbe->damageType : std::string(shoots::AShoot::DAMAGE_PHYSICAL);
}

std::shared_ptr<ASprite> AShooter::target() const {
    auto t = target_.lock();
    // A target that is being destroyed or has lost its content counts as none, even while
    // something else still holds it.
    if (!t || t->destroyReason || !t->content()) return nullptr;
    return t;
}

bool AShooter::hasTarget() const {
    auto t = target();
    return t && t->isAlive();
}

void AShooter::setStateDefault() {
    // The state is set first because tryAttack may replace it at once; the idle pose is then shown
    // only if no attack began.
    setStateFunction(&ASprite::stateDefault);
    // The 0.99 lets a fractional period round down here: with a last attack at 100 and a period of
    // 7.5, tick 107 is enough, whereas stateDefault would wait for 108.
    if (attackPeriod > 0 && lastAttackTick + attackPeriod - 0.99 <= tickNow()) tryAttack();
    if (isStateFunction(&ASprite::stateDefault)) showIdle();
}

void AShooter::setInert() {
    showIdle();
    stopState();
}

void AShooter::stateDefault() {
    if (fake()) tools::MyTrace::myTrace("unexpected", 3);
    if (lastAttackTick + attackPeriod <= tickNow()) tryAttack();
    if (isStateFunction(&ASprite::stateDefault) && hasTarget()) turnToTarget();
}

void AShooter::tryAttack() {
    startAttack();
}

void AShooter::computeFacing() {
    if (auto t = target()) faceToward(t->x(), t->y());
}

void AShooter::faceToward(double px, double py) {
    double dx = utils::Rounding::round(px - centerX());
    double dy = utils::Rounding::round(py - centerY());
    // An axis is dropped when the other is more than twice as long: (30, 10) faces (1, 0), while
    // (30, 20) stays diagonal as (1, 1). The zero tests prevent a division by zero.
    if (dy != 0 && std::abs(dx / dy) > 2)
        dy = 0;
    else if (dx != 0 && std::abs(dy / dx) > 2)
        dx = 0;
    scratchDirection =
        platform::Point{static_cast<double>((dx > 0) - (dx < 0)), static_cast<double>((dy > 0) - (dy < 0))};
}

void AShooter::turnToTarget() {
    if (!target()) return;
    computeFacing();
    if (auto* dirs = directions())
        dirs->setDirection(static_cast<int>(scratchDirection.x), static_cast<int>(scratchDirection.y));
}

void AShooter::showIdle() {
    if (auto* dirs = directions()) dirs->setAction("idle");
}

void AShooter::startAttack() {
    computeFacing();
    if (auto* dirs = directions())
        dirs->setActionAndDirection(static_cast<int>(scratchDirection.x),
                                    static_cast<int>(scratchDirection.y), "attack", false);
    lastAttackTick = alignedAttackTick(lastAttackTick, attackPeriod, tickNow());
    auto clip = animClip();
    attackAnimTotalFrames = clip ? clip->totalFrames() : 1;
    if (clip) clip->gotoAndStop(1);
    // An animation longer than the period is sped up to fit: 30 frames in 15 ticks play at 2
    // frames per tick. A shorter one stays at 1 and is never slowed down.
    attack_animReadSpeed = std::max(1.0, attackAnimTotalFrames / attackPeriod);
    animCursor = 2;
    setStateFunction(&AShooter::stateAttack);
}

void AShooter::stateAttack() {
    auto clip = animClip();
    const int frame = clip ? clip->currentFrame() : attackAnimTotalFrames;
    const bool alive = hasTarget();
    // Losing the target after the hit frame doesn't matter, and the animation then plays to its
    // end.
    if (!alive && frame <= attack_HitFrame) {
        // The target went before the blow: the attack is dropped and the next one is due at once.
        lastAttackTick = 0;
        setStateDefault();
        return;
    }
    if (alive) turnToTarget();
    bool hit;
    if (attack_animReadSpeed > 1) {
        // Fast playback can jump over the hit frame, so the test is whether it falls in the span
        // covered by this tick. At speed 2 the span from 34 up to but excluding 36 contains frame
        // 35, and the next one starts at 36, so the hit comes once.
        hit = animCursor <= attack_HitFrame && attack_HitFrame < animCursor + attack_animReadSpeed;
        animCursor += attack_animReadSpeed;
        // The jump is capped by the frames left, which keeps the clip from running past its last
        // frame.
        const int jump =
            std::min(static_cast<int>(std::floor(animCursor - frame)), attackAnimTotalFrames - frame);
        if (clip && jump > 0) clip->gotoAndStop(frame + jump);
    } else {
        animCursor = frame;
        hit = frame == attack_HitFrame;
        if (clip && frame < clip->totalFrames()) clip->gotoAndStop(frame + 1);
    }
    if (hit) {
        if (canHit(target().get())) onHitFrame();
    } else if (frame >= attackAnimTotalFrames) {
        // If the next attack is already due, setStateDefault starts it within this same tick.
        setStateDefault();
        if (isAttacking())
            if (auto again = animClip()) again->gotoAndStop(1);
    }
}

void AShooter::onHitFrame() {
    fireShot();
}

std::shared_ptr<shoots::AShoot> AShooter::makeShot(const std::shared_ptr<ASprite>& aimed) {
    // No shot is made without a maker or a valid target; launchShot accepts the resulting null.
    if (!shotClass || !aimed) return nullptr;
    double sx = centerX(), sy = centerY(), rot = shoots::AShoot::NO_ROTATION;
    if (auto* rep = dynamic_cast<gfx::MCWithDirections_RepShoot*>(content().get());
        rep && rep->muzzlePoint()) {
        // The muzzle is read in the sprites layer's coordinates already.
        sx = rep->muzzlePoint()->x;
        sy = rep->muzzlePoint()->y;
        // Only content with a muzzle point sets a start angle; other shooters fire from their
        // centre with NO_ROTATION.
        rot = rep->muzzleAngle() + shotAngleOffset;
    }
    return shotClass(sx, sy, aimed->x(), aimed->y(), aimed, owner(), false, rot);
}

void AShooter::launchShot(const std::shared_ptr<shoots::AShoot>& shot) {
    if (!shot) return;
    // The multiplier is set before init and launch, so the shot already carries its damage when it
    // starts.
    applyDamage(*shot);
    shot->init();
    shot->launch(std::static_pointer_cast<ABuilding>(shared_from_this()));
}

void AShooter::fireShot() {
    // The count rises even if the target has gone and no shot results.
    ++shotCount;
    launchShot(makeShot(target()));
}

void AShooter::applyDamage(shoots::AShoot& shot) {
    // The critCount test keeps the initial lastCritTick of 0 from making tick 0 critical. A shot
    // that is critical by sharing the tick takes no draw from the random stream, so reordering the
    // condition would shift every later draw.
    const int now = tickNow();
    // A second shot in the tick of a critical one is critical too (the first draw decides for both).
    const bool critical = (critCount > 0 && lastCritTick == now) || battleRandom().nextDouble() < critChance;
    if (critical) {
        // With a damage factor of 1.5 and the base multiplier of 2, a critical shot is multiplied
        // by 3.
        shot.setDamageMultiplier(shotDamageFactor * critMultiplier);
        // The effect is shown once per tick, however many critical shots leave in it.
        if (lastCritTick != now)
            effects::GfxEffectsClasses::showCritical(x() + AMapContainer::layout().halfCellWidth,
                                                     critEffectY());
        lastCritTick = now;
        ++critCount;
    } else {
        shot.setDamageMultiplier(shotDamageFactor);
    }
}

}  // namespace brast::lvld::sprites::towers
