/*
 * Passes its slot name, duration and factor to AEffectSlow, which supplies all behaviour.
 */
#include "brast/lvld/sprites/effects/MutilationSlowEffect.hpp"

namespace brast::lvld::sprites::effects {

MutilationSlowEffect::MutilationSlowEffect(int duration, double slowFactor)
    : AEffectSlow(SLOT, duration, slowFactor) {}

}  // namespace brast::lvld::sprites::effects
