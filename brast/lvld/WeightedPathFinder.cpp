/*
 * Runs a best-first search over a cost grid on the node state inherited from AreaPathFinder. After
 * the search is prepared, the loop pops a cell, stops if it is a goal, otherwise closes it and
 * offers its neighbours a cost through it. Improved neighbours are pushed with f, the cost so far
 * plus the estimate to the goal. When no open cell is left, the path leads to a fallback cell
 * instead.
 */
#include "brast/lvld/WeightedPathFinder.hpp"

namespace brast::lvld {

WeightedPathFinder::WeightedPathFinder(int width, int height, bool smooth)
    : AreaPathFinder(width, height, smooth) {}

const PathResult& WeightedPathFinder::findPath(const CostGrid& map, int x0, int y0, int x1, int y1,
                                               int /*budgetMs*/, bool forceRestart,
                                               std::string_view /*label*/, int /*maxH*/,
                                               const GridPoint* /*awayFrom*/, const CostGrid* /*goalMap*/) {
    checkSize(map, "WeightedPathFinder::findPath");
    GridPoint start = clampToGrid(x0, y0);
    GridPoint goal = clampToGrid(x1, y1);
    searchMap_ = &map;
    const int* cost = map.data();

    // No goal map here; a forced restart clears h so that only the cells reached by this search take
    // part in the fallback.
    if (!prepareSearch(map, start, goal, forceRestart, nullptr, true)) {
        return noPath();
    }

    const int goalCell = index(goal.x, goal.y);
    const int w = width_;
    const int h = height_;
    const double diag = diagonalCost;
    const bool octile = allowDiagonal;
    const double weight = static_cast<double>(heuristicWeight);
    const int gx = goal.x;
    const int gy = goal.y;
    // heuristic() with the settings held in locals.
    auto estimate = [&](int x, int y) {
        // With dx 5 and dy 2 the octile estimate is 2 * diag + 3, the other one 7, each before the
        // weight and the truncation.
        const int dx = gx > x ? gx - x : x - gx;
        const int dy = gy > y ? gy - y : y - gy;
        if (octile) {
            return static_cast<int>((static_cast<double>(dx < dy ? dx : dy) * diag +
                                     static_cast<double>(dx > dy ? dx - dy : dy - dx)) *
                                    weight);
        }
        return static_cast<int>(static_cast<double>(dx + dy) * weight);
    };

    for (;;) {
        const int cell = openPop();
        if (cell < 0) {
            break;
        }
        // The goal is tested when popped, not when first reached, so a cheaper way found while it
        // is still open counts. With a goal set, the first member popped ends the search.
        if (hasGoalSet_ ? isGoal(cell, goalCell) : cell == goalCell) {
            return buildPath(pointOf(cell), true);
        }
        setFlags(cell, CLOSED);
        const Node& node = nodes_[static_cast<std::size_t>(cell)];
        lastExpanded_ = cell;

        // Cells are numbered column by column: with h = 10, cell 37 is column 3, row 7, and cell -
        // h is its neighbour in column 2.
        const int px = cell / h;
        const int py = cell - px * h;
        const double g = static_cast<double>(node.g);
        auto visit = [&](int ncell, int nx, int ny, bool diagonal) __attribute__((always_inline)) {
            const int c = cost[ncell];
            // A cost of zero or less blocks the cell; it is left before touch, so it gets no
            // search state.
            if (c <= 0) {
                return;
            }
            std::uint32_t& st = touch(ncell);
            // A closed cell is final and is not reopened, even for a lower cost.
            if ((st & CLOSED) != 0) {
                return;
            }
            Node& m = nodes_[static_cast<std::size_t>(ncell)];
            const double candidate =
                diagonal ? g + static_cast<double>(c) * diag : g + static_cast<double>(c);
            // The stored g is truncated but the candidate is not: after 14.14 is stored as 14,
            // another arrival at 14.14 does not replace it.
            if ((st & OPEN) == 0 || static_cast<double>(m.g) > candidate) {
                m.h = estimate(nx, ny);
                // Stored truncated toward zero (the values are never negative).
                m.g = static_cast<int>(candidate);
                m.f = static_cast<int>(candidate + static_cast<double>(m.h));
                m.parent = cell;
                st = (gen_ << 2) | OPEN;
                openPush(ncell, m.f);
            }
        };
        // Neighbours with the column offset in the outer loop and the row offset in the inner one.
        if (px > 0 && px < w - 1 && py > 0 && py < h - 1) {
            // An inner cell has all eight neighbours, so no bounds checks are needed. Keep this
            // order equal to that of the loops below, so that border cells push their neighbours
            // in the same sequence.
            visit(cell - h - 1, px - 1, py - 1, true);
            visit(cell - h, px - 1, py, false);
            visit(cell - h + 1, px - 1, py + 1, true);
            visit(cell - 1, px, py - 1, false);
            visit(cell + 1, px, py + 1, false);
            visit(cell + h - 1, px + 1, py - 1, true);
            visit(cell + h, px + 1, py, false);
            visit(cell + h + 1, px + 1, py + 1, true);
        } else {
            for (int ox = -1; ox <= 1; ++ox) {
                const int nx = px + ox;
                if (nx < 0 || nx >= w) {
                    continue;
                }
                for (int oy = -1; oy <= 1; ++oy) {
                    const int ny = py + oy;
                    if ((ox == 0 && oy == 0) || ny < 0 || ny >= h) {
                        continue;
                    }
                    visit(nx * h + ny, nx, ny, ox != 0 && oy != 0);
                }
            }
        }
    }
    return buildPath(pointOf(fallbackCell()), true);
}

}  // namespace brast::lvld
