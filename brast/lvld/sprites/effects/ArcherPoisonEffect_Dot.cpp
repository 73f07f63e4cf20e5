/*
 * Adds a tint to a damage-over-time effect: init colours the monster's content and destroy puts
 * back the plain transform, while the hits are left to AEffectDot.
 */
#include "brast/lvld/sprites/effects/ArcherPoisonEffect_Dot.hpp"

#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"

namespace brast::lvld::sprites::effects {

// Each colour is cut to 0.78 and green then gains 50: a grey of 100, 100, 100 becomes 78, 128, 78.
const platform::ColorTransform ArcherPoisonEffect_Dot::POISON_TINT{0.78, 0.78, 0.78, 1, 0, 50, 0};

ArcherPoisonEffect_Dot::ArcherPoisonEffect_Dot(double multiplier, std::weak_ptr<ABuilding> from)
    : AEffectDot(SLOT, DURATION, DAMAGE, PERIOD, "Poison", multiplier, std::move(from)) {}

void ArcherPoisonEffect_Dot::init(MonsterEffects& effects) {
    AEffectDot::init(effects);
    if (auto* target = effects.target(); target && target->content())
        target->content()->setColorTransform(POISON_TINT);
}

void ArcherPoisonEffect_Dot::destroy() {
    // Holds this object to the end of the method, in case the base destroy lets go of its last
    // owner.
    const auto keep = shared_from_this();
    if (effects_ && effects_->target() && effects_->target()->content())
        effects_->target()->content()->setColorTransform(platform::ColorTransform{});
    // Comes last, since the tint is cleared through effects_.
    AEffectDot::destroy();
}

}  // namespace brast::lvld::sprites::effects
