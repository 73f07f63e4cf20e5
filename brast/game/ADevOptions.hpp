#pragma once

namespace brast::game {

// The values and switches that the developer panel changes, read across the game. Without the
// developer tool they keep their defaults, so the shipped game behaves as everywhere else described.
class ADevOptions {
  public:
    virtual ~ADevOptions() = default;

    static inline ADevOptions* current = nullptr;

    static inline bool SHORT_BANNERS = false;
    static inline int NB_MONSTERS_W1 = 10;
    static inline int NB_MONSTERS_PER_WAVE = 2;
    static inline int NB_WAVES = 50;
    static inline int LEVEL_MONSTER_W1 = 1;
    static inline int LEVEL_MONSTER_PER_WAVE = 1;
    static inline bool WALLS_DURING_WAVE = false;
    static inline bool SKILL_CLICK_ALL = false;
    static inline bool FAKE_INVENTORY = false;
    static inline bool NO_SPELL_COOLDOWN = false;
    static inline bool NO_SHAKE = false;
    static inline bool SCREEN_WITH_PATHS = false;
    static inline bool SHOW_CELLS = false;
    static inline bool CASINO_TEST = false;
    static inline bool BUILD_ANYTHING = false;

    // The level manager at each wave launch and after a restore; currentWave is the last launched wave
    // from 0.
    virtual void onWaveChanged(int currentWave) { (void)currentWave; }

    // Every value back to its default (start of the program, tests).
    static void resetDefaults();
};

}  // namespace brast::game
