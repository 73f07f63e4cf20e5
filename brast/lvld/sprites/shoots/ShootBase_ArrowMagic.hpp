#pragma once

#include "brast/lvld/sprites/shoots/AShootBase.hpp"

namespace brast::lvld::sprites::shoots {

// A ballista bolt: the magic bolt (the magic skill without the poison one).
class ShootBase_ArrowMagic : public AShootBase {
  public:
    ShootBase_ArrowMagic(double startX, double startY, double targetX, double targetY,
                         const std::shared_ptr<ASprite>& aimed,
                         const std::shared_ptr<lvld::APlayer>& shotOwner, bool fake = false,
                         double startRotation = NO_ROTATION,
                         std::optional<platform::Point> fromOrigin = std::nullopt);
};

}  // namespace brast::lvld::sprites::shoots
