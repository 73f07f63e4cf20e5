/*
 * Spreads a total damage over equal hits, one per period, on top of the countdown of AEffect.
 */
#include "brast/lvld/sprites/effects/AEffectDot.hpp"

#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"

#include "tools/Assert.hpp"

#include <cmath>

namespace brast::lvld::sprites::effects {

// The total is divided by the whole periods that fit: damage 60, multiplier 1, duration 100 and
// period 30 give 3 hits of 20.
AEffectDot::AEffectDot(std::string slotName, int duration, double damage, int period, std::string type,
                       double multiplier, std::weak_ptr<ABuilding> from)
    : AEffect(std::move(slotName), duration),
      damagePerHit(damage * multiplier / std::floor(static_cast<double>(duration) / period)),
      damageType(std::move(type)),
      source(std::move(from)),
      period_(period) {}

void AEffectDot::init(MonsterEffects& effects) {
    AEffect::init(effects);
    ticksToNextHit = period_;
}

void AEffectDot::tick() {
    const auto keep = shared_from_this();
    --ticksToNextHit;
    if (ticksToNextHit <= 0) {
        ticksToNextHit = period_;
        if (effects_ && effects_->target()) {
            // If the building is gone, the attacker is null and the hit still lands.
            const auto attacker = source.lock();
            effects_->target()->takeDamage(-damagePerHit, attacker.get(), damageType, true);
        }
    }
    // Counting down after the hit lets one due on the last tick land: with duration 90 and period
    // 30, the third comes on tick 90.
    AEffect::tick();
}

void AEffectDot::overwrite(const AEffect& other) {
    AEffect::overwrite(other);
    const auto* dot = dynamic_cast<const AEffectDot*>(&other);
    if (dot == nullptr) return;
    // The stronger damage wins: 20 held against a new 15 stays 20. ticksToNextHit is left alone,
    // so a renewal does not delay the next hit.
    if (damagePerHit < dot->damagePerHit) {
        damagePerHit = dot->damagePerHit;
        if (dot->period_ != period_)
            tools::Assert::raise("AEffectDot::overwrite a larger damage with another hit period", 2);
    }
}

void AEffectDot::destroy() {
    source.reset();
    AEffect::destroy();
}

}  // namespace brast::lvld::sprites::effects
