#pragma once

#include "brast/lvld/sprites/effects/AEffectSlow.hpp"

namespace brast::lvld::sprites::effects {

// The slow of a bolt from a ballista with the slow skill; a new one restarts the duration.
class BalisteSlowEffect : public AEffectSlow {
  public:
    static constexpr const char* SLOT = "balisteEffect_Slow";

    BalisteSlowEffect(int duration, double factor);
};

}  // namespace brast::lvld::sprites::effects
