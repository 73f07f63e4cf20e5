#pragma once

#include "brast/lvld/sprites/effects/AEffectSlow.hpp"

namespace brast::lvld::sprites::effects {

// A stun: speed factor 0.12 and the monster's stun indicator. A new stun leaves the larger of the ticks
// left and half its own duration (cut to an integer).
class StunEffect : public AEffectSlow {
  public:
    static constexpr const char* SLOT = "stunGeneric";
    static constexpr double FACTOR = 0.12;

    explicit StunEffect(int duration);

    void overwrite(const AEffect& other) override;
};

}  // namespace brast::lvld::sprites::effects
