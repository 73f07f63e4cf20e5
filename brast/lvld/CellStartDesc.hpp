#pragma once

#include "brast/lvld/GridPoint.hpp"

namespace brast::lvld {

// One monster start of a map.
struct CellStartDesc {
    GridPoint pos;            // column and row of the start cell
    bool allowFlying = true;  // false for "StartNoFlying" cells
    int index = 0;            // place in the map's list of starts, from 0
};

}  // namespace brast::lvld
