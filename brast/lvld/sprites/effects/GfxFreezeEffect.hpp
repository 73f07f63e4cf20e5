#pragma once

#include "brast/lvld/sprites/effects/AIceOverlay.hpp"

namespace brast::lvld::sprites {
class ASprite;
}

namespace brast::lvld::sprites::effects {

// The ice on a frozen monster: its back part goes behind the monster's body and its front part over it,
// scaled to the monster and raised by a cell height on a flyer. The effect object itself is not shown.
// The freeze status effect removes it when the freeze ends.
class GfxFreezeEffect : public AIceOverlay {
  public:
    static constexpr const char* ART = "GfxFreezeEffect";

    void showAt(ASprite& sprite);
};

}  // namespace brast::lvld::sprites::effects
