#pragma once

#include "brast/lvld/sprites/effects/AEffect.hpp"

namespace brast::lvld::sprites::effects {

// An effect that multiplies the monster's speed by its factor from init to destroy.
class AEffectSlow : public AEffect {
  public:
    AEffectSlow(std::string slotName, int duration, double factor);

    void init(MonsterEffects& effects) override;
    void destroy() override;

    double factor;
};

}  // namespace brast::lvld::sprites::effects
