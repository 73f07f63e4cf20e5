/*
 * Has the monster's armour reduction refreshed both when the effect starts and when it ends.
 */
#include "brast/lvld/sprites/effects/AEffectArmorReduction.hpp"

#include "brast/lvld/sprites/effects/MonsterEffects.hpp"

namespace brast::lvld::sprites::effects {

AEffectArmorReduction::AEffectArmorReduction(std::string slotName, int duration, double physical,
                                             double magic)
    : AEffect(std::move(slotName), duration), physicalReduction(physical), magicReduction(magic) {}

void AEffectArmorReduction::init(MonsterEffects& effects) {
    AEffect::init(effects);
    effects.refreshArmorReduction();
}

void AEffectArmorReduction::destroy() {
    const auto keep = shared_from_this();
    // The slot is emptied only by AEffect::destroy below, so the refresh runs with this effect
    // still in it; zeroed values make it count for nothing.
    physicalReduction = 0;
    magicReduction = 0;
    if (effects_) effects_->refreshArmorReduction();
    AEffect::destroy();
}

}  // namespace brast::lvld::sprites::effects
