#pragma once

#include "brast/lvld/sprites/spells/ASpell.hpp"

namespace brast::lvld::sprites::spells {

// Berserk: dragged to a point; every tower whose centre lies within its radius of that point is enraged
// for 240 ticks (lengthening a rage in progress). Only the ghost has a clip: the real spell lives only
// inside its init, which enrages and destroys it.
class SpellBerserk : public ASpell {
  public:
    static constexpr int RADIUS = 316;  // 300 + 16
    static constexpr int DURATION_FRAMES = 240;

    SpellBerserk(double startX, double startY, double targetX, double targetY,
                 const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
                 bool fake = false, double startRotation = NO_ROTATION);

    void init() override;
    void launch(const std::shared_ptr<ABuilding>& byShooter) override;

    int durationFrames = DURATION_FRAMES;
    // Towers enraged by the cast.
    int enragedCount = 0;

  protected:
    std::shared_ptr<ASprite> createClone(bool fake, int column, int row) const override;
};

}  // namespace brast::lvld::sprites::spells
