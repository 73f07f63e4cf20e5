#pragma once

#include "brast/lvld/sprites/shoots/AShoot.hpp"

namespace brast::lvld::sprites::shoots {

// A shot without a clip: launch records the shooter, hits and destroys the shot, all in the call.
class AShootInstant : public AShoot {
  public:
    using AShoot::AShoot;

    void launch(const std::shared_ptr<ABuilding>& byShooter) override;
};

}  // namespace brast::lvld::sprites::shoots
