#include "brast/lvld/AreaPathFinder.hpp"

#include "brast/lvld/RasterShapes.hpp"

#include <algorithm>

namespace brast::lvld {

AreaPathFinder::AreaPathFinder(int width, int height, bool smooth)
    : PathFinder(width, height, smooth)
{
    AreaPathFinder::setSize(width, height);
}

void AreaPathFinder::setSize(int width, int height)
{
    PathFinder::setSize(width, height);
    regionMarks_.resize(width_, height_, 0);
    keepNearClosed_.resize(width_, height_, 0);
    visibleMap_.resize(width_, height_, 0);
    bfsQueue_.clear();
    bfsQueue_.reserve(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    rayBuf_.reserve(static_cast<std::size_t>(width_ + height_ + 2));
}

bool AreaPathFinder::castRay(const std::vector<GridPoint>& points, const CostGrid& map)
{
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

bool AreaPathFinder::castRayNoCornerCut(const std::vector<GridPoint>& points, const CostGrid& map)
{
    bool blocked = false;
    for (std::size_t k = 0; k < points.size(); ++k) {
        const GridPoint& pt = points[k];
        if (!blocked && map[pt.x][pt.y] == 0) {
            blocked = true;
        }
        if (!blocked && k > 0) {
            const GridPoint& prev = points[k - 1];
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

const CostGrid& AreaPathFinder::visibilityMap(const CostGrid& map, int x, int y, const std::optional<GridRect>& rect)
{
    checkSize(map, "AreaPathFinder::visibilityMap");
    GridRect r = rect.value_or(GridRect{0, 0, width_ - 1, height_ - 1});
    r.x0 = std::clamp(r.x0, 0, width_ - 1);
    r.x1 = std::clamp(r.x1, 0, width_ - 1);
    r.y0 = std::clamp(r.y0, 0, height_ - 1);
    r.y1 = std::clamp(r.y1, 0, height_ - 1);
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
    for (int row = r.y0 + 1; row <= r.y1 - 1; ++row) {
        cast(r.x0, row);
        cast(r.x1, row);
    }
    return visibleMap_;
}

const std::vector<RingCell>& AreaPathFinder::nearestPassable(const CostGrid& map, int x, int y, std::string_view)
{
    checkSize(map, "AreaPathFinder::nearestPassable");
    static constexpr int order[8][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    if (!isInside(x, y)) {
        const GridPoint c = clampToGrid(x, y);
        x = c.x;
        y = c.y;
    }
    keepNearClosed_.fill(0);
    regionMarks_.fill(0);
    ringQueue_.clear();
    ringResult_.clear();
    ringQueue_.push_back(index(x, y));
    regionMarks_[x][y] = 1;
    for (std::size_t head = 0; head < ringQueue_.size(); ++head) {
        const GridPoint c = pointOf(ringQueue_[head]);
        keepNearClosed_[c.x][c.y] = 1;
        const int v = map[c.x][c.y];
        if (!ringResult_.empty() || v > 0) {
            const int d = heuristic(c.x, c.y, x, y);
            if (!ringResult_.empty() && d > ringResult_.front().h) {
                return ringResult_;
            }
            if (v > 0) {
                ringResult_.push_back({c.x, c.y, d});
            }
        }
        for (const auto& o : order) {
            const int nx = c.x + o[0];
            const int ny = c.y + o[1];
            if (isInside(nx, ny) && regionMarks_[nx][ny] == 0 && keepNearClosed_[nx][ny] == 0) {
                regionMarks_[nx][ny] = 1;
                ringQueue_.push_back(index(nx, ny));
            }
        }
    }
    if (ringResult_.empty()) {
        ringResult_.push_back({x, y, 0});
    }
    return ringResult_;
}

const CostGrid& AreaPathFinder::labelRegions(const CostGrid& map, std::string_view)
{
    checkSize(map, "AreaPathFinder::labelRegions");
    regionMarks_.fill(-1);
    regionCount_ = floodRegions(map, regionMarks_, bfsQueue_);
    return regionMarks_;
}

} // namespace brast::lvld
