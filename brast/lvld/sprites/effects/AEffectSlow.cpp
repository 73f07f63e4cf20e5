/*
 * Slows a monster while the effect is held: starting and ending it both tell the target that its
 * speed factors changed.
 */
#include "brast/lvld/sprites/effects/AEffectSlow.hpp"

#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"

namespace brast::lvld::sprites::effects {

AEffectSlow::AEffectSlow(std::string slotName, int duration, double slowFactor)
    : AEffect(std::move(slotName), duration), factor(slowFactor) {}

void AEffectSlow::init(MonsterEffects& effects) {
    AEffect::init(effects);
    if (auto* target = effects.target()) target->onSpeedFactorsChanged();
}

void AEffectSlow::destroy() {
    const auto keep = shared_from_this();
    // Neutral before the monster is told, so a factor read from this effect by then no longer
    // slows it.
    factor = 1;
    // Read first, so that the notice at the end does not depend on what the base destroy leaves in
    // effects_.
    monsters::AMonster* target = effects_ ? effects_->target() : nullptr;
    AEffect::destroy();
    if (target != nullptr) target->onSpeedFactorsChanged();
}

}  // namespace brast::lvld::sprites::effects
