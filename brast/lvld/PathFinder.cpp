/*
 * Searches a cost grid for a path, optionally straightens it, and answers line of sight, nearest
 * passable cell and region questions on grids of the same size. findPath settles start and goal,
 * expands cells from the open list and gives the end cell to buildPath, which follows the parents
 * back to the start. When the time budget runs out the open list and node data stay in place, so a
 * later call without forceRestart continues the search. Results and work buffers are members that
 * later calls overwrite, so a caller must copy what it wants to keep.
 */
#include "brast/lvld/PathFinder.hpp"

#include "brast/lvld/RasterShapes.hpp"
#include "utils/Rounding.hpp"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <stdexcept>

namespace brast::lvld {

namespace {

// A steady clock does not jump when the system time is changed, so a search budget measured with
// it stays correct.
std::int64_t steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

PathFinder::PathFinder(int width, int height, bool smooth) : smoothPath(smooth), clock_(&steadyMs) {
    // Not virtual here: the subclasses size their own grids in their constructors.
    PathFinder::setSize(width, height);
}

void PathFinder::setClock(MsClock clock) {
    // An empty function brings back the steady clock, so clock_ can be called without a test.
    clock_ = clock ? std::move(clock) : MsClock(&steadyMs);
}

void PathFinder::setClock(const platform::Clock& clock) {
    // Only the address is kept, so the clock must live as long as this finder uses it.
    clock_ = [c = &clock] { return static_cast<std::int64_t>(c->nowMs()); };
}

GridPoint PathFinder::clampToGrid(int x, int y) const {
    return {std::clamp(x, 0, std::max(width_ - 1, 0)), std::clamp(y, 0, std::max(height_ - 1, 0))};
}

void PathFinder::setSize(int width, int height) {
    // At least one cell is kept, so the clamps to width_ - 1 and height_ - 1 have a valid range
    // even for a size of zero.
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    const std::size_t n = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    nodes_.assign(n, Node{});
    state_.assign(n, 0);
    heap_.clear();
    heap_.shrink_to_fit();
    // Each cell enters the open list once and again at most once per neighbour that improves it.
    heap_.reserve(8 * n + 16);
    ringQueue_.clear();
    ringQueue_.reserve(n);
    ringResult_.clear();
    ringResult_.reserve(n);
    goalSet_.clear();
    goalSet_.reserve(n);
    hasGoalSet_ = false;
    ringQueued_.assign(n, 0);
    fillStack_.clear();
    fillStack_.reserve(n);
    lineBuf_.reserve(static_cast<std::size_t>(width_ + height_ + 2));
    turnsBuf_.reserve(n);
    cornerBuf_.reserve(n);
    result_.path.clear();
    result_.path.reserve(n + static_cast<std::size_t>(width_ + height_));
    searchStart_ = 0;
    lastExpanded_ = 0;
    seqCounter_ = 0;
    // The flags are all 0 and the generation starts at 1, so no cell counts as visited yet.
    gen_ = 1;
    resetH_ = false;
    // The kept map pointer may belong to the old size; findPath sets it again before buildPath
    // reads it.
    searchMap_ = nullptr;
}

std::string PathFinder::cellKey(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

void PathFinder::checkSize(const CostGrid& map, const char* where) const {
    if (map.columns() != width_ || map.rows() != height_) {
        throw std::invalid_argument(std::string(where) + " map of " + std::to_string(map.columns()) + "x" +
                                    std::to_string(map.rows()) + " for a finder of " +
                                    std::to_string(width_) + "x" + std::to_string(height_));
    }
}

GridRect PathFinder::clampRect(const std::optional<GridRect>& rect) const {
    // Without a rectangle the whole grid is taken. The corners are clamped but not swapped, so a
    // reversed rectangle stays reversed and visibilityMap makes an empty or shrunken grid of it.
    GridRect r = rect.value_or(GridRect{0, 0, width_ - 1, height_ - 1});
    r.x0 = std::clamp(r.x0, 0, width_ - 1);
    r.x1 = std::clamp(r.x1, 0, width_ - 1);
    r.y0 = std::clamp(r.y0, 0, height_ - 1);
    r.y1 = std::clamp(r.y1, 0, height_ - 1);
    return r;
}

// ---- search ----------------------------------------------------------------------------------

void PathFinder::resetSearch(GridPoint start) {
    resetSearchWith(start, nearestIfUnreachable);
}

void PathFinder::resetSearchWith(GridPoint start, bool resetH) {
    // A new generation voids every flag at once; after a wrap-around the grid is cleared for real.
    if (++gen_ >= (1u << 30)) {
        // The generation is stored above two flag bits in a 32-bit word, which leaves 30 bits for
        // it. Without the clearing, flags of a much older search could pass as current once the
        // numbers start again.
        std::fill(state_.begin(), state_.end(), 0u);
        gen_ = 1;
    }
    resetH_ = resetH;
    heap_.clear();
    seqCounter_ = 0;
    const int s = index(start.x, start.y);
    touch(s);
    Node& n = nodes_[static_cast<std::size_t>(s)];
    n.g = 0;
    n.f = 0;
    // The start is its own parent, which marks the end of the chain that buildPath follows.
    n.parent = s;
    setFlags(s, OPEN);
    searchStart_ = s;
    lastExpanded_ = s;
    openPush(s, 0);
}

bool PathFinder::prepareSearch(const CostGrid& map, GridPoint& start, GridPoint& goal, bool forceRestart,
                               const CostGrid* goalMap, bool resetH) {
    // A cost of 0 or less means impassable. A blocked start ends the search unless
    // allowBlockedStart is set; then it moves to the nearest passable cell, or stays where it is
    // with keepBlockedStart.
    if (map[start.x][start.y] <= 0) {
        if (!allowBlockedStart) {
            return false;
        }
        if (!keepBlockedStart) {
            const RingCell first = nearestPassable(map, start.x, start.y).front();
            start = {first.x, first.y};
        }
    }
    if (forceRestart) {
        // The restart comes after the start may have moved, because the search must be seeded with
        // the final start cell.
        resetSearchWith(start, resetH);
    }
    if (goalMap != nullptr && (*goalMap)[goal.x][goal.y] <= 0) {
        // The set of substitute goals is worked out once and reused while a search is resumed. It
        // is copied because the ring returned by nearestPassable is a buffer that the next call
        // overwrites.
        if (forceRestart || !hasGoalSet_) {
            const std::vector<RingCell>& ring = nearestPassable(*goalMap, goal.x, goal.y);
            goalSet_.assign(ring.begin(), ring.end());
            hasGoalSet_ = true;
        }
        // With a goal map the heuristic also aims at the first substitute cell. In the branch
        // below the goal stays on the blocked cell, and the search ends on whichever cell of the
        // set is popped first.
        goal = {goalSet_.front().x, goalSet_.front().y};
    } else if (map[goal.x][goal.y] <= 0) {
        if (forceRestart || !hasGoalSet_) {
            const std::vector<RingCell>& ring = nearestPassable(map, goal.x, goal.y);
            goalSet_.assign(ring.begin(), ring.end());
            hasGoalSet_ = true;
        }
    } else {
        hasGoalSet_ = false;
    }
    return true;
}

bool PathFinder::isGoal(int cell, int goalCell) const {
    if (!hasGoalSet_) {
        return cell == goalCell;
    }
    for (const RingCell& c : goalSet_) {
        if (index(c.x, c.y) == cell) {
            return true;
        }
    }
    return false;
}

int PathFinder::fallbackCell() const {
    int best = lastExpanded_;
    // Cells are numbered column by column, index = x * height_ + y. With a height of 10, cell 37
    // is x 3, y 7.
    int bestH = hAt(best / height_, best % height_);
    int bestG = nodes_[static_cast<std::size_t>(best)].g;
    // A negative h means no estimate is known for the cell, so the largest values let any cell
    // with an estimate replace it.
    if (bestH < 0) {
        bestH = INT_MAX;
        bestG = INT_MAX;
    }
    const int n = width_ * height_;
    for (int c = 0; c < n; ++c) {
        const Node& node = nodes_[static_cast<std::size_t>(c)];
        // With resetH_ set, cells not touched in this generation are passed over, as their values
        // come from an earlier search.
        if (node.h < 0 || (resetH_ && !current(c))) {
            continue;
        }
        // The lowest estimate to the goal wins, and among equals the cheapest way there.
        if (node.h < bestH || (node.h == bestH && node.g < bestG)) {
            best = c;
            bestH = node.h;
            bestG = node.g;
        }
    }
    return best;
}

const PathResult& PathFinder::noPath() {
    result_.done = true;
    result_.found = false;
    result_.path.clear();
    return result_;
}

const PathResult& PathFinder::findPath(const CostGrid& map, int x0, int y0, int x1, int y1, int budgetMs,
                                       bool forceRestart, std::string_view /*label*/, int maxH,
                                       const GridPoint* awayFrom, const CostGrid* goalMap) {
    checkSize(map, "PathFinder::findPath");
    if (goalMap != nullptr) {
        checkSize(*goalMap, "PathFinder::findPath");
    }
    const std::int64_t began = clock_();
    GridPoint start = clampToGrid(x0, y0);
    GridPoint goal = clampToGrid(x1, y1);
    // Smoothing reads the map through this pointer, so it is set before any path is built.
    searchMap_ = &map;
    if (!prepareSearch(map, start, goal, forceRestart, goalMap, nearestIfUnreachable)) {
        return noPath();
    }
    const int goalCell = index(goal.x, goal.y);
    const bool away = awayFrom != nullptr;
    // A search away from a point ignores maxH; so does a maxH of 0 or less.
    const bool bounded = !away && maxH > 0;
    // The goal's distance from awayFrom is the distance to reach: the search ends at the first
    // expanded cell at least that far from it.
    const int d0 = away ? heuristic(awayFrom->x, awayFrom->y, goal.x, goal.y) : 0;
    int expanded = 0;
    const int* cost = map.data();

    for (;;) {
        if (bounded) {
            // The next cell is only peeked at. If its estimate is above maxH, the search gives up
            // with no path.
            const int top = openPeek();
            if (top >= 0 && nodes_[static_cast<std::size_t>(top)].h > maxH) {
                return noPath();
            }
        }
        // The budget is tested only after one expansion, so each call makes progress even with a
        // budget of 0. The test comes before the pop, so no open cell is lost when the search is
        // resumed. The path then leads to the last expanded cell and is marked as not done.
        if (expanded > 0 && clock_() - began > budgetMs) {
            return buildPath(pointOf(lastExpanded_), false);
        }
        const int cell = openPop();
        if (cell < 0) {
            break;
        }
        if (isGoal(cell, goalCell)) {
            return buildPath(pointOf(cell), true);
        }
        setFlags(cell, CLOSED);
        const Node& node = nodes_[static_cast<std::size_t>(cell)];
        lastExpanded_ = cell;
        ++expanded;

        const GridPoint p = pointOf(cell);
        const int g = node.g;
        for (int ox = -1; ox <= 1; ++ox) {
            const int nx = p.x + ox;
            if (nx < 0 || nx >= width_) {
                continue;
            }
            for (int oy = -1; oy <= 1; ++oy) {
                if (ox == 0 && oy == 0) {
                    continue;
                }
                const int ny = p.y + oy;
                if (ny < 0 || ny >= height_) {
                    continue;
                }
                // The same index is used on the map's raw data, which relies on the grid storing
                // its values column by column too.
                const int ncell = index(nx, ny);
                std::uint32_t& st = touch(ncell);
                // A closed cell is not opened again, even if a cheaper way to it turns up later.
                if ((st & CLOSED) != 0) {
                    continue;
                }
                Node& m = nodes_[static_cast<std::size_t>(ncell)];
                const int c = cost[ncell];
                if (c <= 0) {
                    continue;
                }
                const bool diagonal = ox != 0 && oy != 0;
                if (diagonal && !allowDiagonal) {
                    continue;
                }
                // A diagonal step is refused only when both cells beside it are blocked; one open
                // side is enough.
                if (diagonal && !allowCornerCut && cost[index(p.x, ny)] <= 0 && cost[index(nx, p.y)] <= 0) {
                    continue;
                }
                // The cost paid is that of the cell being entered. A diagonal is rounded to three
                // decimals to drop floating-point noise: g 10, c 5 and a diagonalCost of 1.5 give
                // 17.5.
                const double candidate =
                    diagonal ? utils::Rounding::round(1000.0 * (static_cast<double>(g) +
                                                                static_cast<double>(c) * diagonalCost)) /
                                   1000.0
                             : static_cast<double>(g + c);
                if ((st & OPEN) == 0 || static_cast<double>(m.g) > candidate) {
                    m.h = heuristic(nx, ny, goal.x, goal.y);
                    // g is stored truncated while the comparison above uses the full candidate.
                    // With 17 stored, another candidate of 17.5 is no improvement, but 16.5 is.
                    m.g = utils::Rounding::truncInt(candidate);
                    m.f = utils::Rounding::truncInt(
                        utils::Rounding::round(1000.0 * (candidate + static_cast<double>(m.h))) / 1000.0);
                    m.parent = cell;
                    st = (gen_ << 2) | OPEN;
                    // An improved cell is pushed once more instead of being moved inside the heap,
                    // which is why the heap is reserved for several entries per cell.
                    openPush(ncell, m.f);
                }
            }
        }
        // Tested after the neighbours have been opened, and on the expanded cell itself, so the
        // start can already satisfy it.
        if (away && heuristic(awayFrom->x, awayFrom->y, p.x, p.y) >= d0) {
            return buildPath(p, true);
        }
    }
    if (nearestIfUnreachable) {
        // This path counts as done and found although the goal was not reached. A caller that
        // needs to know must compare the last cell with its goal.
        return buildPath(pointOf(fallbackCell()), true);
    }
    return noPath();
}

// ---- paths and smoothing ---------------------------------------------------------------------

const PathResult& PathFinder::buildPath(GridPoint endPoint, bool done) {
    std::vector<GridPoint>& path = result_.path;
    path.clear();
    const int end = index(endPoint.x, endPoint.y);
    // The path is collected from the end backwards and reversed at the bottom. The walk leaves the
    // start cell out, unless start and end are the same cell, which gives a path of one.
    path.push_back(endPoint);
    if (end != searchStart_) {
        int p = nodes_[static_cast<std::size_t>(end)].parent;
        // The guard limits the walk to the number of cells, so a broken parent chain cannot loop
        // forever.
        int guard = width_ * height_;
        while (p != searchStart_ && guard-- > 0) {
            path.push_back(pointOf(p));
            const int pp = nodes_[static_cast<std::size_t>(p)].parent;
            if (pp == p) {
                break;
            }
            p = pp;
        }
    }
    // An unfinished path is not smoothed, since its end is only where the budget ran out.
    if (smoothPath && done && searchMap_ != nullptr) {
        const GridPoint s = pointOf(searchStart_);
        // The line is drawn from end to start, the same order as the collected path, so the one
        // reversal below suits both. If it is clear it replaces the whole path; otherwise the path
        // is shortened piece by piece.
        RasterShapes::lineInto(endPoint.x, endPoint.y, s.x, s.y, lineBuf_);
        if (smoothingLineClear(lineBuf_)) {
            if (keepTurnsOnly) {
                path.clear();
                path.push_back(lineBuf_.front());
                if (lineBuf_.size() > 1) {
                    path.push_back(lineBuf_.back());
                }
            } else {
                path.assign(lineBuf_.begin(), lineBuf_.end());
            }
        } else if (path.size() > 1) {
            if (keepTurnsOnly) {
                smoothTurns(path);
            } else {
                smoothSimple(path);
            }
        }
    }
    std::reverse(path.begin(), path.end());
    result_.done = done;
    result_.found = true;
    tracePath(path);
    return result_;
}

bool PathFinder::smoothingLineClear(const std::vector<GridPoint>& points) const {
    const CostGrid& map = *searchMap_;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const GridPoint& pt = points[k];
        // The start is exempt because keepBlockedStart allows a search to begin on a blocked cell.
        if (index(pt.x, pt.y) != searchStart_ && map[pt.x][pt.y] <= 0) {
            return false;
        }
        // The same corner rule as in findPath, so smoothing cannot bring in a diagonal that the
        // search would have refused.
        if (!allowCornerCut && k > 0) {
            const GridPoint& prev = points[k - 1];
            if (pt.x != prev.x && pt.y != prev.y && map[pt.x][prev.y] <= 0 && map[prev.x][pt.y] <= 0) {
                return false;
            }
        }
    }
    return true;
}

int PathFinder::directionCode(GridPoint a, GridPoint b) {
    // For steps of at most one cell each direction gets its own number: from (3, 2) to (2, 2)
    // gives 1, from (3, 3) to (2, 2) gives 101.
    return (a.x - b.x) + 100 * (a.y - b.y);
}

void PathFinder::turningPoints(const std::vector<GridPoint>& path, std::vector<int>& out) const {
    out.clear();
    // The first and last index are listed along with the real turns. For (0,0), (1,0), (2,0),
    // (3,1) the direction changes at index 2, so the list is 0, 2, 3.
    out.push_back(0);
    const int n = static_cast<int>(path.size());
    for (int k = 1; k <= n - 2; ++k) {
        if (directionCode(path[static_cast<std::size_t>(k)], path[static_cast<std::size_t>(k + 1)]) !=
            directionCode(path[static_cast<std::size_t>(k - 1)], path[static_cast<std::size_t>(k)])) {
            out.push_back(k);
        }
    }
    out.push_back(n - 1);
}

int PathFinder::turnPosition(const std::vector<int>& turns, int pathIndex) const {
    for (std::size_t k = 0; k < turns.size(); ++k) {
        if (turns[k] == pathIndex) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

PathFinder::Shortcut PathFinder::tryShortcut(std::vector<GridPoint>& path, const std::vector<int>& turns,
                                             std::size_t i, int s, int a, int b, int& p, int& q) {
    if (i + static_cast<std::size_t>(s) >= turns.size()) {
        return Shortcut::NotApplied;
    }
    // The shortcut runs from a cells after turn i to b cells before turn i + s. Both ends must be
    // turns themselves, with at least one more turn between them, or there is nothing to
    // straighten.
    p = turns[i] + a;
    q = turns[i + static_cast<std::size_t>(s)] - b;
    if (q - p <= 1) {
        return Shortcut::NotApplied;
    }
    const int pp = turnPosition(turns, p);
    const int pq = turnPosition(turns, q);
    if (pp < 0 || pq < 0 || pq - pp <= 1) {
        return Shortcut::NotApplied;
    }
    const GridPoint from = path[static_cast<std::size_t>(p)];
    const GridPoint to = path[static_cast<std::size_t>(q)];
    RasterShapes::lineInto(from.x, from.y, to.x, to.y, lineBuf_);
    // The line must have as many cells as the stretch it replaces. That keeps the path length, and
    // so the indices held in turns, valid: from p 2 to q 6 it needs 5 cells, of which the 3 inner
    // ones are written.
    if (static_cast<int>(lineBuf_.size()) != q - p + 1 || !smoothingLineClear(lineBuf_)) {
        return Shortcut::NotApplied;
    }
    for (int k = 1; k < q - p; ++k) {
        path[static_cast<std::size_t>(p + k)] = lineBuf_[static_cast<std::size_t>(k)];
    }
    return Shortcut::Applied;
}

void PathFinder::smoothSimple(std::vector<GridPoint>& path) {
    turningPoints(path, turnsBuf_);
    static constexpr int tries[6][3] = {{4, 0, 0}, {4, 1, 1}, {3, 0, 0}, {3, 1, 1}, {2, 0, 0}, {2, 1, 1}};
    std::size_t i = 0;
    // The widest span is tried first, four turns, then three, then two. After a success the scan
    // goes on behind the replaced stretch. The turns are not recomputed, so they remain those of
    // the path as first found.
    while (i + 2 < turnsBuf_.size()) {
        bool applied = false;
        for (const auto& t : tries) {
            int p = 0;
            int q = 0;
            if (tryShortcut(path, turnsBuf_, i, t[0], t[1], t[2], p, q) == Shortcut::Applied) {
                i += static_cast<std::size_t>(t[0]);
                applied = true;
                break;
            }
        }
        if (!applied) {
            ++i;
        }
    }
}

void PathFinder::smoothTurns(std::vector<GridPoint>& path) {
    turningPoints(path, turnsBuf_);
    // One mark per path cell tells whether it is kept as a corner. Shortcuts clear marks, and the
    // cells are removed only at the end so that indices stay valid meanwhile.
    cornerBuf_.assign(path.size(), 0);
    for (int t : turnsBuf_) {
        cornerBuf_[static_cast<std::size_t>(t)] = 1;
    }
    // {s, a, b, only while retrying}
    static constexpr int tries[9][4] = {{4, 0, 0, 0}, {4, 1, 0, 1}, {4, 1, 1, 0}, {3, 0, 0, 0}, {3, 1, 0, 1},
                                        {3, 1, 1, 0}, {2, 0, 0, 0}, {2, 1, 0, 1}, {2, 1, 1, 0}};
    bool retry = true;
    std::size_t i = 0;
    while (i + 2 < turnsBuf_.size()) {
        bool success = false;
        for (const auto& t : tries) {
            // The uneven tries, which skip a cell only at the front, are used at the beginning and
            // after a step back, until a turn brings no success.
            if (t[3] != 0 && !retry) {
                continue;
            }
            int p = 0;
            int q = 0;
            if (tryShortcut(path, turnsBuf_, i, t[0], t[1], t[2], p, q) != Shortcut::Applied) {
                continue;
            }
            int cleared = 0;
            // Only marks strictly between p and q are cleared, so the first and last cell of the
            // path survive.
            for (int k = p + 1; k < q; ++k) {
                if (cornerBuf_[static_cast<std::size_t>(k)] != 0) {
                    cornerBuf_[static_cast<std::size_t>(k)] = 0;
                    ++cleared;
                }
            }
            // If no corner disappears, the try does not count and the next one is made.
            if (cleared == 0) {
                continue;
            }
            success = true;
            i += static_cast<std::size_t>(t[0]);
            // With b at 1, q is the turn just before turn i + s. Stepping back by one lets the
            // next shortcut begin at q; since a span covers at least two turns, i still moves
            // forward.
            if (t[2] > 0 && cornerBuf_[static_cast<std::size_t>(q)] != 0) {
                --i;
                retry = true;
            }
            break;
        }
        if (!success) {
            ++i;
            retry = false;
        }
    }
    // The kept corners are packed to the front in place: marks 1, 0, 0, 1, 1 leave cells 0, 3 and
    // 4.
    std::size_t w = 0;
    for (std::size_t k = 0; k < path.size(); ++k) {
        if (cornerBuf_[k] != 0) {
            path[w++] = path[k];
        }
    }
    path.resize(w);
}

// ---- grid services ---------------------------------------------------------------------------

bool PathFinder::lineClear(const std::vector<GridPoint>& points, const CostGrid& map) const {
    for (const GridPoint& pt : points) {
        // Only a value of exactly 0 blocks the line here. The points are not checked against the
        // grid, so they must lie inside it.
        if (map[pt.x][pt.y] == 0) {
            return false;
        }
    }
    return true;
}

bool PathFinder::lineClearNoCornerCut(const std::vector<GridPoint>& points, const CostGrid& map) const {
    for (std::size_t k = 0; k < points.size(); ++k) {
        const GridPoint& pt = points[k];
        if (map[pt.x][pt.y] == 0) {
            return false;
        }
        if (k > 0) {
            const GridPoint& prev = points[k - 1];
            if (pt.x != prev.x && pt.y != prev.y && map[pt.x][prev.y] == 0 && map[prev.x][pt.y] == 0) {
                return false;
            }
        }
    }
    return true;
}

const CostGrid& PathFinder::visibilityMap(const CostGrid& map, int x, int y,
                                          const std::optional<GridRect>& rect) {
    checkSize(map, "PathFinder::visibilityMap");
    const GridRect r = clampRect(rect);
    // The result has the size of the rectangle and is indexed from its corner: with x0 at 3,
    // column 0 stands for map column 3.
    visResult_.resize(std::max(r.x1 - r.x0 + 1, 0), std::max(r.y1 - r.y0 + 1, 0), 0);
    for (int dx = 0; dx < visResult_.columns(); ++dx) {
        for (int dy = 0; dy < visResult_.rows(); ++dy) {
            RasterShapes::lineInto(x, y, r.x0 + dx, r.y0 + dy, lineBuf_);
            const bool clear =
                allowCornerCut ? lineClear(lineBuf_, map) : lineClearNoCornerCut(lineBuf_, map);
            visResult_[dx][dy] = clear ? 1 : 0;
        }
    }
    return visResult_;
}

VisibilityArea PathFinder::visibilityAround(const CostGrid& map, int x, int y, int r) {
    // The square is cut at the grid's edges: x 1 with r 2 covers columns 0 to 3 on a grid wide
    // enough.
    const GridPoint a = clampToGrid(x - r, y - r);
    const GridPoint b = clampToGrid(x + r, y + r);
    const GridRect rect{a.x, a.y, b.x, b.y};
    const CostGrid& vis = visibilityMap(map, x, y, rect);
    // The area points at the shared visibility grid, so the next visibility call changes it. The
    // rectangle is returned with it to turn its indices back into map cells.
    return {&vis, rect};
}

bool PathFinder::revalidatePath(const CostGrid& map, PathResult& result, GridPoint& startOut, int budgetMs) {
    checkSize(map, "PathFinder::revalidatePath");
    // Only a finished, non-empty path is checked again; an unfinished one is left to its own
    // search.
    if (!result.done || !result.hasPath() || result.path.empty()) {
        return false;
    }
    bool broken = false;
    for (const GridPoint& c : result.path) {
        if (map[c.x][c.y] == 0) {
            broken = true;
            break;
        }
    }
    if (!broken) {
        return false;
    }
    // Both ends are copied before the search, because result may be this finder's own result,
    // whose path findPath clears.
    const GridPoint first = result.path.front();
    const GridPoint last = result.path.back();
    const PathResult& fresh = findPath(map, first.x, first.y, last.x, last.y, budgetMs, true);
    startOut = first;
    if (&fresh != &result) {
        result.done = fresh.done;
        result.found = fresh.found;
        result.path.assign(fresh.path.begin(), fresh.path.end());
    }
    // True means that a new search was made, not that it found a path; result tells that. startOut
    // is written only in this case.
    return true;
}

const std::vector<RingCell>& PathFinder::nearestPassable(const CostGrid& map, int x, int y,
                                                         std::string_view) {
    checkSize(map, "PathFinder::nearestPassable");
    static constexpr int order[8][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    if (!isInside(x, y)) {
        const GridPoint c = clampToGrid(x, y);
        x = c.x;
        y = c.y;
    }
    // Cells are marked when they are queued, so each enters the queue at most once.
    std::fill(ringQueued_.begin(), ringQueued_.end(), std::uint8_t{0});
    ringQueue_.clear();
    ringResult_.clear();
    const int origin = index(x, y);
    ringQueue_.push_back(origin);
    ringQueued_[static_cast<std::size_t>(origin)] = 1;
    for (std::size_t head = 0; head < ringQueue_.size(); ++head) {
        const GridPoint c = pointOf(ringQueue_[head]);
        const int v = map[c.x][c.y];
        if (!ringResult_.empty() || v > 0) {
            const int d = heuristic(c.x, c.y, x, y);
            // The first passable cell sets the distance. Others no farther away are collected too,
            // and the first cell beyond that distance ends the search.
            if (!ringResult_.empty() && d > ringResult_.front().h) {
                ringVisited_ = head + 1;
                return ringResult_;
            }
            if (v > 0) {
                ringResult_.push_back({c.x, c.y, d});
            }
        }
        // Neighbours are queued whatever their cost, so the search also passes through blocked
        // cells to reach open ground.
        for (const auto& o : order) {
            const int nx = c.x + o[0];
            const int ny = c.y + o[1];
            if (!isInside(nx, ny)) {
                continue;
            }
            const int n = index(nx, ny);
            if (ringQueued_[static_cast<std::size_t>(n)] == 0) {
                ringQueued_[static_cast<std::size_t>(n)] = 1;
                ringQueue_.push_back(n);
            }
        }
    }
    ringVisited_ = ringQueue_.size();
    if (ringResult_.empty()) {
        // With no passable cell at all, the origin itself is returned. The list is therefore never
        // empty, and prepareSearch can take its front without a test.
        ringResult_.push_back({x, y, 0});
    }
    return ringResult_;
}

int PathFinder::floodRegions(const CostGrid& map, CostGrid& marks, std::vector<int>& work) const {
    int region = 0;
    for (int x = 0; x < width_; ++x) {
        for (int y = 0; y < height_; ++y) {
            // A mark of -1 means not yet visited. Blocked cells keep it, while regions are
            // numbered from 1 in column order.
            if (marks[x][y] != -1 || map[x][y] <= 0) {
                continue;
            }
            ++region;
            marks[x][y] = region;
            work.clear();
            work.push_back(index(x, y));
            for (std::size_t head = 0; head < work.size(); ++head) {
                const GridPoint c = pointOf(work[head]);
                for (int ox = -1; ox <= 1; ++ox) {
                    for (int oy = -1; oy <= 1; ++oy) {
                        // Without corner cutting, four neighbours are enough: a permitted diagonal
                        // has an open cell beside it, which already joins both ends by straight
                        // steps.
                        if ((ox == 0 && oy == 0) || (!allowCornerCut && ox != 0 && oy != 0)) {
                            continue;
                        }
                        const int nx = c.x + ox;
                        const int ny = c.y + oy;
                        if (isInside(nx, ny) && marks[nx][ny] == -1 && map[nx][ny] > 0) {
                            // Marking on entry to the list keeps a cell from being added again by
                            // another neighbour.
                            marks[nx][ny] = region;
                            work.push_back(index(nx, ny));
                        }
                    }
                }
            }
        }
    }
    return region;
}

const CostGrid& PathFinder::labelRegions(const CostGrid& map, std::string_view) {
    checkSize(map, "PathFinder::labelRegions");
    // The labels begin at -1 because floodRegions fills only cells holding that value. The
    // returned grid is reused by the next call.
    labels_.resize(width_, height_, -1);
    floodRegions(map, labels_, fillStack_);
    return labels_;
}

}  // namespace brast::lvld
