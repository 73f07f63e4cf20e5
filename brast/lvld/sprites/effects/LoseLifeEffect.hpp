#pragma once

#include "brast/lvld/sprites/effects/AGfxEffect.hpp"

#include <optional>

namespace brast::lvld::sprites::effects {

// The mark where a monster reached the goal and cost lives: one frame per tick, kept on the screen (an
// edge of the body that would leave the visible screen is brought back inside).
class LoseLifeEffect : public AGfxEffect {
  public:
    static constexpr const char* ART = "LoseLifeEffect";

    void init(double atX, double atY) override;
    void showAt(ASprite& sprite) override;
    void onTick(platform::Event& event) override;
    void keepOnScreen();

    // The corners of the body (mcContent) about its centre, measured once in a battle on the first one
    // shown.
    static std::optional<platform::Point>& bodyTopLeft();
    static std::optional<platform::Point>& bodyBottomRight();

  protected:
    void onArtReady() override;
};

}  // namespace brast::lvld::sprites::effects
