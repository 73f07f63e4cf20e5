#pragma once

#include "brast/lvld/sprites/towers/ATowerArcher.hpp"

namespace brast::lvld::sprites::towers {

// The Archer of level indexes 0 and 1.
class TowerArcher1 : public ATowerArcher {
  public:
    TowerArcher1(std::string contentClassString, int startCaseX, int startCaseY,
                 const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);
};

}  // namespace brast::lvld::sprites::towers
