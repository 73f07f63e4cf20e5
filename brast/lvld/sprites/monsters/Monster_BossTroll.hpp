#pragma once

#include "brast/lvld/sprites/monsters/AMonsterBossFreezer.hpp"

#include <functional>

namespace brast::lvld::sprites::monsters {

// The Troll boss: freezes towers within 3 cells every 9 waypoints, and every HEAL_PERIOD ticks (counted
// from the wave's set-up) heals every other ground monster within HEAL_RADIUS sub-cells by
// HEAL_FRACTION of its life plus healAmount.
class Monster_BossTroll : public AMonsterBossFreezer {
  public:
    static constexpr int HEAL_RADIUS = 9;
    static constexpr double HEAL_FRACTION = 0.05;
    static constexpr int HEAL_BASE = 25;
    static constexpr int HEAL_PERIOD = 210;
    // Shows the heal on a monster and hands it the total, which the effect heals over its animation;
    // none: the total is healed at once.
    static inline std::function<void(AMonster& healed, double total)> showHeal;

    Monster_BossTroll(const std::string& content, int column, int row,
                      const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);

    void setUpForWave(int level, double lifeMultiplier = -1, int levelType = -1,
                      double speedScale = -1) override;
    void doAction() override;
    void healAround();

    int syncFrStart = -1;
    double healAmount = HEAL_BASE;
};

}  // namespace brast::lvld::sprites::monsters
