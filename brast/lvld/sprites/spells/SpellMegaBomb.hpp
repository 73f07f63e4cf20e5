#pragma once

#include "brast/lvld/sprites/spells/ASpellShake.hpp"

namespace brast::lvld::sprites::spells {

// The Mega bomb (a chest item): every monster stops for 18 ticks at once, and on the 17th tick of its
// life every monster, wherever it is, takes poison damage; then the view shakes. One at a time.
class SpellMegaBomb : public ASpellShake {
  public:
    static constexpr double BASE_DAMAGE = 35;
    static constexpr int FIREBOLT_MULTIPLE = 8;
    static constexpr int FREEZE_TICKS = 18;
    static constexpr int FRAME_DAMAGE = 17;

    SpellMegaBomb(double startX, double startY, double targetX, double targetY,
                  const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
                  bool fake = false, double startRotation = NO_ROTATION);
    ~SpellMegaBomb() override;

    // The Mega bomb in play, or none.
    static SpellMegaBomb* gI() { return current_; }

    void init() override;
    void hit() override;
    void destroy(DestroyReason reason) override;

  protected:
    std::shared_ptr<ASprite> createClone(bool fake, int column, int row) const override;

  private:
    static inline SpellMegaBomb* current_ = nullptr;
};

}  // namespace brast::lvld::sprites::spells
