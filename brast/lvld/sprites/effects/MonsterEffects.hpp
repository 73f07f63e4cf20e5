#pragma once

#include <memory>
#include <string_view>

namespace brast::lvld::sprites::monsters {
class AMonster;
}

namespace brast::lvld::sprites::effects {

class AEffect;
class ArcherPoisonEffect_Dot;
class ArcherPoisonEffect_Slow;
class MageArmorReductionEffect;
class BalisteSlowEffect;
class StunEffect;
class MutilationSlowEffect;
class FreezeEffect;

// The status effects of one monster: fixed named slots, each holding at most one effect of its kind.
// The monster ticks them once per tick and reads its speed factors and armour reductions from them.
class MonsterEffects {
  public:
    explicit MonsterEffects(monsters::AMonster& target);
    ~MonsterEffects();
    MonsterEffects(const MonsterEffects&) = delete;
    MonsterEffects& operator=(const MonsterEffects&) = delete;

    std::shared_ptr<ArcherPoisonEffect_Dot> archerPoisonEffect_Dot;
    std::shared_ptr<ArcherPoisonEffect_Slow> archerPoisonEffect_Slow;
    std::shared_ptr<MageArmorReductionEffect> mageArmorReductionEffect;
    std::shared_ptr<BalisteSlowEffect> balisteEffect_Slow;
    std::shared_ptr<StunEffect> stunGeneric;
    std::shared_ptr<MutilationSlowEffect> mutilationEffect_Slow;
    std::shared_ptr<FreezeEffect> freezeEffect;

    // The rule of every caller: a held effect of the kind is renewed by the new one (which is dropped);
    // else the new one is stored, then started. True when the new one was started.
    template <class E>
    bool put(std::shared_ptr<E>& slot, std::shared_ptr<E> effect);

    // The carrier; none after destroy.
    monsters::AMonster* target() const { return target_; }
    // Empties the slot of that name (the effect argument is not read).
    void clearSlot(std::string_view name, const AEffect* effect = nullptr);
    // One tick of every effect present, in slot order; a slot emptied meanwhile is skipped.
    void tick();
    void refreshArmorReduction();
    // Product of the slows present; the animation product leaves out the ballista slow.
    double moveSpeedFactor() const;
    double animSpeedFactor() const;
    double armorPhysical_ReducAbs() const { return armorPhysicalReducAbs_; }
    double armorMagic_ReducAbs() const { return armorMagicReducAbs_; }
    double armorPoison_ReducAbs() const { return armorPoisonReducAbs_; }
    // Ends every effect, then forgets the target.
    void destroy();

  private:
    monsters::AMonster* target_;
    double armorPhysicalReducAbs_ = 0;
    double armorMagicReducAbs_ = 0;
    double armorPoisonReducAbs_ = 0;
    // Whether a slot may hold an effect: set when one is stored, cleared by a tick that finds none, so
    // the tick of a monster under no effect reads nothing else. Last, next to the flag of the optional
    // the monster keeps its effects in.
    bool holding_ = false;
};

}  // namespace brast::lvld::sprites::effects

#include "brast/lvld/sprites/effects/AEffect.hpp"

namespace brast::lvld::sprites::effects {

template <class E>
bool MonsterEffects::put(std::shared_ptr<E>& slot, std::shared_ptr<E> effect) {
    if (!effect) return false;
    if (slot) {
        slot->overwrite(*effect);
        return false;
    }
    slot = effect;
    holding_ = true;
    effect->init(*this);
    return true;
}

}  // namespace brast::lvld::sprites::effects
