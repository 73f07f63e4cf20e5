/*
 * Walks a mobile in straight lines from one target sub-cell centre to the next. setTarget turns
 * sub-cell indexes into a point, and walkStep moves toward that point once per call from
 * moveState. On arrival walkStep calls onTargetReached, where a subclass can set the next target
 * and so let the same step go on. Without such an override the walker drops its target and pauses.
 */
#include "brast/lvld/sprites/monsters/MobileWalker.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"
#include "utils/Rounding.hpp"

#include "tools/GeomTools.hpp"

#include <cmath>

namespace brast::lvld::sprites::monsters {

namespace {
int signOf(double v) {
    return v > 0 ? 1 : v < 0 ? -1 : 0;
}
}  // namespace

void MobileWalker::setTarget(int si, int sj) {
    targetI = si;
    targetJ = sj;
    targetX = utils::Rounding::truncInt((si + 0.5) * AMapContainer::layout().subCellWidth);
    targetY = utils::Rounding::truncInt((sj + 0.5) * AMapContainer::layout().subCellHeight);
    setSubCellAhead(si, sj);
    onTargetSet();
    // Only a walking mobile is turned at once; in another state, turning would replace that
    // state's clip with "walk".
    if (isStateFunction(static_cast<StateFn>(&Mobile::moveState))) updateFacing();
}

void MobileWalker::addTickFields(TickFields& fields) const {
    Mobile::addTickFields(fields);
    fields.add(targetI);
    fields.add(targetY);
}

void MobileWalker::updateFacing() {
    if (!hasTarget() || !content()) return;
    if (!directions()) return;
    // Only the signs count: a target at the same x and a larger y gives (0, 1).
    faceDirection(signOf(targetX - content()->x()), signOf(targetY - content()->y()));
}

void MobileWalker::faceDirection(int dx, int dy) {
    if (auto* clip = directions()) clip->setActionAndDirection(dx, dy, "walk");
}

void MobileWalker::onTargetReached() {
    setTarget(-1, -1);
    pause();
}

bool MobileWalker::subTestBlocked(int si, int sj) const {
    return si == targetI && sj == targetJ;
}

void MobileWalker::moveState() {
    walkStep();
}

void MobileWalker::walkStep() {
    auto& shared = tools::GeomTools::sharedMovePoint;
    tools::GeomTools::stepTowardShared(exactX(), exactY(), targetX - exactX(), targetY - exactY(),
                                       stepLength);
    // An overshoot: the target is reached and the rest of the step goes on toward the next one.
    while (std::isnan(shared.x) && content()) {
        // A NaN x marks an overshoot, with the unused length in y. It is copied first because the
        // point is shared and the calls below may overwrite it. With a step of 5 and the target 3
        // away, 2 is left for the next target.
        const double rest = shared.y;
        moveTo(targetX, targetY);
        onTargetReached();
        // The callback may have removed the sprite or left it without a target, and then the rest
        // of the step is dropped.
        if (!content() || !hasTarget()) return;
        tools::GeomTools::stepTowardShared(exactX(), exactY(), targetX - exactX(), targetY - exactY(), rest);
    }
    if (!content()) return;
    moveTo(shared.x, shared.y);
    if (hasTarget() && std::abs(targetX - exactX()) < ARRIVE_EPSILON &&
        std::abs(targetY - exactY()) < ARRIVE_EPSILON)
        onTargetReached();
    else if (hasTarget() && std::abs(targetX - exactX()) <= stepLength + ARRIVE_EPSILON &&
             std::abs(targetY - exactY()) <= stepLength + ARRIVE_EPSILON)
        stepEventSoon_ = true;  // the waypoint is one step away
}

}  // namespace brast::lvld::sprites::monsters
