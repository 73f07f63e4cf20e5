#pragma once

#include "brast/lvld/sprites/effects/EffectClip.hpp"
#include "platform/events/Listener.hpp"

#include <memory>
#include <string>

namespace brast::lvld {
class ALvlD;
}

namespace brast::lvld::sprites {
class ASprite;
}

namespace brast::lvld::sprites::effects {

// A short-lived clip drawn over the map (a critical hit, lives lost, a heal), made from its art symbol.
// It counts its life in ticks of the level clock, so it pauses with the game and runs faster at higher
// speeds: it is removed on the tick after `duration` ticks have passed since init. Made with
// create<T>(), which gives it the children and frames of its art.
class AGfxEffect : public EffectClip {
  public:
    AGfxEffect() = default;
    ~AGfxEffect() override;

    // At (x, y), counting ticks of the current level clock from now.
    virtual void init(double atX, double atY);
    // For an opponent's replay: drawn in the sprites layer, counting the steps of `replay` instead.
    void toReplayMode(const std::shared_ptr<platform::EventDispatcher>& replay);
    virtual void showAt(ASprite& sprite);
    virtual void onTick(platform::Event& event);
    // Unsubscribes and takes the clip off the display.
    virtual void destroyEffect();

    int duration = 10;
    int ticksShown = 0;
    bool destroyed() const { return destroyed_; }

  protected:
    void subscribeClock();
    void unsubscribeAll();

  private:
    platform::Listener onTick_;
    platform::Listener onCleared_;
    std::weak_ptr<platform::EventDispatcher> source_;
    // An effect being shown keeps itself alive until it ends.
    std::shared_ptr<AGfxEffect> self_;
    bool destroyed_ = false;
};

}  // namespace brast::lvld::sprites::effects
