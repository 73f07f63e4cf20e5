#pragma once

#include "brast/lvld/sprites/shoots/AShootInstant.hpp"

#include <optional>

namespace brast::lvld::sprites::shoots {

// The Footman's blow: no clip, its centre is the point it was aimed at (the target's position); it may
// hit an area (flyers included) and carry a mutilation slow.
class ShootFootmanStrike : public AShootInstant {
  public:
    ShootFootmanStrike(double startX, double startY, double targetX, double targetY,
                       const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
                       bool fake = false, double startRotation = NO_ROTATION);

    // Only scales the radius: no clip, no subscription, no state.
    void init() override;
    void setStrike(double strikeDamage, const std::optional<std::string>& type = std::nullopt);
    void setAreaRadius(int r) { areaRadius = r; }

    double mutilationSlowFactor = 1;
    int mutilationFrames = 0;

  protected:
    void afterHitOne(ASprite& victim) override;
};

}  // namespace brast::lvld::sprites::shoots
