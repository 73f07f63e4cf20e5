/*
 * Gives a slow its own slot and leaves duration and factor to the caller.
 */
#include "brast/lvld/sprites/effects/BalisteSlowEffect.hpp"

namespace brast::lvld::sprites::effects {

BalisteSlowEffect::BalisteSlowEffect(int duration, double slowFactor)
    : AEffectSlow(SLOT, duration, slowFactor) {}

}  // namespace brast::lvld::sprites::effects
