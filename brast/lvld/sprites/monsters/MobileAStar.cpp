/*
 * Gives a mobile a list of sub-cell waypoints and leads it along them, going round mobiles in its
 * way. computePath searches cell by cell and expands the result to sub-cells, while setPath takes
 * a ready list; both aim the walker at the first waypoint. Each arrival advances head_, and the
 * waypoints before it stay in path_ unused. When a move is refused, onNextMoveBlocked searches a
 * small window and splices a detour into the remaining path; a failed search sets lastRerouteFail,
 * which pauses both walking and further searches for REROUTE_DELAY ticks.
 */
#include "brast/lvld/sprites/monsters/MobileAStar.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/MapSubCell.hpp"
#include "utils/Rounding.hpp"

#include "tools/Assert.hpp"
#include "tools/GeomTools.hpp"

#include <algorithm>
#include <cmath>

namespace brast::lvld::sprites::monsters {

std::int32_t MobileAStar::tickCount() const {
    auto* clock = liveLvlD();
    if (!clock) {
        // A mobile without a live battle of its own uses the current one's clock, or 0 if there is
        // none.
        ALvlD* current = ALvlD::getCurrent();
        return current ? current->tickCount() : 0;
    }
    return clock->tickCount();
}

const std::vector<GridPoint>& MobileAStar::computePath(int goalI, int goalJ, bool start) {
    path_ = expandToSubCells(findCellPath(goalI, goalJ));
    head_ = 0;
    if (!pathEmpty()) setTarget(waypoint(0).x, waypoint(0).y);
    if (start) onStartOnMove();
    return path_;
}

// Searches from the start cell, not from where the mobile stands now. The first call also fixes
// wallWeight if it is still -1.
std::vector<GridPoint> MobileAStar::findCellPath(int goalI, int goalJ) {
    if (wallWeight == -1) wallWeight = MapCell::wallPathWeight;
    auto map = mapContainer();
    auto* finders = dynamic_cast<MapContainer*>(map.get());
    if (!finders || !finders->cellFinder) {
        tools::Assert::raise("MobileAStar::findCellPath no cell finder", 1);
        return {};
    }
    const CostGrid& costs = map->getCostMap(wallWeight);
    const PathResult& r = finders->cellFinder->findPath(costs, startCaseX(), startCaseY(), goalI, goalJ,
                                                        SEARCH_BUDGET_MS, true);
    if (!r.done) tools::Assert::raise("MobileAStar::findCellPath search not done for " + occupantName());
    return r.path;
}

std::vector<GridPoint> MobileAStar::expandToSubCells(const std::vector<GridPoint>& cellPath) const {
    std::vector<GridPoint> out;
    out.reserve(cellPath.size() * 3);
    GridPoint from{startCaseX(), startCaseY()};
    for (const GridPoint& to : cellPath) {
        const int dx = std::clamp(to.x - from.x, -1, 1);
        const int dy = std::clamp(to.y - from.y, -1, 1);
        // Walks from centre to centre, leaving out the starting one. From cell (2,5) to (3,5) it
        // adds (8,16), (9,16) and (10,16), where 10 = 3 * 3 + 1. Successive cells must be
        // neighbours, since the clamp allows one cell of travel.
        for (int k = 1; k <= 3; ++k) out.push_back({3 * from.x + 1 + k * dx, 3 * from.y + 1 + k * dy});
        from = to;
    }
    return out;
}

void MobileAStar::setPath(const std::vector<GridPoint>& path, bool start) {
    path_ = path;
    head_ = 0;
    if (!pathEmpty()) setTarget(waypoint(0).x, waypoint(0).y);
    if (start) startMoving();
}

void MobileAStar::startMoving() {
    MobileWalker::startMoving();
    if (!pathEmpty()) updateFacing();
}

void MobileAStar::moveState() {
    if (tickCount() < lastRerouteFail + REROUTE_DELAY) return;
    walkStep();
}

void MobileAStar::prefetchForTick() const {
    MobileWalker::prefetchForTick();
    if (stepEventSoon_ && head_ + 1 < path_.size()) __builtin_prefetch(&path_[head_ + 1]);
}

void MobileAStar::addTickFields(TickFields& fields) const {
    MobileWalker::addTickFields(fields);
    fields.add(lastRerouteFail);
}

void MobileAStar::onTargetReached() {
    if (!pathEmpty()) ++head_;
    if (!pathEmpty()) {
        setTarget(waypoint(0).x, waypoint(0).y);
        return;
    }
    MobileWalker::onTargetReached();
    onPathEnd();
}

void MobileAStar::onNextMoveBlocked() {
    // 1.
    const std::int32_t now = tickCount();
    if (now < lastRerouteFail + REROUTE_DELAY) return;
    auto map = mapContainer();
    const std::size_t n = pathLength();
    auto* finders = dynamic_cast<MapContainer*>(map.get());
    if (!finders || n == 0 || !finders->windowFinder) return;
    // The move that was refused: a plain step, or the move onto a reached waypoint.
    const bool plainStep = !std::isnan(tools::GeomTools::sharedMovePoint.x);
    // 2. The re-join waypoint.
    std::size_t k = 5;
    std::size_t idx = std::min(k, n - 1);
    auto costAt = [&](std::size_t i) {
        const MapSubCell* s = map->subCellAtIndex(waypoint(i).x, waypoint(i).y);
        return s ? s->pathCost() : MapCell::COST_BLOCKED;
    };
    // Looks farther along the path while the candidate is blocked: with 20 waypoints left it tries
    // index 5, then 6, then 7. With 4 left only the last, index 3, is tried.
    while (costAt(idx) < 0 && k < n - 1) {
        ++k;
        idx = std::min(k, n - 1);
    }
    // 3.
    if (costAt(idx) < 0) {
        lastRerouteFail = now;
        return;
    }
    const GridPoint rejoin = waypoint(idx);
    // 4. The window around the middle of the mobile and the re-join waypoint.
    GridPoint origin{utils::Rounding::roundInt((rejoin.x + subI()) / 2.0),
                     utils::Rounding::roundInt((rejoin.y + subJ()) / 2.0)};
    // origin is the midpoint before this call; afterwards it is what gets subtracted from map
    // indices to give window indices.
    map->windowOrigin(origin);
    // 5. and 6.
    const int weight = wallWeight == -1 ? MapCell::wallPathWeight : wallWeight;
    const CostGrid& costs = map->getWindowCostMap(weight, origin.x, origin.y);
    const PathResult& r =
        finders->windowFinder->findPath(costs, subI() - origin.x, subJ() - origin.y, rejoin.x - origin.x,
                                        rejoin.y - origin.y, SEARCH_BUDGET_MS, true);
    if (!r.done) tools::Assert::raise("MobileAStar::onNextMoveBlocked search not done for " + occupantName());
    // 7.
    if (r.path.empty() || r.path.back().x + origin.x != rejoin.x || r.path.back().y + origin.y != rejoin.y) {
        lastRerouteFail = now;
        return;
    }
    // 8. The detour replaces the waypoints up to the re-join one.
    std::vector<GridPoint> detour;
    detour.reserve(r.path.size());
    for (const GridPoint& p : r.path) {
        if (p.x + origin.x == subI() && p.y + origin.y == subJ()) continue;  // the mobile's own sub-cell
        detour.push_back({p.x + origin.x, p.y + origin.y});
    }
    if (detour.empty()) {
        lastRerouteFail = now;
        return;
    }
    const auto first = path_.begin() + static_cast<std::ptrdiff_t>(head_);
    // Removes the re-join waypoint too, since the detour ends with it. With head_ = 4 and idx = 5,
    // entries 4 to 9 go.
    path_.erase(first, first + static_cast<std::ptrdiff_t>(idx + 1));
    path_.insert(path_.begin() + static_cast<std::ptrdiff_t>(head_), detour.begin(), detour.end());
    // 9.
    if (waypoint(0).x == targetI && waypoint(0).y == targetJ) {
        tools::Assert::raise("MobileAstar::onNextMoveBlocked unexpected ");
        return;
    }
    setTarget(waypoint(0).x, waypoint(0).y);
    // Tries a refused plain step again in the same tick, toward the new target. lastRerouteFail
    // was not touched on this route, so the pause does not hold it back.
    if (plainStep && isStateFunction(static_cast<StateFn>(&Mobile::moveState))) moveState();
}

}  // namespace brast::lvld::sprites::monsters
