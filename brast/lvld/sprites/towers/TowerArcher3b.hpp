#pragma once

#include "brast/lvld/sprites/towers/ATowerArcher.hpp"

namespace brast::lvld::sprites::towers {

// The Archer's branch b: poison arrows, stronger by poisonFactor.
class TowerArcher3b : public ATowerArcher {
  public:
    TowerArcher3b(std::string contentClassString, int startCaseX, int startCaseY,
                  const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);
    void applyDamage(shoots::AShoot& shot) override;

    double poisonFactor = 1;
};

}  // namespace brast::lvld::sprites::towers
