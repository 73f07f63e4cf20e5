#include "brast/lvld/sprites/effects/MutilationSlowEffect.hpp"

namespace brast::lvld::sprites::effects {

MutilationSlowEffect::MutilationSlowEffect(int duration, double factor)
    : AEffectSlow(SLOT, duration, factor) {}

}  // namespace brast::lvld::sprites::effects
