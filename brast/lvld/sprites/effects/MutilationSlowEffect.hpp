#pragma once

#include "brast/lvld/sprites/effects/AEffectSlow.hpp"

namespace brast::lvld::sprites::effects {

// The slow of a strike of the Footman's mutilating branch; a new one restarts the duration.
class MutilationSlowEffect : public AEffectSlow {
  public:
    static constexpr const char* SLOT = "mutilationEffect_Slow";

    MutilationSlowEffect(int duration, double factor);
};

}  // namespace brast::lvld::sprites::effects
