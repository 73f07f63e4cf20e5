#pragma once

namespace brast::game {

// The values and switches that the developer panel changes, read by the parts they tune. A run holds
// one (its DevOptions) and hands it to whoever reads it: the menus through the application flow, the
// map being played through its battle's links. Without the developer tool they keep their defaults, so
// the shipped game behaves as everywhere else described; a part given none reads defaults().
class ADevOptions {
  public:
    virtual ~ADevOptions() = default;

    bool SHORT_BANNERS = false;
    int NB_MONSTERS_W1 = 10;
    int NB_MONSTERS_PER_WAVE = 2;
    int NB_WAVES = 50;
    int LEVEL_MONSTER_W1 = 1;
    int LEVEL_MONSTER_PER_WAVE = 1;
    bool WALLS_DURING_WAVE = false;
    bool SKILL_CLICK_ALL = false;
    bool FAKE_INVENTORY = false;
    bool NO_SPELL_COOLDOWN = false;
    bool NO_SHAKE = false;
    bool SCREEN_WITH_PATHS = false;
    bool SHOW_CELLS = false;
    bool CASINO_TEST = false;
    bool BUILD_ANYTHING = false;

    // The level manager at each wave launch and after a restore; currentWave is the last launched wave
    // from 0.
    virtual void onWaveChanged(int currentWave) { (void)currentWave; }

    // The values of a run without developer options (read-only).
    static const ADevOptions& defaults();
    // `options`, or the defaults when none was given.
    static const ADevOptions& orDefaults(const ADevOptions* options) {
        return options ? *options : defaults();
    }
};

}  // namespace brast::game
