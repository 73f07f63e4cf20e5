#pragma once

#include "brast/lvld/sprites/effects/AEffectSlow.hpp"

namespace brast::lvld::sprites::effects {

// The slow of a poison arrow: 0.7 for 88 ticks; a new one restarts the duration.
class ArcherPoisonEffect_Slow : public AEffectSlow {
  public:
    static constexpr const char* SLOT = "archerPoisonEffect_Slow";

    static constexpr int DURATION = 88;
    static constexpr double FACTOR = 0.7;

    ArcherPoisonEffect_Slow();
};

}  // namespace brast::lvld::sprites::effects
