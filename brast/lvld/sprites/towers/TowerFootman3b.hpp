#pragma once

#include "brast/lvld/sprites/towers/ATowerFootman.hpp"

namespace brast::lvld::sprites::towers {

// The Footman's branch b: lighter blows that hit every monster around the target, with a mutilation slow
// every mutilationEvery strikes.
class TowerFootman3b : public ATowerFootman {
  public:
    TowerFootman3b(std::string contentClassString, int startCaseX, int startCaseY,
                   const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);
    void applyDamage(shoots::AShoot& shot) override;

    static constexpr int STRIKE_RADIUS = 70;
    double mutilationSlowFactor = 1;
    int mutilationFrames = 0;
    int mutilationEvery = 0;
};

}  // namespace brast::lvld::sprites::towers
