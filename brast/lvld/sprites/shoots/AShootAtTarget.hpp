#pragma once

#include "brast/lvld/sprites/shoots/AShoot.hpp"

namespace brast::lvld::sprites::shoots {

// A shot shown at its target point: it hits when its animation shows frameDamage and ends on its last
// frame.
class AShootAtTarget : public AShoot {
  public:
    AShootAtTarget(const std::string& art, double startX, double startY, double targetX, double targetY,
                   const std::shared_ptr<ASprite>& aimed, const std::shared_ptr<lvld::APlayer>& shotOwner,
                   bool fake = false, double startRotation = NO_ROTATION);

    void stateDefault() override;

    int frameDamage = 2;

  protected:
    void setContent(std::shared_ptr<platform::DisplayObject> clip) override;
};

}  // namespace brast::lvld::sprites::shoots
