#pragma once

#include "brast/lvld/sprites/effects/EffectClip.hpp"
#include "platform/events/Listener.hpp"

#include <optional>

namespace brast::lvld::sprites::monsters {
class AMonster;
}

namespace brast::lvld::sprites::effects {

// The gold coin that flies from a killed monster to the HUD's gold counter; the gold is credited to the
// clock's current player on the tick after the coin reaches the counter. A coin still flying when the
// level's sprites are destroyed is removed without crediting its gold.
class GoldGain : public EffectClip {
  public:
    static constexpr const char* ART = "GoldGain";
    static constexpr int BASE_SPEED = 50;

    GoldGain();
    ~GoldGain() override;

    // Where the running battle's coins fly: the HUD (above the map) and its gold counter's coin icon; the
    // HUD sets them when it is up and clears them when it goes. Without them kill gold is credited at once.
    static void setCounter(const std::shared_ptr<platform::DisplayObjectContainer>& hud,
                           const std::shared_ptr<platform::DisplayObject>& counterIcon);
    static bool hasCounter();
    // The target point in the HUD's coordinates, worked out on the first coin and kept.
    static const std::optional<platform::Point>& target();
    static void reset();

    void init(monsters::AMonster& monster, int goldAmount);
    void onTick();
    void destroyCoin();

    int speed = 0;
    int gold = 0;
    platform::Point step;
    double xNum = 0;
    double yNum = 0;
    bool credited() const { return credited_; }

  private:
    struct Counter {
        std::weak_ptr<platform::DisplayObjectContainer> hud;
        std::weak_ptr<platform::DisplayObject> icon;
        std::optional<platform::Point> target;
    };
    static Counter& counter();

    platform::Listener onTick_;
    platform::Listener onDestroyAll_;
    std::shared_ptr<GoldGain> self_;
    bool credited_ = false;
};

}  // namespace brast::lvld::sprites::effects
