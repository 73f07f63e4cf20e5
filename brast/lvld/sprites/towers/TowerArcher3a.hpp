#pragma once

#include "brast/lvld/sprites/towers/ATowerArcher.hpp"

namespace brast::lvld::sprites::towers {

// The Archer's branch a: sniper bullets, two at a time at two targets when it can (a volley counts as
// one shot), and every rainEvery volleys an extra volley rainDelay ticks later.
class TowerArcher3a : public ATowerArcher {
  public:
    static constexpr int RAIN_DELAY = 14;
    static constexpr double VOLLEY_ANGLE = 25;

    TowerArcher3a(std::string contentClassString, int startCaseX, int startCaseY,
                  const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);

    bool hasSecondTarget() const;
    std::shared_ptr<ASprite> secondTarget() const { return secondTarget_.lock(); }
    void startAttack() override;
    void computeFacing() override;
    void fireShot() override;
    void stateRain();
    bool isRaining() const { return isStateFunction(static_cast<StateFn>(&TowerArcher3a::stateRain)); }

    int rainDelay = RAIN_DELAY;
    int rainEvery = 0;
    int rainFramesLeft = 0;
    double startAtkSpeed = 0;
    // Volleys fired, extra volleys included.
    int volleys = 0;

  protected:
    bool animatesIdle() const override { return ATowerArcher::animatesIdle() && !isRaining(); }

  private:
    void findSecondTarget();
    // One shot at the target, or one at each of the two targets.
    void fireVolley();
    std::weak_ptr<ASprite> secondTarget_;
};

}  // namespace brast::lvld::sprites::towers
