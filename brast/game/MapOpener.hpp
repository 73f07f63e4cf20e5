#pragma once
// What opens the map being played from the campaign's starts (the map selector, a saved game, the
// developer's saves): the application flow, or a test's stand-in. The catalogue checks the map and
// hands it the map id, the background id, the level, the saved-game text (none: a new game) and the
// difficulty.
#include <optional>
#include <string>

namespace brast::game {

class MapOpener {
  public:
    virtual ~MapOpener() = default;
    virtual void openMap(const std::string& mapId, const std::string& bgId, int level,
                         const std::optional<std::string>& savedGame, bool hardcore) = 0;
};

}  // namespace brast::game
