#pragma once

#include "brast/game/ScreenData.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brast::lvld {
class APlayer;
}

namespace brast::lvld::sprites {
class ABuilding;
}

namespace brast::game {

// Puts a saved-game text back on the map being played. Everything is checked before anything is
// built: the text itself (ScreenData::parse), then every record against the map (a cell inside its
// grid, one building a cell, a class this build makes, a description the catalogue holds). A text
// that fails is refused with a clear error and the map is left as it was; one that passes is built
// whole (a building that fails while it is made takes back the ones made before it).
class ScreenDataReader {
  public:
    // What the rest of the map being played takes from a restored text: the level manager's current
    // wave (the next wave's number minus 2), the spell buttons' cool-downs, the tower moves left and the
    // kill counts. Unset parts are skipped.
    struct Target {
        std::function<void(int currentWave)> setCurrentWave;
        std::function<void(const std::array<std::int64_t, 3>&)> setSpellCooldowns;
        std::function<void(std::int64_t)> setMoves;
        std::function<void(const std::map<std::string, std::int64_t>&)> setKills;
        std::function<void()> refreshPrices;
    };

    struct Result {
        bool ok = false;
        std::string error;
        int wave = 0;  // the text's next wave (field 2)
        // The buildings made, in the order of the records; the caller keeps them, as the maker of
        // every map sprite does.
        std::vector<std::shared_ptr<lvld::sprites::ABuilding>> built;
    };

    // The buildings of the records on the current map container, owned by `owner`; fake copies
    // (display only, owned by nobody, inert) when asked.
    static Result buildSprites(const ScreenData& data, const std::shared_ptr<lvld::APlayer>& owner,
                               bool fake = false);
    // The whole restore for the player: buildings, lives, wave, gold (iron 0), cool-downs, moves, kills.
    static Result restore(const std::string& text, const std::shared_ptr<lvld::APlayer>& player,
                          const Target& target);
};

}  // namespace brast::game
