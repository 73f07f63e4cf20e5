/*
 * Refuses a spot when no cell list was ever set or when one cell is not buildable.
 */
#include "brast/lvld/sprites/APlaceable.hpp"

#include "brast/lvld/MapCell.hpp"

namespace brast::lvld::sprites {

bool APlaceable::canBuildHere() {
    if (!hasCellList()) return false;
    for (const auto& c : occupiedCells())
        if (!c->isBuildableAll()) return false;
    return true;
}

}  // namespace brast::lvld::sprites
