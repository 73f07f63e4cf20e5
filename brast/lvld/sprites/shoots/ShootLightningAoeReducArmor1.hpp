#pragma once

#include "brast/lvld/sprites/shoots/AShootAtTarget.hpp"

namespace brast::lvld::sprites::shoots {

// The branch-b Mage's lightning: an area hit that lowers the armour of every living victim.
class ShootLightningAoeReducArmor1 : public AShootAtTarget {
  public:
    ShootLightningAoeReducArmor1(double startX, double startY, double targetX, double targetY,
                                 const std::shared_ptr<ASprite>& aimed,
                                 const std::shared_ptr<lvld::APlayer>& shotOwner, bool fake = false,
                                 double startRotation = NO_ROTATION);

  protected:
    void afterHitOne(ASprite& victim) override;
};

}  // namespace brast::lvld::sprites::shoots
