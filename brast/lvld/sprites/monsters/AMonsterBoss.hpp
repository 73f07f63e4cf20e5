#pragma once

#include "brast/lvld/sprites/monsters/MonsterKind.hpp"

namespace brast::lvld::sprites::monsters {

class AEgg;

// A boss: its death is an event of the whole map. The first clearing death releases the rest of the
// wave at once (a later one holds the wave's spawning), then every other monster and egg dies with it;
// the boss itself pauses deathPauseTicks + 1 ticks (still a target, taking no damage), plays its death,
// holds 61 ticks and fades slowly. In multiplayer it dies like any monster.
class AMonsterBoss : public MonsterKind {
  public:
    AMonsterBoss(const MonsterKindValues& values, int column, int row,
                 const std::shared_ptr<lvld::APlayer>& owner = nullptr, bool fake = false);

    void init() override;
    bool isAlive() const override;
    bool inDeathPause() const;

    bool clearsMapOnDeath = true;
    bool firstDeath = true;
    bool holdsWaveOnDeath = true;
    int deathPauseTicks = 22;
    int countdown = 0;

  protected:
    bool onLifeZero() override;
    void startFade() override;
    void onKillAll(platform::Event& event) override;
    // The kill-all event of a clearing death.
    static void sendKillAll();
    void startDeathPause();
    void stateDeathPause();
    void startHold();
    void stateHold();
    // Every clip of the content stops.
    void stopClips();
    // Lays an egg of the class at the boss's cell (with a sub-cell offset) carrying the boss's level, the
    // speed factor and its remaining path; refused when the egg's sub-cell lies outside the map.
    bool layEgg(const std::shared_ptr<AEgg>& egg, double speedInit);
    bool eggSubCellInside(int offsetX, int offsetY) const;
};

}  // namespace brast::lvld::sprites::monsters
