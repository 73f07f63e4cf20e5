#include "brast/lvld/sprites/effects/BalisteSlowEffect.hpp"

namespace brast::lvld::sprites::effects {

BalisteSlowEffect::BalisteSlowEffect(int duration, double factor) : AEffectSlow(SLOT, duration, factor) {}

}  // namespace brast::lvld::sprites::effects
