/*
 * Does its whole work inside launch; the local reference keeps the shot valid until the call
 * returns.
 */
#include "brast/lvld/sprites/shoots/AShootInstant.hpp"

namespace brast::lvld::sprites::shoots {

void AShootInstant::launch(const std::shared_ptr<ABuilding>& byShooter) {
    auto keep = shared_from_this();
    recordShooter(byShooter);
    hit();
    destroy(DestroyReason::Died);
}

}  // namespace brast::lvld::sprites::shoots
