/*
 * Takes a shot from its creation to its removal. init settles the aim point and makes the shot
 * hold itself, launch records the shooter and runs a first step, and hit goes to one target or to
 * an area, both paths ending in hitOne. finish then plays an "end" state if the art has one, or
 * destroys the shot at once. Derived kinds supply the step that decides when to hit, and the
 * shooter and target are held weakly all along.
 */
#include "brast/lvld/sprites/shoots/AShoot.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/gfx/MCWithStates.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/lvld/sprites/shoots/ShotReplayLog.hpp"
#include "platform/display/MovieClip.hpp"
#include "tools/MyTrace.hpp"
#include "utils/Rounding.hpp"

#include <cmath>

namespace brast::lvld::sprites::shoots {

AShoot::BattleState& AShoot::battleState() {
    return rules::BattleParts::runningPartOrBlank<BattleState>();
}

namespace {
std::string artClass(const std::string& art) {
    // Empty art stays empty instead of becoming the bare prefix, so a shot without a clip names no
    // art class.
    return art.empty() ? std::string() : std::string(AShoot::ART_PREFIX) + art;
}
}  // namespace

AShoot::AShoot(const std::string& art, double startX, double startY, double targetX, double targetY,
               const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
               bool fake, double startRotation)
    : ASprite(artClass(art), AMapContainer::columnOf(startX), AMapContainer::rowOf(startY), nullptr, fake),
      startPixX(utils::Rounding::truncInt(startX)),
      startPixY(utils::Rounding::truncInt(startY)),
      targetPixX(utils::Rounding::truncInt(targetX)),
      targetPixY(utils::Rounding::truncInt(targetY)),
      startRot(startRotation),
      target_(aimed),
      shotOwner_(shotOwner) {
    // The container is replaced only when a shot layer is set and still exists; otherwise the one
    // from ASprite stays.
    if (auto layer = battleState().shotLayer.lock()) container = layer;
}

std::shared_ptr<ASprite> AShoot::liveTarget() const {
    auto t = target_.lock();
    if (!t || t->destroyReason || !t->content()) return nullptr;
    return t;
}

// Runs once per shot: a second call would scale areaRadius again. A radius of 50 with a
// lengthScale of 2 becomes 100.
void AShoot::init() {
    if (areaRadius > 0) areaRadius = utils::Rounding::roundInt(areaRadius * AMapContainer::lengthScale);
    // The aim moves to the target's centre before ASprite::init, so a clip set after this point is
    // placed and turned by the corrected point. aimAtPosition keeps the point given to the
    // constructor.
    if (auto t = liveTarget(); t && !aimAtPosition) {
        targetPixX = utils::Rounding::truncInt(t->centerX());
        targetPixY = utils::Rounding::truncInt(t->centerY());
    }
    ASprite::init();
    // Fake shots get no hold on themselves, so whoever makes one must keep it.
    if (!fake() && !destroyReason) self_ = std::static_pointer_cast<ASprite>(shared_from_this());
}

void AShoot::setContent(std::shared_ptr<platform::DisplayObject> clip) {
    ASprite::setContent(std::move(clip));
    if (!displayClip()) return;
    displayClip()->setX(startPixX);
    displayClip()->setY(startPixY);
    // An explicit startRot wins; NO_ROTATION asks for the angle from start to target, in degrees.
    // A start of (0, 0) and a target of (0, 100) give 90.
    if (rotateToMove) {
        displayClip()->setRotation(startRot != NO_ROTATION
                                       ? startRot
                                       : std::atan2(targetPixY - startPixY, targetPixX - startPixX) * 180.0 /
                                             M_PI);
    }
}

void AShoot::destroy(DestroyReason reason) {
    target_.reset();
    shooter_.reset();
    endClip_.reset();
    // Moving self_ into a local keeps the shot alive through ASprite::destroy even when this was
    // the last reference; it is let go when the method returns.
    auto keep = std::move(self_);
    ASprite::destroy(reason);
}

void AShoot::launch(const std::shared_ptr<ABuilding>& byShooter) {
    recordShooter(byShooter);
    // The first step runs only while the shot is still in its default state, so one that init
    // already destroyed does nothing here.
    if (!destroyReason && isStateFunction(&ASprite::stateDefault)) doAction();
}

void AShoot::recordShooter(const std::shared_ptr<ABuilding>& byShooter) {
    shooter_ = byShooter;
    // Fake shots are left out of the replay log, as are shots without a shooter, since the entry
    // is keyed by the shooter's cell.
    if (byShooter && battleState().replayLog && !fake())
        battleState().replayLog->recordShot(byShooter->cellI(), byShooter->cellJ(), id());
}

void AShoot::setDamageMultiplier(double m) {
    // -999 means that no multiplier has been set. damage itself is scaled in place, so it must
    // hold the kind's base value before this call.
    if (damageMultiplier != -999)
        tools::MyTrace::myTrace(
            "AShoot::setDamageMultiplier called again, previous " + std::to_string(damageMultiplier), 2);
    damageMultiplier = m;
    damage = damage * m;
}

void AShoot::setStunDuration(int ticks) {
    // The radius decides which share applies, so areaRadius must be set first. With the default
    // factors, 15 ticks give 15 on a single target and 7 on an area, as 7.5 is truncated.
    stunFrames = utils::Rounding::truncInt(ticks * (areaRadius > 0 ? stunFactorArea : stunFactorSingle));
}

void AShoot::hit() {
    if (isArea())
        hitArea();
    else
        hitTarget();
}

void AShoot::hitTarget() {
    // Looser than liveTarget: a target that has lost its clip but has no destroyReason is still
    // hit.
    if (auto t = target_.lock(); t && !t->destroyReason) hitOne(*t);
}

void AShoot::updateCenterIJ() {
    if (content()) {
        const double ox = getCenterXY() ? getCenterXY()->x : 0.0;
        const double oy = getCenterXY() ? getCenterXY()->y : 0.0;
        // The centre offset is turned into whole cells with floor, so a small negative offset
        // counts as one cell back: -10 pixels in cells 40 wide give -1, where truncation would
        // give 0.
        centerIJ_ = GridPoint{
            AMapContainer::columnOf(x()) + static_cast<int>(std::floor(ox / AMapContainer::cellWidth)),
            AMapContainer::rowOf(y()) + static_cast<int>(std::floor(oy / AMapContainer::cellHeight))};
    } else {
        centerXY_ = platform::Point{static_cast<double>(targetPixX), static_cast<double>(targetPixY)};
        centerIJ_ = GridPoint{AMapContainer::columnOf(targetPixX), AMapContainer::rowOf(targetPixY)};
    }
}

void AShoot::hitArea() {
    updateCenterIJ();
    // The victims are all found, and held, before the first hit.
    std::vector<std::shared_ptr<ASprite>> victims;
    // The search returns raw pointers, and a hit may remove sprites, hence the shared references
    // taken here.
    for (ASprite* s : findMobilesInRangePix(getCellsInRangePix(areaRadius), areaRadius))
        victims.push_back(std::static_pointer_cast<ASprite>(s->shared_from_this()));
    for (const auto& v : victims) hitOne(*v);
}

// The single point where the base hit paths apply their effects. Flyers are skipped whole when
// hitsFlyers is off: no stun, no damage, no afterHitOne.
void AShoot::hitOne(ASprite& sprite) {
    auto* monster = dynamic_cast<monsters::AMonster*>(&sprite);
    if (!hitsFlyers && monster && monster->isFlyingMonster()) return;
    // The stun comes before the damage, while the monster is still alive to take it.
    if (stunFrames > 0 && monster && monster->isAlive()) monster->stun(stunFrames);
    // Damage travels as a negative value: a damage of 20 is passed as -20. The shooter may be gone
    // by now, and null is then passed.
    if (auto* cellSprite = dynamic_cast<ACellSprite*>(&sprite))
        cellSprite->takeDamage(getHitValue(), shooter_.lock().get(), damageType, false);
    if (sprite.isAlive() && !sprite.destroyReason) afterHitOne(sprite);
}

std::shared_ptr<platform::DisplayObject> AShoot::animClip() const {
    auto art = content();
    if (!art) return nullptr;
    // Art with states answers with its current state, before any look at named children.
    if (auto* states = dynamic_cast<gfx::MCWithStates*>(art.get())) return states->currentState();
    auto* box = dynamic_cast<platform::DisplayObjectContainer*>(art.get());
    auto inner = box ? box->getChildByName("mcContent") : nullptr;
    if (!inner) return art;
    auto* innerBox = dynamic_cast<platform::DisplayObjectContainer*>(inner.get());
    if (innerBox) {
        if (auto run = innerBox->getChildByName("run")) return run;
        if (auto thumb = innerBox->getChildByName("thumb")) return thumb;
    }
    return inner;
}

void AShoot::fitAreaGfx(const std::shared_ptr<platform::DisplayObject>& gfx) const {
    if (!gfx || !isArea() || areaGfxScale <= 0) return;
    // The graphic becomes a square around the area's diameter: a radius of 60 with an areaGfxScale
    // of 1.5 gives a side of 180. A scale of 0, the default, leaves the size alone.
    const double side = utils::Rounding::round(areaRadius * 2 * areaGfxScale);
    gfx->setWidth(side);
    gfx->setHeight(side);
}

void AShoot::finish() {
    auto* states = dynamic_cast<gfx::MCWithStates*>(content().get());
    if (states && states->hasState("end")) {
        // Switching the state function stops the kind's own step, so the shot cannot hit again
        // while its end animation shows.
        setStateFunction(&AShoot::stateEndAnim);
        states->setState("end");
        endClip_ = states->currentState();
        fitAreaGfx(endClip_);
        return;
    }
    destroy(DestroyReason::Died);
}

void AShoot::stateEndAnim() {
    auto* clip = dynamic_cast<platform::MovieClip*>(endClip_.get());
    // Reads the frame without advancing it. An end clip that is not a MovieClip has no last frame
    // to wait for, so the shot ends on the first run.
    if (!clip || clip->currentFrame() >= clip->totalFrames()) destroy(DestroyReason::Died);
}

void AShoot::hitAndFinish() {
    hit();
    // The hit may already have destroyed the shot; finish must not start an end animation on it.
    if (!destroyReason) finish();
}

}  // namespace brast::lvld::sprites::shoots
