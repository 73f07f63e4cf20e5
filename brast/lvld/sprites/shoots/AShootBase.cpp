/*
 * Flies a bolt along a straight line and looks for victims by sub-cell instead of by distance to
 * its target. init fixes the velocity and the escape rectangle once; each stateDefault then tests
 * the current sub-cell, moves, and tests again if the sub-cell changed. findVictim hands what it
 * finds to hitAndFinish through the shot's target, and hitAndFinish either ends the bolt or, for a
 * first piercing hit, lets it fly on.
 */
#include "brast/lvld/sprites/shoots/AShootBase.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapSubCell.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/ACellSprite.hpp"
#include "brast/lvld/sprites/effects/BalisteSlowEffect.hpp"
#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "tools/system/ScreenInfo.hpp"

#include <cmath>

namespace brast::lvld::sprites::shoots {

AShootBase::AShootBase(const std::string& art, double startX, double startY, double targetX, double targetY,
                       const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
                       bool fake, double startRotation, std::optional<platform::Point> fromOrigin)
    : AShootMoving(art, startX, startY, targetX, targetY, aimed, shotOwner, fake, startRotation),
      origin(fromOrigin) {}

void AShootBase::init() {
    AShootMoving::init();
    auto clip = displayClip();
    if (!clip) return;
    // Only the direction comes from origin; the clip still starts at the start point, so the path
    // runs parallel to the line from origin to target.
    const platform::Point from = origin ? *origin : platform::Point{double(startPixX), double(startPixY)};
    const double dx = targetPixX - from.x, dy = targetPixY - from.y;
    clip->setRotation(std::atan2(dy, dx) * 180.0 / M_PI);
    const double length = std::hypot(dx, dy);
    // The direction is scaled to length speed: from (0, 0) to (30, 40) at speed 10, the length is
    // 50 and the velocity (6, 8). A zero length would divide by zero, so the bolt flies right
    // instead.
    velocity =
        length > 0 ? platform::Point{dx / length * speed, dy / length * speed} : platform::Point{speed, 0};
    currentSubCell = probeSubCell();
    auto layer = container.lock();
    const double layerX = layer ? layer->x() : 0, layerY = layer ? layer->y() : 0;
    // The offsets shift the position so that a bolt one clip size beyond the left or top edge
    // reads as 0, which lets moveStep compare against 0 and one maximum. With the layer at 0, a
    // clip 40 wide and a screen 1000 wide, widthTest is 1080 and the bolt escapes below x = -40 or
    // above x = 1040.
    boundsOffsetX = static_cast<int>(layerX + clip->width());
    boundsOffsetY = static_cast<int>(layerY + clip->height());
    // The screen in layout pixels (the stage's size taken through the root's scale: a 2048 layout shown in
    // a 1024 window still spans 2048 of them); before the launcher measured it, the grid's own extent.
    const auto screen = tools::system::ScreenInfo::screenSizeInLayout();
    int screenW = screen.x, screenH = screen.y;
    if (screenW <= 0 || screenH <= 0) {
        auto* map = AMapContainer::getCurrent();
        screenW = map ? map->gridSize().x * AMapContainer::cellWidth : 0;
        screenH = map ? map->gridSize().y * AMapContainer::cellHeight : 0;
    }
    widthTest = static_cast<int>(screenW + 2 * clip->width());
    heightTest = static_cast<int>(screenH + 2 * clip->height());
}

std::optional<GridPoint> AShootBase::probeSubCell() const {
    auto* map = AMapContainer::getCurrent();
    if (!map) return std::nullopt;
    const int si = AMapContainer::subColumnOf(x());
    const int sj = AMapContainer::subRowOf(y() + 2 * AMapContainer::subCellHeight);
    if (!map->subCellAtIndex(si, sj)) return std::nullopt;
    return GridPoint{si, sj};
}

// Rows are tried from the current one upwards, so the nearest occupant wins. The first victim is
// passed over rather than ending the search, so a monster in a row above it can still be found. On
// success the target is replaced; on failure it is left as it was.
bool AShootBase::findVictim() {
    auto* map = AMapContainer::getCurrent();
    if (!map || !currentSubCell) return false;
    const auto first = firstVictim_.lock();
    for (int dj = 0; dj <= 2; ++dj) {
        MapSubCell* sub = map->subCellAtIndex(currentSubCell->x, currentSubCell->y - dj);
        if (!sub) continue;
        auto* occupant = dynamic_cast<ACellSprite*>(sub->getShootTarget());
        if (!occupant || occupant == first.get()) continue;
        setTarget(std::static_pointer_cast<ASprite>(occupant->shared_from_this()));
        return true;
    }
    return false;
}

bool AShootBase::hasArrived() const {
    // The inherited signature is const, but a positive answer also sets the target that
    // hitAndFinish reads.
    return const_cast<AShootBase*>(this)->findVictim();
}

void AShootBase::stateDefault() {
    // (a) Something stands under the bolt.
    if (hasArrived()) {
        hitAndFinish();
        // Still in the default state after the hit means the bolt pierced, and it moves on in this
        // same tick. A bolt playing its end animation must not move.
        if (destroyReason || !isStateFunction(&ASprite::stateDefault)) return;
    }
    // (b) One step; off the screen rectangle it escapes.
    moveStep();
    // moveStep may have destroyed the bolt, so no victim is sought after an escape.
    if (destroyReason || escaped_) return;
    // (c) A new sub-cell: the test again.
    const auto probe = probeSubCell();
    if (probe && (!currentSubCell || !(*probe == *currentSubCell))) {
        // Stored before the search because findVictim reads currentSubCell.
        currentSubCell = probe;
        if (findVictim()) hitAndFinish();
    }
}

void AShootBase::moveStep() {
    auto clip = displayClip();
    if (!clip) return;
    clip->setX(clip->x() + velocity.x);
    clip->setY(clip->y() + velocity.y);
    const double px = clip->x() + boundsOffsetX, py = clip->y() + boundsOffsetY;
    if (px < 0 || px > widthTest || py < 0 || py > heightTest) {
        escaped_ = true;
        destroy(DestroyReason::Escaped);
    }
}

// Replaces the base's hit and finish in one step and does not go through hitOne, so stunFrames,
// hitsFlyers and afterHitOne play no part for a bolt.
void AShootBase::hitAndFinish() {
    auto victim = liveTarget();
    if (auto* cellSprite = dynamic_cast<ACellSprite*>(victim.get()))
        cellSprite->takeDamage(getHitValue(), shooter().get(), damageType, false);
    // The slow comes after the damage and only for a monster that survived it.
    if (victim && slowFrames != 0 && victim->isAlive() && !victim->destroyReason) {
        if (auto* monster = dynamic_cast<monsters::AMonster*>(victim.get()); monster && monster->effects())
            monster->effects()->put(monster->effects()->balisteEffect_Slow,
                                    std::make_shared<effects::BalisteSlowEffect>(slowFrames, slowFactor));
    }
    // A pierceFactor of 0 ends the bolt at its first hit. With 40 damage and a factor of 0.5, the
    // first victim takes 40, damage drops to 20, the second takes 20 and the bolt finishes because
    // pierced_ is set.
    if (pierceFactor == 0 || pierced_) {
        finish();
        return;
    }
    pierced_ = true;
    firstVictim_ = victim;
    // Clearing the target keeps the first victim from being hit again through it; the next hit
    // needs a new find.
    setTarget(nullptr);
    damage = damage * pierceFactor;
}

void AShootBase::destroy(DestroyReason reason) {
    firstVictim_.reset();
    AShootMoving::destroy(reason);
}

}  // namespace brast::lvld::sprites::shoots
