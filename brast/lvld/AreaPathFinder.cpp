/*
 * Adds line-of-sight maps, region numbering and a recorded ring search to the base path finder,
 * working in grids that setSize allocates once and later calls reuse. visibilityMap copies the map
 * and lets one of the two ray methods blank what lies behind obstacles. nearestPassable and
 * labelRegions both write regionMarks_, so a caller must finish with, or copy, one result before
 * asking for the next.
 */
#include "brast/lvld/AreaPathFinder.hpp"

#include "brast/lvld/RasterShapes.hpp"

#include <algorithm>

namespace brast::lvld {

AreaPathFinder::AreaPathFinder(int width, int height, bool smooth) : PathFinder(width, height, smooth) {
    // A virtual call made while the base is being constructed does not reach this class, so its
    // own grids are sized here.
    AreaPathFinder::setSize(width, height);
}

void AreaPathFinder::setSize(int width, int height) {
    // The base goes first because everything below is sized from width_ and height_, not from the
    // arguments.
    PathFinder::setSize(width, height);
    regionMarks_.resize(width_, height_, 0);
    keepNearClosed_.resize(width_, height_, 0);
    visibleMap_.resize(width_, height_, 0);
    bfsQueue_.clear();
    bfsQueue_.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    rayBuf_.reserve(static_cast<std::size_t>(width_ + height_ + 2));
}

// Cells along a ray reading 1, 1, 0, 1 leave the last two at 0 and return false. Rays write
// nothing but zeros, so a cell crossed by several rays stays hidden if any one of them was blocked
// before it.
bool AreaPathFinder::castRay(const std::vector<GridPoint>& points, const CostGrid& map) {
    bool blocked = false;
    for (const GridPoint& pt : points) {
        if (!blocked && map[pt.x][pt.y] == 0) {
            blocked = true;
        }
        if (blocked) {
            visibleMap_[pt.x][pt.y] = 0;
        }
    }
    return !blocked;
}

bool AreaPathFinder::castRayNoCornerCut(const std::vector<GridPoint>& points, const CostGrid& map) {
    bool blocked = false;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const GridPoint& pt = points[k];
        if (!blocked && map[pt.x][pt.y] == 0) {
            blocked = true;
        }
        if (!blocked && k > 0) {
            const GridPoint& prev = points[k - 1];
            // A diagonal step is stopped when both cells beside it are closed: from (2,2) to
            // (3,3), that means (3,2) and (2,3). One open side is enough to pass.
            if (pt.x != prev.x && pt.y != prev.y && map[pt.x][prev.y] == 0 && map[prev.x][pt.y] == 0) {
                blocked = true;
            }
        }
        if (blocked) {
            visibleMap_[pt.x][pt.y] = 0;
        }
    }
    return !blocked;
}

const CostGrid& AreaPathFinder::visibilityMap(const CostGrid& map, int x, int y,
                                              const std::optional<GridRect>& rect) {
    checkSize(map, "AreaPathFinder::visibilityMap");
    const GridRect r = clampRect(rect);
    rayNoCornerCut_ = !allowCornerCut;
    std::copy(map.data(), map.data() + map.size(), visibleMap_.data());
    auto cast = [&](int tx, int ty) {
        RasterShapes::lineInto(x, y, tx, ty, rayBuf_);
        if (rayNoCornerCut_) {
            castRayNoCornerCut(rayBuf_, map);
        } else {
            castRay(rayBuf_, map);
        }
    };
    for (int col = r.x0; col <= r.x1; ++col) {
        cast(col, r.y0);
        cast(col, r.y1);
    }
    // The column loop has already cast to the four corners, so the rows leave out both ends.
    for (int row = r.y0 + 1; row <= r.y1 - 1; ++row) {
        cast(r.x0, row);
        cast(r.x1, row);
    }
    return visibleMap_;
}

const std::vector<RingCell>& AreaPathFinder::nearestPassable(const CostGrid& map, int x, int y,
                                                             std::string_view label) {
    const std::vector<RingCell>& found = PathFinder::nearestPassable(map, x, y, label);
    // The same search, left in this finder's own grids: every queued cell in regionMarks_, every cell
    // taken from the queue in keepNearClosed_.
    regionMarks_.fill(0);
    keepNearClosed_.fill(0);
    for (std::size_t k = 0; k < ringQueue_.size(); ++k) {
        const GridPoint c = pointOf(ringQueue_[k]);
        regionMarks_[c.x][c.y] = 1;
        // The first ringVisited_ entries of the queue are the ones taken from it: with 10 queued
        // and 4 visited, 10 cells are marked and 4 of them closed.
        if (k < ringVisited_) {
            keepNearClosed_[c.x][c.y] = 1;
        }
    }
    return found;
}

const CostGrid& AreaPathFinder::labelRegions(const CostGrid& map, std::string_view) {
    checkSize(map, "AreaPathFinder::labelRegions");
    // Old labels or ring marks must be cleared before the flood; cells it does not number keep -1.
    regionMarks_.fill(-1);
    regionCount_ = floodRegions(map, regionMarks_, bfsQueue_);
    return regionMarks_;
}

}  // namespace brast::lvld
