/*
 * Holds a monster's effects and combines what they do to it. put, in the header, fills a slot and
 * raises holding_; tick runs the effects and lowers the flag once all slots are empty. Effects
 * leave through clearSlot by name, possibly during their own tick, so the helpers below hold a
 * reference of their own while calling one. Speed factors are computed from the slots on request,
 * while armour reductions are stored values that refreshArmorReduction must renew.
 */
#include "brast/lvld/sprites/effects/MonsterEffects.hpp"

#include "brast/lvld/sprites/effects/ArcherPoisonEffect_Dot.hpp"
#include "brast/lvld/sprites/effects/ArcherPoisonEffect_Slow.hpp"
#include "brast/lvld/sprites/effects/BalisteSlowEffect.hpp"
#include "brast/lvld/sprites/effects/FreezeEffect.hpp"
#include "brast/lvld/sprites/effects/MageArmorReductionEffect.hpp"
#include "brast/lvld/sprites/effects/MutilationSlowEffect.hpp"
#include "brast/lvld/sprites/effects/StunEffect.hpp"

namespace brast::lvld::sprites::effects {

namespace {
template <class E>
void tickSlot(const std::shared_ptr<E>& slot) {
    // The local copy keeps the effect alive if its tick empties the slot.
    if (auto e = slot) e->tick();
}
template <class E>
void endSlot(std::shared_ptr<E>& slot) {
    // The copy outlives a clearSlot made from within destroy; the reset then leaves the slot empty
    // in either case.
    if (auto e = slot) e->destroy();
    slot.reset();
}
template <class E>
double factorOf(const std::shared_ptr<E>& slot) {
    // An empty slot counts as 1.0 and so leaves the product unchanged.
    return slot ? slot->factor : 1.0;
}
}  // namespace

MonsterEffects::MonsterEffects(monsters::AMonster& target) : target_(&target) {}

MonsterEffects::~MonsterEffects() = default;

// A name that matches no slot changes nothing. holding_ is left as it is; the next tick corrects
// it.
void MonsterEffects::clearSlot(std::string_view name, const AEffect* /*effect*/) {
    if (name == ArcherPoisonEffect_Dot::SLOT)
        archerPoisonEffect_Dot.reset();
    else if (name == ArcherPoisonEffect_Slow::SLOT)
        archerPoisonEffect_Slow.reset();
    else if (name == MageArmorReductionEffect::SLOT)
        mageArmorReductionEffect.reset();
    else if (name == BalisteSlowEffect::SLOT)
        balisteEffect_Slow.reset();
    else if (name == StunEffect::SLOT)
        stunGeneric.reset();
    else if (name == MutilationSlowEffect::SLOT)
        mutilationEffect_Slow.reset();
    else if (name == FreezeEffect::SLOT)
        freezeEffect.reset();
}

void MonsterEffects::tick() {
    if (!holding_) return;
    tickSlot(archerPoisonEffect_Dot);
    tickSlot(archerPoisonEffect_Slow);
    tickSlot(freezeEffect);
    tickSlot(mageArmorReductionEffect);
    tickSlot(balisteEffect_Slow);
    tickSlot(stunGeneric);
    tickSlot(mutilationEffect_Slow);
    // Worked out after the ticks, since effects may have ended or been stored during them.
    holding_ = archerPoisonEffect_Dot || archerPoisonEffect_Slow || freezeEffect ||
               mageArmorReductionEffect || balisteEffect_Slow || stunGeneric || mutilationEffect_Slow;
}

void MonsterEffects::refreshArmorReduction() {
    // Reads the slot as it stands, so a call only has effect on the values after the slot has been
    // filled or emptied.
    armorPhysicalReducAbs_ = mageArmorReductionEffect ? mageArmorReductionEffect->physicalReduction : 0;
    armorMagicReducAbs_ = mageArmorReductionEffect ? mageArmorReductionEffect->magicReduction : 0;
}

double MonsterEffects::moveSpeedFactor() const {
    // Slows multiply: a stun of 0.12 with another slow of 0.5 leaves 0.06 of the speed.
    return factorOf(archerPoisonEffect_Slow) * factorOf(freezeEffect) * factorOf(balisteEffect_Slow) *
           factorOf(stunGeneric) * factorOf(mutilationEffect_Slow);
}

double MonsterEffects::animSpeedFactor() const {
    return factorOf(archerPoisonEffect_Slow) * factorOf(freezeEffect) * factorOf(stunGeneric) *
           factorOf(mutilationEffect_Slow);
}

void MonsterEffects::destroy() {
    endSlot(archerPoisonEffect_Dot);
    endSlot(freezeEffect);
    endSlot(archerPoisonEffect_Slow);
    endSlot(mageArmorReductionEffect);
    endSlot(balisteEffect_Slow);
    endSlot(stunGeneric);
    endSlot(mutilationEffect_Slow);
    // Forgotten last, so effects can still reach their monster while they end.
    target_ = nullptr;
}

}  // namespace brast::lvld::sprites::effects
