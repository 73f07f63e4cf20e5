#pragma once

#include "brast/lvld/sprites/effects/AEffect.hpp"

namespace brast::lvld::sprites::effects {

// Lowers the monster's physical and magic armour shares while it lasts. Only the Mage's slot carries
// reductions, so they never stack: a new one restarts the duration.
class AEffectArmorReduction : public AEffect {
  public:
    AEffectArmorReduction(std::string slotName, int duration, double physical, double magic);

    void init(MonsterEffects& effects) override;
    void destroy() override;

    double physicalReduction;
    double magicReduction;
};

}  // namespace brast::lvld::sprites::effects
