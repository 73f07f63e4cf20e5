#pragma once

#include "brast/lvld/sprites/effects/EffectClip.hpp"

namespace brast::lvld::sprites::effects {

// Ice drawn on a unit in two parts, mcBack and mcFront, scaled to the unit; the monster ice and the
// boss ice of towers share it. Its owner removes it.
class AIceOverlay : public EffectClip {
  public:
    // Takes both parts and the overlay off the display.
    void destroyEffect();

    std::shared_ptr<platform::DisplayObject> front() const { return front_; }
    std::shared_ptr<platform::DisplayObject> back() const { return back_; }

  protected:
    void onArtReady() override;
    // Both parts scaled by 0.8 x the unit's effect scale.
    void scaleToUnit(double effectScale);

    std::shared_ptr<platform::DisplayObject> front_;
    std::shared_ptr<platform::DisplayObject> back_;
};

}  // namespace brast::lvld::sprites::effects
