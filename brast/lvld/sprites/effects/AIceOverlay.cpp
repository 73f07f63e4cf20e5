/*
 * Finds the two ice parts by name once the art is in place, then scales them and takes them down.
 */
#include "brast/lvld/sprites/effects/AIceOverlay.hpp"

namespace brast::lvld::sprites::effects {

void AIceOverlay::onArtReady() {
    front_ = getChildByName("mcFront");
    back_ = getChildByName("mcBack");
}

void AIceOverlay::scaleToUnit(double effectScale) {
    const double scale = 0.8 * effectScale;
    for (const auto& part : {front_, back_}) {
        if (!part) continue;
        // Multiplies the scale the part already has: 0.5 with an effect scale of 1.5 becomes 0.5 x
        // 1.2 = 0.6, and a second call would scale it again.
        part->setScaleX(part->scaleX() * scale);
        part->setScaleY(part->scaleY() * scale);
    }
}

void AIceOverlay::destroyEffect() {
    // Each part leaves its own parent, which need not be this overlay.
    removeFromParent(front_);
    removeFromParent(back_);
    front_.reset();
    back_.reset();
    if (auto* p = parent()) p->removeChild(this);
}

}  // namespace brast::lvld::sprites::effects
