/*
 * Fixes the slot, duration and factor of a slow that AEffectSlow carries out.
 */
#include "brast/lvld/sprites/effects/ArcherPoisonEffect_Slow.hpp"

namespace brast::lvld::sprites::effects {

ArcherPoisonEffect_Slow::ArcherPoisonEffect_Slow() : AEffectSlow(SLOT, DURATION, FACTOR) {}

}  // namespace brast::lvld::sprites::effects
