#pragma once

#include "brast/lvld/sprites/effects/AEffect.hpp"

#include <memory>
#include <string>

namespace brast::lvld::sprites {
class ABuilding;
}

namespace brast::lvld::sprites::effects {

// Damage over time: damage x multiplier spread over floor(duration / period) hits, one every period
// ticks, credited to the source. A new one restarts the duration (the hit countdown runs on) and raises
// the damage per hit to the larger one.
class AEffectDot : public AEffect {
  public:
    AEffectDot(std::string slotName, int duration, double damage, int period, std::string damageType,
               double multiplier, std::weak_ptr<ABuilding> source);

    void init(MonsterEffects& effects) override;
    void tick() override;
    void overwrite(const AEffect& other) override;
    void destroy() override;

    double damagePerHit;
    std::string damageType;
    int framesPerTick() const { return period_; }
    int ticksToNextHit = 0;
    std::weak_ptr<ABuilding> source;

  private:
    int period_;
};

}  // namespace brast::lvld::sprites::effects
