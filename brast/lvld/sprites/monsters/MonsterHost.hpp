#pragma once

#include <cstdint>
#include <string>

namespace brast::lvld::sprites::monsters {

// What monsters ask of the level manager: lives lost at the goal, kills counted, the index of the last
// launched wave (for the gold of a kill) and whether the remaining monsters of a wave are being released
// at once; bosses release or hold the current wave through it. The level manager implements it; without one,
// monsters take the lives from the level clock's player and the wave index is 0.
class MonsterHost {
  public:
    virtual ~MonsterHost() = default;
    virtual void loseLives(std::int32_t lives) = 0;
    virtual void addMonsterKilled(const std::string& kindName) = 0;
    virtual int currentWave() const = 0;
    virtual bool forcingWaveEnd() const { return false; }
    // A boss's clearing death: every monster of the current wave not yet spawned enters at once, silently.
    virtual void winCurrentWave() = 0;
    // Stops (true) or resumes (false) the current wave's spawning on ticks.
    virtual void holdSpawning(bool stop) = 0;
};

}  // namespace brast::lvld::sprites::monsters
