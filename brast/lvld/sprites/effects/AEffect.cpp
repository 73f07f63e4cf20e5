/*
 * Counts a status effect down from its duration and takes it out of its slot at zero: with a
 * duration of 3, the third tick ends it.
 */
#include "brast/lvld/sprites/effects/AEffect.hpp"

#include "brast/lvld/sprites/effects/MonsterEffects.hpp"

namespace brast::lvld::sprites::effects {

AEffect::AEffect(std::string slotName, int duration) : slotName_(std::move(slotName)), duration_(duration) {}

void AEffect::init(MonsterEffects& effects) {
    framesLeft_ = duration_;
    effects_ = &effects;
}

void AEffect::overwrite(const AEffect& /*other*/) {
    framesLeft_ = duration_;
}

void AEffect::tick() {
    const auto keep = shared_from_this();
    --framesLeft_;
    if (framesLeft_ <= 0) destroy();
}

void AEffect::destroy() {
    // Emptying the slot may drop the last owner while this method still runs.
    const auto keep = shared_from_this();
    if (effects_ != nullptr) effects_->clearSlot(slotName_, this);
    effects_ = nullptr;
}

}  // namespace brast::lvld::sprites::effects
