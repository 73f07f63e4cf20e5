#pragma once

#include "brast/lvld/sprites/effects/AEffectDot.hpp"

#include "platform/geom/ColorTransform.hpp"

namespace brast::lvld::sprites::effects {

// The poison of an arrow: 6 x the arrow's multiplier as "Poison" damage in 4 hits, one every 20 ticks,
// over 88 ticks; the monster is tinted green meanwhile.
class ArcherPoisonEffect_Dot : public AEffectDot {
  public:
    static constexpr const char* SLOT = "archerPoisonEffect_Dot";
    static constexpr int DURATION = 88;
    static constexpr double DAMAGE = 6;
    static constexpr int PERIOD = 20;
    static const platform::ColorTransform POISON_TINT;

    ArcherPoisonEffect_Dot(double multiplier, std::weak_ptr<ABuilding> source);

    void init(MonsterEffects& effects) override;
    void destroy() override;
};

}  // namespace brast::lvld::sprites::effects
