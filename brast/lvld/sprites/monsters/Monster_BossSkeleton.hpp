#pragma once

#include "brast/lvld/sprites/monsters/AMonsterBossFreezer.hpp"

#include <array>

namespace brast::lvld::sprites::monsters {

// The Skeleton boss: freezes towers within 2 cells every 11 waypoints, every INVOKE_EVERY waypoints
// stops to lay four skeleton eggs on the diagonal sub-cells of its cell ("invoc"), and is reborn once:
// its first death pays nothing, kills every other monster and holds the wave; 61 ticks after its death
// animation it plays "reborn" and walks on with full life, and the wave spawns again.
class Monster_BossSkeleton : public AMonsterBossFreezer {
  public:
    static constexpr std::array<int, 4> EGG_OFFSETS_X{-1, -1, 1, 1};
    static constexpr std::array<int, 4> EGG_OFFSETS_Y{-1, 1, -1, 1};
    static constexpr int INVOKE_EVERY = 6;
    static constexpr int LIFE = 3000;
    static constexpr int LIFE_HARDCORE = 5000;
    static constexpr double LIFE_FACTOR = 0.5;

    Monster_BossSkeleton(const std::string& content, int column, int row,
                         const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);

    void setUpForWave(int level, double lifeMultiplier = -1, int levelType = -1,
                      double speedScale = -1) override;
    void onTargetReached() override;
    void killFake() override;
    bool inInvocation() const;
    bool inRebirth() const;

    double speedInitFactor = 0;
    int nbLivesLeft = 1;
    bool reactsToKillAll = true;

  protected:
    bool onLifeZero() override;
    void startDying() override;
    void startFade() override;
    void onKillAll(platform::Event& event) override;
    void startInvocation();
    void stateInvocation();
    void startRebirthPause();
    void stateRebirthPause();
    void startRebirth();
    void stateRebirth();

  private:
    void layEggs();
    bool eggsLaid_ = false;
};

}  // namespace brast::lvld::sprites::monsters
