#pragma once

#include "brast/lvld/sprites/walls/AWall.hpp"

#include "platform/display/MovieClip.hpp"

#include <memory>
#include <string>
#include <vector>

namespace brast::lvld {
class MapCell;
}

namespace brast::lvld::sprites::walls {

// A wall that strikes back: when a blow hurts it (and does not bring it down), and its waiting time
// since the last strike is over, it plays its strike clip; on the clip's hit frame every monster in the
// 3 x 3 cells around it, flyers included, takes magic damage. Damage over time never provokes a strike.
// It does not regenerate: the regeneration skill raises its strike instead.
class AWallRetaliating : public AWall {
  public:
    // The strike grows by this factor per level of the owner.
    static constexpr double DMG_GAIN_PERPLAYER_LEVEL = 1.085;

    AWallRetaliating(std::string contentClassString, int startCaseX, int startCaseY,
                     const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);

    int strikeDamage = 0;
    // Strikes per second at level 0; init raises it level by level.
    double attackSpeed = 0.05;
    // Ticks between strikes, counted from the end of the last one.
    double attackPeriod = -1;
    double lastAttackTick = 0;
    // The frame of the strike clip on which the blow lands.
    int attack_HitFrame = 11;
    int attackAnimTotalFrames = 0;
    double speedFactorPerLevel = 1.2;

    void init() override;
    bool takeDamage(double amount, ABuilding* attacker = nullptr, const std::string& damageType = "Physical",
                    bool overTime = false) override;
    void stateDefault() override {}
    void setStateDefault() override;
    bool needsTick() const override { return true; }
    void switchPause(platform::Event& event) override;

    bool striking() const { return isStateFunction(static_cast<StateFn>(&AWallRetaliating::stateAttack)); }
    const std::vector<MapCell*>& strikeCells() const { return strikeCells_; }

  protected:
    void onDestroyed() override;
    void startAttack();
    void stateAttack();
    // Every mobile of the strike cells takes the strike.
    void strike();
    void computeAttackSpeed();

  private:
    void strikeClipAtRest();

    std::shared_ptr<platform::MovieClip> strikeClip_;
    std::vector<MapCell*> strikeCells_;
};

}  // namespace brast::lvld::sprites::walls
