#pragma once

#include "brast/lvld/sprites/towers/ATower_Fearable.hpp"

namespace brast::lvld::sprites::towers {

// The Archer: long range arrows, afraid of ground monsters next to it.
class ATowerArcher : public ATower_Fearable {
  public:
    ATowerArcher(std::string contentClassString, int startCaseX, int startCaseY,
                 const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);

  protected:
    void applyEquipment() override;
};

}  // namespace brast::lvld::sprites::towers
