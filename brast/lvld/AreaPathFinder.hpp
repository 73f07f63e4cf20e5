#pragma once

#include "brast/lvld/PathFinder.hpp"

namespace brast::lvld {

// A path finder with scratch grids of its own: shadow-casting visibility (rays to the border of a
// rectangle), breadth-first region numbering and a ring search that reuses its grids.
//
// visibilityMap and labelRegions hand out these very grids; every ring search (also the one that
// findPath runs for an impassable start or goal) overwrites the region labels.
class AreaPathFinder : public PathFinder {
  public:
    AreaPathFinder(int width, int height, bool smooth = true);

    void setSize(int width, int height) override;

    // The whole visibleMap grid, in grid coordinates: every cell takes the map's value, then rays
    // from (x, y) to each border cell of rect write 0 from their first blocked cell on.
    const CostGrid& visibilityMap(const CostGrid& map, int x, int y,
                                  const std::optional<GridRect>& rect = std::nullopt) override;

    bool castRay(const std::vector<GridPoint>& points, const CostGrid& map);
    bool castRayNoCornerCut(const std::vector<GridPoint>& points, const CostGrid& map);

    const std::vector<RingCell>& nearestPassable(const CostGrid& map, int x, int y,
                                                 std::string_view label = {}) override;
    const CostGrid& labelRegions(const CostGrid& map, std::string_view label = {}) override;

    int regionCount() const { return regionCount_; }

  protected:
    CostGrid regionMarks_;
    CostGrid keepNearClosed_;
    CostGrid visibleMap_;
    bool rayNoCornerCut_ = false;
    int regionCount_ = -1;

  private:
    std::vector<GridPoint> rayBuf_;
    std::vector<int> bfsQueue_;
};

}  // namespace brast::lvld
