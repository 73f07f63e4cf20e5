#pragma once

#include "brast/lvld/sprites/effects/AEffectSlow.hpp"

#include <functional>

namespace brast::lvld::sprites::monsters {
class AMonster;
}

namespace brast::lvld::sprites::effects {

// A freeze: speed factor 0 and the ice overlay on the monster. A new freeze restarts the held one's own
// duration (the Freeze spell gives 90 ticks, the Mega bomb 18).
class FreezeEffect : public AEffectSlow {
  public:
    static constexpr const char* SLOT = "freezeEffect";
    static constexpr int DEFAULT_DURATION = 90;

    explicit FreezeEffect(int duration = DEFAULT_DURATION);

    void init(MonsterEffects& effects) override;
    void destroy() override;
};

}  // namespace brast::lvld::sprites::effects
