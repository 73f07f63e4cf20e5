#pragma once

#include "brast/lvld/sprites/towers/ATowerFootman.hpp"

#include "brast/lvld/sprites/shoots/AShoot.hpp"

namespace brast::lvld::sprites::towers {

// The Footman's branch a: heavier blows, all magic, with a divine strike every divineEvery strikes.
class TowerFootman3a : public ATowerFootman {
  public:
    TowerFootman3a(std::string contentClassString, int startCaseX, int startCaseY,
                   const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);
    void applyDamage(shoots::AShoot& shot) override;
    std::string getShotDamageType() const override { return shoots::AShoot::DAMAGE_MAGIC; }

    double divineFactor = 1;
    int divineEvery = 0;
};

}  // namespace brast::lvld::sprites::towers
