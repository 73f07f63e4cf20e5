/*
 * Declares a bolt with the same constructor parameters as ShootBase_ArrowMagic and no overrides of
 * its own.
 */
#pragma once

#include "brast/lvld/sprites/shoots/AShootBase.hpp"

namespace brast::lvld::sprites::shoots {

// A ballista bolt: the poison bolt (the poison skill).
class ShootBase_ArrowPoison : public AShootBase {
  public:
    // Leaving out fromOrigin passes nullopt, which stays distinguishable from an explicit origin
    // at (0, 0).
    ShootBase_ArrowPoison(double startX, double startY, double targetX, double targetY,
                          const std::shared_ptr<ASprite>& aimed,
                          const std::shared_ptr<lvld::APlayer>& shotOwner, bool fake = false,
                          double startRotation = NO_ROTATION,
                          std::optional<platform::Point> fromOrigin = std::nullopt);
};

}  // namespace brast::lvld::sprites::shoots
