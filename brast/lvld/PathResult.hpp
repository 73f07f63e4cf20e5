#pragma once

#include "brast/lvld/GridPoint.hpp"

#include <vector>

namespace brast::lvld {

// The answer of a path search. `done` is false only when a time budget ran out. Without a path
// (`found` false) `path` is empty; callers test hasPath().
struct PathResult {
    bool done = true;
    bool found = false;
    std::vector<GridPoint> path;

    bool hasPath() const { return found; }
};

}  // namespace brast::lvld
