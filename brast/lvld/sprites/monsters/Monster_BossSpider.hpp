#pragma once

#include "brast/lvld/sprites/monsters/AMonsterBoss.hpp"

namespace brast::lvld::sprites::monsters {

// The Spider boss: every EGG_EVERY waypoints it lays a spider egg at its cell and walks on.
class Monster_BossSpider : public AMonsterBoss {
  public:
    static constexpr int EGG_EVERY = 6;

    Monster_BossSpider(const std::string& content, int column, int row,
                       const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);

    void setUpForWave(int level, double lifeMultiplier = -1, int levelType = -1,
                      double speedScale = -1) override;
    void onTargetReached() override;

    int stepCount = 0;
    double speedInitFactor = 0;
};

}  // namespace brast::lvld::sprites::monsters
