/*
 * Lets a monster pass under walls instead of attacking them. startWallAttack begins a chain of
 * states: stateEnterGround plays the dive, stateUnderground counts down while the sprite is
 * hidden, surface skips the walled waypoints, and stateExitGround plays the way out before walking
 * resumes. The current state function alone tells whether the snake is underground, and the
 * damage, targeting and path-end overrides all depend on it.
 */
#include "brast/lvld/sprites/monsters/Monster_Snake.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapSubCell.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"
#include "brast/lvld/sprites/monsters/MonstersClasses.hpp"

#include "tools/Assert.hpp"

#include <cmath>

namespace brast::lvld::sprites::monsters {

Monster_Snake::Monster_Snake(const std::string& /*content*/, int column, int row,
                             const std::shared_ptr<lvld::APlayer>& owner, bool fake)
    : MonsterKind(*MonstersClasses::valuesOf("Snake"), column, row, owner, fake) {}

bool Monster_Snake::underground() const {
    return isStateFunction(static_cast<StateFn>(&Monster_Snake::stateUnderground));
}

bool Monster_Snake::burrowing() const {
    return underground() || isStateFunction(static_cast<StateFn>(&Monster_Snake::stateExitGround)) ||
           isStateFunction(static_cast<StateFn>(&Monster_Snake::stateEnterGround));
}

bool Monster_Snake::isAlive() const {
    return !underground() && MonsterKind::isAlive();
}

bool Monster_Snake::takeDamage(double amount, ABuilding* attacker, const std::string& damageType,
                               bool overTime) {
    // Nothing is applied here; the result only tells whether the snake is already gone or dead.
    if (underground() && !overTime) return !content() || dead;
    return MonsterKind::takeDamage(amount, attacker, damageType, overTime);
}

void Monster_Snake::onPathEnd() {
    // Passing waypoints in surface can use up the path while the snake is still coming out. The
    // end is ignored at that moment, and stateExitGround reports it once the clip is done.
    if (underground() || isStateFunction(static_cast<StateFn>(&Monster_Snake::stateExitGround))) return;
    MonsterKind::onPathEnd();
}

void Monster_Snake::startWallAttack() {
    // A call in any other state is ignored, so a burrow in progress is not restarted.
    if (isStateFunction(static_cast<StateFn>(&Mobile::moveState))) startBurrow();
}

bool Monster_Snake::cellHasWall(const GridPoint& sub) const {
    auto map = mapContainer();
    const MapSubCell* s = map ? map->subCellAtIndex(sub.x, sub.y) : nullptr;
    return s && s->parentCell() && s->parentCell()->hasWall();
}

void Monster_Snake::startBurrow() {
    // Set before the early return: without a direction clip, advanceWrapping returns true at once
    // and the snake goes under on the next tick.
    setStateFunction(&Monster_Snake::stateEnterGround);
    auto* dirs = directions();
    MapCell* c = firstWaypointCell();
    if (!dirs || !c) return;
    if (dirs->action() != "enterground")
        dirs->setActionAndDirection(c->i() - cellI(), c->j() - cellJ(), "enterground");
    if (auto clip = dirs->getAnimClip()) {
        // A cursor left far ahead by an earlier clip is pulled back. With the clip at frame 1, a
        // cursor of 14.2 becomes 1; otherwise the next step would jump over the frames between.
        if (animCursor >= clip->currentFrame() + 1) animCursor = clip->currentFrame();
        clip->stop();
    }
}

bool Monster_Snake::advanceWrapping() {
    auto* dirs = directions();
    auto clip = dirs ? dirs->getAnimClip() : nullptr;
    if (!clip) return true;
    const double before = animCursor;
    animCursor += speedFactor;
    const int f = clip->currentFrame();
    const int total = clip->totalFrames();
    // Whole frames the clip lags behind the cursor. In a 20-frame clip at frame 19, a cursor of
    // 19.5 plus a speed of 1.5 gives 21, so d is 2; the sum passes 20, the cursor wraps to 1 and
    // so does the frame. At speed 0.5 the frame changes every second tick.
    const int d = static_cast<int>(std::floor(animCursor - f));
    if (f + d > total) {
        animCursor -= total;
        clip->gotoAndStop(std::max(1, f + d - total));
    } else if (d > 0) {
        clip->gotoAndStop(f + d);
    }
    // Only a wrap lowers the cursor, so this reports the end of the clip.
    return animCursor < before;
}

void Monster_Snake::stateEnterGround() {
    if (advanceWrapping()) goUnderground();
}

void Monster_Snake::goUnderground() {
    // Counts only the unbroken run of walled waypoints at the front of the path. Three of them
    // give 12 + 12 * 3 = 48 ticks underground.
    int walled = 0;
    while (static_cast<std::size_t>(walled) < pathLength() && cellHasWall(waypoint(walled))) ++walled;
    framesInsideGround = UNDERGROUND_BASE_TICKS + UNDERGROUND_TICKS_PER_WALL * walled;
    if (auto* dirs = directions())
        if (auto clip = dirs->getAnimClip()) clip->stop();
    if (content()) content()->setVisible(false);
    setStateFunction(&Monster_Snake::stateUnderground);
}

void Monster_Snake::stateUnderground() {
    if (--framesInsideGround <= 0) surface();
}

void Monster_Snake::surface() {
    // onTargetReached below may release the sprite, so the object is held until the method
    // returns. The state remains stateUnderground during both loops, which keeps onPathEnd quiet.
    const auto keep = shared_from_this();
    if (content()) content()->setVisible(true);
    auto* dirs = directions();
    if (dirs) dirs->setAction("exitground");
    // Out past the walls: each walled waypoint is entered (snapping) and passed.
    while (!pathEmpty() && !isWaiting() && cellHasWall(waypoint(0))) {
        enterSubCell(waypoint(0).x, waypoint(0).y, true, true);
        if (isWaiting()) break;
        onTargetReached();
    }
    // The next waypoint can be free while the snake still stands in a walled cell, so it goes on
    // until its own cell has no wall. Both loops rely on onTargetReached to move the path forward.
    while (!pathEmpty() && !isWaiting() && cell() && cell()->hasWall()) {
        enterSubCell(waypoint(0).x, waypoint(0).y, true, true);
        if (isWaiting()) break;
        onTargetReached();
    }
    // A snake that died on the way keeps the state its death gave it.
    if (dead) return;
    if (auto clip = dirs ? dirs->getAnimClip() : nullptr) {
        animCursor = clip->currentFrame();
        clip->stop();
    }
    setStateFunction(&Monster_Snake::stateExitGround);
}

void Monster_Snake::stateExitGround() {
    if (!advanceWrapping() || dead) return;
    if (pathEmpty()) {
        // The state must change first, because onPathEnd returns early while stateExitGround is
        // still set.
        setStateFunction(&Mobile::moveState);
        onPathEnd();
    } else {
        startMoving();
    }
}

}  // namespace brast::lvld::sprites::monsters
