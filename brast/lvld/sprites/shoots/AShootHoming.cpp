/*
 * Refreshes the aim point from a live target before each move, so the inherited step already flies
 * towards the new place.
 */
#include "brast/lvld/sprites/shoots/AShootHoming.hpp"

#include "utils/Rounding.hpp"

namespace brast::lvld::sprites::shoots {

void AShootHoming::stateDefault() {
    if (auto t = liveTarget()) {
        targetPixX = utils::Rounding::truncInt(aimAtPosition ? t->x() : t->centerX());
        targetPixY = utils::Rounding::truncInt(aimAtPosition ? t->y() : t->centerY());
        // The shot is turned here only for a negative turnRate.
        if (rotateToMove && turnRate < 0) faceTarget();
    }
    AShootMoving::stateDefault();
}

}  // namespace brast::lvld::sprites::shoots
