/*
 * Freezes a monster as a slow of factor 0 and keeps ice on it meanwhile: put on once the slow has
 * started, taken off before it ends.
 */
#include "brast/lvld/sprites/effects/FreezeEffect.hpp"

#include "brast/lvld/sprites/effects/GfxEffectsClasses.hpp"
#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"

namespace brast::lvld::sprites::effects {

FreezeEffect::FreezeEffect(int duration) : AEffectSlow(SLOT, duration, 0) {}

void FreezeEffect::init(MonsterEffects& effects) {
    AEffectSlow::init(effects);
    if (effects.target()) GfxEffectsClasses::showIce(*effects.target(), true);
}

void FreezeEffect::destroy() {
    const auto keep = shared_from_this();
    // The ice goes first, while effects_ can still lead to the monster.
    if (effects_ && effects_->target()) GfxEffectsClasses::showIce(*effects_->target(), false);
    AEffectSlow::destroy();
}

}  // namespace brast::lvld::sprites::effects
