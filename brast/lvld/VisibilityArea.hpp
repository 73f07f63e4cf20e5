#pragma once

#include "brast/lvld/Grid2D.hpp"
#include "brast/lvld/GridRect.hpp"

namespace brast::lvld {

// The answer of a visibility request around a point: the visibility grid and the rectangle used.
// `map` points into the finder's own storage and stays valid until its next visibility request.
struct VisibilityArea {
    const CostGrid* map = nullptr;
    GridRect rect;
};

}  // namespace brast::lvld
