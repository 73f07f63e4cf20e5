#pragma once

#include "brast/lvld/sprites/towers/ATowerMage.hpp"

namespace brast::lvld::sprites::towers {

// The Mage of level indexes 0 and 1.
class TowerMage1 : public ATowerMage {
  public:
    TowerMage1(std::string contentClassString, int startCaseX, int startCaseY,
               const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);
};

}  // namespace brast::lvld::sprites::towers
