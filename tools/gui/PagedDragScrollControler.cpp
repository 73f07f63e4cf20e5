/*
 * Turns the free movement of a drag scroller into rest positions on a page grid. Changes of the
 * scroll limits stretch the range to whole pages and recount them; each frame then runs the base
 * drag step and, once no drag is moving the target, steps towards a snap goal. `snapGoal` and
 * `snapped` carry that state between frames: dragging, heading for a goal, or at rest. The page is
 * reported on arrival, on activation and after goToPage().
 */
#include "tools/gui/PagedDragScrollControler.hpp"

#include <algorithm>
#include <cmath>

#include "utils/Rounding.hpp"

namespace tools::gui {

using platform::Point;
using utils::Rounding;

PagedDragScrollControler::PagedDragScrollControler(std::shared_ptr<platform::DisplayObjectContainer> target_,
                                                   std::shared_ptr<platform::DisplayObject> mask_,
                                                   std::shared_ptr<platform::DisplayObject> bg_,
                                                   std::optional<std::string> listenerGroup_,
                                                   bool activateNow)
    : DragScrollControler(std::move(target_), std::move(mask_), std::move(bg_), std::move(listenerGroup_),
                          false, false) {
    // Called here rather than by the base constructor, where the virtual call would reach only the
    // base version and leave the pages uncounted.
    if (activateNow) activate();
}

void PagedDragScrollControler::activate(bool resetPosition) {
    DragScrollControler::activate(resetPosition);
    computePageCounts();
    reportPage();
}

// Page sizes must be set before this runs: an axis whose page is 2 or less, such as the default 1,
// is centred and locked, and nothing here unlocks it again.
void PagedDragScrollControler::onMinPosChanged() {
    if (!minPos || !maxPos) return;
    const auto axis = [&](double& mn, double& mx, int offset, int page, bool& lock,
                          void (platform::DisplayObject::*set)(double)) {
        if (mn < mx && page > 2) {
            // Extends the lower limit to about the start of the last, partly filled page. With mn
            // = -250, mx = 0, no offset and pages of 100, n = ceil(248.8 / 100) = 3 and edge =
            // -300, so mn becomes round(-298.8) = -299 and computePageCounts() gives 3 as last
            // page.
            const double n = std::ceil((std::fabs(mn - offset - mx) - 1.2) / page);
            const double edge = -n * page + offset + mx;
            if (mn > edge + 1.2) mn = Rounding::round(edge + 1.2);
        } else {
            const double mid = Rounding::round((mn + mx) / 2);
            mn = mx = mid;
            if (target) (target.get()->*set)(mid);
            lock = true;
        }
    };
    axis(minPos->x, maxPos->x, offsetPageX, pageWidth, lockX, &platform::DisplayObject::setX);
    axis(minPos->y, maxPos->y, offsetPageY, pageHeight, lockY, &platform::DisplayObject::setY);
    computePageCounts();
}

void PagedDragScrollControler::computePageCounts() {
    if (!minPos || !maxPos) return;
    // A page size of 0 would divide by zero, so that axis keeps its former count.
    if (pageWidth != 0)
        lastPageX =
            -static_cast<int>(std::floor(Rounding::round(minPos->x - offsetPageX - maxPos->x) / pageWidth));
    if (pageHeight != 0)
        lastPageY =
            -static_cast<int>(std::floor(Rounding::round(minPos->y - offsetPageY - maxPos->y) / pageHeight));
}

void PagedDragScrollControler::onMaxPosChanged() {
    computePageCounts();
}

// `rel` is the distance from page 0, negative towards later pages, and the result is a multiple of
// the page size in the same terms.
double PagedDragScrollControler::snapGoalOnAxis(double rel, double spd, double threshold, int page,
                                                int lastPage) const {
    const double p = page;
    if (std::fabs(spd) < threshold) {
        // Slow release: the nearest page wins. With pages of 100, -140 leaves -40 and goes to
        // -100, while -160 leaves -60 and goes to -200; exactly half, -150, also goes to -200.
        const double rem = std::fmod(rel, p);  // takes the sign of rel
        if ((rel < 0 && rem > -p / 2) || (rel >= 0 && rem > p / 2)) return std::ceil(rel / p) * p;
        return std::floor(rel / p) * p;
    }
    // Positive speed leads to an earlier page. A fling adds its speed to the distance: rel -460 at
    // speed 30 with factor 10 gives ceil(-4.6 + 3) = -1, so -100, and it never passes page 0.
    if (spd > 0) {
        if (flingMode) return std::min(0.0, std::ceil(rel / p + flingFactor * spd / p) * p);
        return std::ceil(rel / p) * p;
    }
    if (flingMode) return std::max(-lastPage * p, std::floor(rel / p + flingFactor * spd / p) * p);
    return std::floor(rel / p) * p;
}

void PagedDragScrollControler::onEnterFrame() {
    if (!target) return;
    // Kept so that onMoveCallBack fires at most once per frame, whether the base step or the snap
    // moved the target.
    const Point before(target->x(), target->y());
    DragScrollControler::onEnterFrame();
    if (!target || !minPos || !maxPos) return;
    if (!movedInDrag && !snapped) {
        // Chosen once per snap, while `speed` still tells the swipe, and kept until reached or
        // until a new drag drops it.
        if (!snapGoal) {
            const double relX = Rounding::round(target->x() - offsetPageX - maxPos->x);
            const double relY = Rounding::round(target->y() - offsetPageY - maxPos->y);
            snapGoal = Point(
                snapGoalOnAxis(relX, speed.x, snapThresholdX, pageWidth, lastPageX) + offsetPageX + maxPos->x,
                snapGoalOnAxis(relY, speed.y, snapThresholdY, pageHeight, lastPageY) + offsetPageY +
                    maxPos->y);
        }
        Point step(snapGoal->x - target->x(), snapGoal->y - target->y());
        const double d = step.length();
        // At snapSpeed 60 a distance of 160 shrinks to 100, then 40, then lands exactly. In fling
        // mode the first step is round(60 + 100 * 0.2) = 80, capped at 60 * 3 = 180.
        if (d > snapSpeed) {
            double len = snapSpeed;
            if (flingMode)
                len = std::min(Rounding::round(snapSpeed + (d - snapSpeed) * 0.2),
                               snapSpeed * flingMaxSpeedFactor);
            step.normalize(len);
            target->setX(target->x() + step.x);
            target->setY(target->y() + step.y);
        } else {
            target->setX(snapGoal->x);
            target->setY(snapGoal->y);
            snapGoal.reset();
            snapped = true;
            // A last page that was cut short can still be shown whole.
            if (target->x() < minPos->x) minPos->x = target->x();
            if (target->y() < minPos->y) minPos->y = target->y();
            speed = Point();
            reportPage();
        }
    } else if (movedInDrag) {
        // Fires only when a drag leaves a resting page; a drag that interrupts a snap finds
        // `snapped` already false.
        if (snapped && onStartScrollCallBack) onStartScrollCallBack();
        snapGoal.reset();
        snapped = false;
    }
    if (onMoveCallBack && target && (target->x() != before.x || target->y() != before.y)) onMoveCallBack();
}

// Jumps without stepping and without clamping, so the caller keeps the page in range;
// onMoveCallBack is called even if the position stays the same.
void PagedDragScrollControler::goToPage(int pageX, int pageY) {
    if (!target) return;
    target->setX(offsetPageX - static_cast<double>(pageWidth) * pageX);
    target->setY(offsetPageY - static_cast<double>(pageHeight) * pageY);
    if (onMoveCallBack) onMoveCallBack();
    reportPage();
}

void PagedDragScrollControler::reportPage() {
    if (!pageCallBack || !target || !target->stage() || !maxPos) return;
    const double relX = Rounding::round(target->x() - offsetPageX - maxPos->x);
    const double relY = Rounding::round(target->y() - offsetPageY - maxPos->y);
    // Rounds to the nearest page: -260 with pages of 100 gives page 3.
    const int px = pageWidth ? -Rounding::roundInt(relX / pageWidth) : 0;
    const int py = pageHeight ? -Rounding::roundInt(relY / pageHeight) : 0;
    pageCallBack(px == 0 ? 0 : px, py == 0 ? 0 : py, lastPageX, lastPageY);
}

void PagedDragScrollControler::destroy() {
    // Cleared before the base teardown so that it cannot call back into the owner.
    onMoveCallBack = nullptr;
    pageCallBack = nullptr;
    onStartScrollCallBack = nullptr;
    DragScrollControler::destroy();
}

}  // namespace tools::gui
