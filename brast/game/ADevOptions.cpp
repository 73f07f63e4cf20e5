#include "brast/game/ADevOptions.hpp"

namespace brast::game {

void ADevOptions::resetDefaults() {
    current = nullptr;
    SHORT_BANNERS = false;
    NB_MONSTERS_W1 = 10;
    NB_MONSTERS_PER_WAVE = 2;
    NB_WAVES = 50;
    LEVEL_MONSTER_W1 = 1;
    LEVEL_MONSTER_PER_WAVE = 1;
    WALLS_DURING_WAVE = false;
    SKILL_CLICK_ALL = false;
    FAKE_INVENTORY = false;
    NO_SPELL_COOLDOWN = false;
    NO_SHAKE = false;
    SCREEN_WITH_PATHS = false;
    SHOW_CELLS = false;
    CASINO_TEST = false;
    BUILD_ANYTHING = false;
}

}  // namespace brast::game
