#pragma once

#include "brast/lvld/sprites/towers/ATowerFootman.hpp"

namespace brast::lvld::sprites::towers {

// The Footman of level indexes 0 and 1.
class TowerFootman1 : public ATowerFootman {
  public:
    TowerFootman1(std::string contentClassString, int startCaseX, int startCaseY,
                  const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);
};

}  // namespace brast::lvld::sprites::towers
