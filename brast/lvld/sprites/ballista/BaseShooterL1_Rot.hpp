#pragma once

#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"

namespace brast::lvld::sprites::ballista {

// The ballista of the game, both the map's ("monster.BaseShooter1") and the mini one on a wall
// ("monster.BaseShooter1Mini"): 1.3 attacks a second, plain bolts, the blow on frame 15.
class BaseShooterL1_Rot : public ABaseShooter {
  public:
    static constexpr double ATTACK_SPEED = 1.3;
    static constexpr int HIT_FRAME = 15;

    BaseShooterL1_Rot(std::string contentClassString, int startCaseX, int startCaseY,
                      const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);

  protected:
    std::shared_ptr<ASprite> createClone(bool fake, int column, int row) const override;
};

}  // namespace brast::lvld::sprites::ballista
