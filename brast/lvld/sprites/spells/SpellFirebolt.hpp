#pragma once

#include "brast/lvld/sprites/spells/ASpellShake.hpp"

namespace brast::lvld::sprites::spells {

// Firebolt: dragged to a point, magic damage to every mobile (flyers included) within its radius of the
// point under the ghost's centre, on the 15th tick of its life; then the view shakes.
class SpellFirebolt : public ASpellShake {
  public:
    static constexpr double BASE_DAMAGE = 35;
    static constexpr int RADIUS = 230;  // 190 + 40
    static constexpr int FRAME_DAMAGE = 15;

    SpellFirebolt(double startX, double startY, double targetX, double targetY,
                  const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
                  bool fake = false, double startRotation = NO_ROTATION);

    void hit() override;

  protected:
    std::shared_ptr<ASprite> createClone(bool fake, int column, int row) const override;
};

}  // namespace brast::lvld::sprites::spells
