#pragma once

#include "brast/lvld/sprites/towers/ATowerMage.hpp"

namespace brast::lvld::sprites::towers {

// The Mage's branch b: armour-lowering lightning and, every lavaEvery shots from the first, burning ground.
class TowerMage3b : public ATowerMage {
  public:
    TowerMage3b(std::string contentClassString, int startCaseX, int startCaseY,
                const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);
    void onHitFrame() override;

    double lavaFactor = 1;
    int lavaFrames = 0;
    int lavaEvery = 0;
    // Burning grounds left so far.
    int lavaCount = 0;
};

}  // namespace brast::lvld::sprites::towers
