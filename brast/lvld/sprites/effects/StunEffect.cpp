/*
 * A slow of fixed factor with its own renewal rule.
 */
#include "brast/lvld/sprites/effects/StunEffect.hpp"

namespace brast::lvld::sprites::effects {

StunEffect::StunEffect(int duration) : AEffectSlow(SLOT, duration, FACTOR) {}

void StunEffect::overwrite(const AEffect& other) {
    const int half = other.totalFrames() / 2;
    // A new stun of 25 ticks counts as 12: 5 left become 12, 20 stay 20.
    if (framesLeft_ < half) framesLeft_ = half;
}

}  // namespace brast::lvld::sprites::effects
