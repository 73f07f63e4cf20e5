#pragma once

#include "brast/lvld/AreaPathFinder.hpp"

namespace brast::lvld {

// The lean search of the battle: no time budget, always the eight neighbours, step costs without
// rounding, only the plain mode, and the path to the reached cell nearest the goal whenever the goal
// cannot be reached. `budgetMs` and `goalMap` are ignored; `maxH` and `awayFrom` are not offered.
class WeightedPathFinder : public AreaPathFinder {
  public:
    WeightedPathFinder(int width, int height, bool smooth = true);

    const PathResult& findPath(const CostGrid& map, int x0, int y0, int x1, int y1, int budgetMs,
                               bool forceRestart, std::string_view label = {}, int maxH = -1,
                               const GridPoint* awayFrom = nullptr,
                               const CostGrid* goalMap = nullptr) override;
};

}  // namespace brast::lvld
