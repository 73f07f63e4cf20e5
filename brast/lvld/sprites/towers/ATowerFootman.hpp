#pragma once

#include "brast/lvld/sprites/towers/ATower.hpp"

namespace brast::lvld::sprites::towers {

// The Footman: a melee fighter that strikes ground monsters close by.
class ATowerFootman : public ATower {
  public:
    ATowerFootman(std::string contentClassString, int startCaseX, int startCaseY,
                  const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);
    ASprite* findTarget() override;
    void applyDamage(shoots::AShoot& shot) override;
    // The strike's damage comes from the tower, not from the probe.
    double getShotDamage() override;

    double strikeDamage = 3.83;

  protected:
    void applyEquipment() override;
};

}  // namespace brast::lvld::sprites::towers
