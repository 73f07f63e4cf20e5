#pragma once

#include "brast/lvld/sprites/effects/AGfxEffect.hpp"

namespace brast::lvld::sprites::monsters {
class AMonster;
}

namespace brast::lvld::sprites::effects {

// The Troll boss's heal drawn on a monster: it lasts as many ticks as its animation has frames and
// heals the monster every second tick, the whole total over an even duration. It stops on the tick
// after the monster dies or loses its clip.
class TrollHeal : public AGfxEffect {
  public:
    static constexpr const char* ART = "TrollHeal";
    static constexpr int HEAL_EVERY = 2;

    void showAt(ASprite& monster) override;
    void setTotalHeal(double total);
    void onTick(platform::Event& event) override;
    void destroyEffect() override;

    double healPerStep() const { return healPerStep_; }

  protected:
    void onArtReady() override;

  private:
    std::weak_ptr<monsters::AMonster> target_;
    double healPerStep_ = 0;
};

}  // namespace brast::lvld::sprites::effects
