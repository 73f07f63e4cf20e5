#pragma once

#include "brast/lvld/sprites/spells/ASpellShake.hpp"

namespace brast::lvld::sprites::spells {

// Freeze: cast on press; on the 3rd tick of its life every monster on the map stops for 90 ticks. It is
// drawn at the game container's origin, whatever point it was made with.
class SpellFreeze : public ASpellShake {
  public:
    static constexpr int FREEZE_TICKS = 90;
    static constexpr int FRAME_DAMAGE = 3;

    SpellFreeze(double startX, double startY, double targetX, double targetY,
                const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
                bool fake = false, double startRotation = NO_ROTATION);

    // Every monster in the monster list gets a freeze of that many ticks (renewing one it holds).
    static void freezeAll(int ticks = FREEZE_TICKS);

    void hit() override;

  protected:
    std::vector<std::pair<int, int>> shakeList() const override;
    std::shared_ptr<ASprite> createClone(bool fake, int column, int row) const override;
};

}  // namespace brast::lvld::sprites::spells
