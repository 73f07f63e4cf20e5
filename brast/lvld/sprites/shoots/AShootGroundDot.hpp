#pragma once

#include "brast/lvld/sprites/shoots/AShoot.hpp"

namespace brast::lvld::sprites::shoots {

// A ground area at its target point that hits every periodFrames ticks during lifeFrames ticks; its
// damage (times the multiplier) is spread over those hits.
class AShootGroundDot : public AShoot {
  public:
    AShootGroundDot(const std::string& art, double startX, double startY, double targetX, double targetY,
                    const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
                    bool fake = false, double startRotation = NO_ROTATION);

    // Throws std::invalid_argument when lifeFrames is shorter than one period (no hit would fall).
    void init() override;
    void stateDefault() override;

    int periodFrames = 16;
    int framesElapsed = 0;
    int lifeFrames = 30;
};

}  // namespace brast::lvld::sprites::shoots
