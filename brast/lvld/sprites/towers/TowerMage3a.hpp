#pragma once

#include "brast/lvld/sprites/towers/ATowerMage.hpp"

namespace brast::lvld::sprites::towers {

// The Mage's branch a: chain lightning with extraBounces more hits.
class TowerMage3a : public ATowerMage {
  public:
    TowerMage3a(std::string contentClassString, int startCaseX, int startCaseY,
                const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);
    void applyDamage(shoots::AShoot& shot) override;

    int extraBounces = 0;
};

}  // namespace brast::lvld::sprites::towers
