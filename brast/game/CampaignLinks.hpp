#pragma once

#include "brast/game/GameLinks.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brast::lvld::sprites {
class ABuilding;
}

namespace brast::game {

class DevOptions;

struct GameLinks;

// Joins the campaign to the map being played (GameLinks): the slot's human player as the current
// player, the saved-game text written at the autosaves and read back when a map starts from one, the
// campaign tables of a map, the help layouts, the free path previews, the progress after a won map,
// the music, and the monsters met and killed.
class CampaignLinks {
  public:
    CampaignLinks() = delete;

    // Sets the parts of GameLinks (run after GameLinks::reset).
    static void install(GameLinks& links);
    // What the campaign tables say of a map (its position, waves in both difficulties, monster
    // bonuses); none for a map outside the campaign.
    static std::optional<GameLinks::CampaignEntry> campaignEntry(const std::string& mapId);
    // The developer panel's actions on the map being played (and on the slot's human player), for the
    // run's options.
    static void installDevHooks(DevOptions& options);
    // The saved-game text of the map being played, or "" when no map with a human player is played.
    static std::string writeSavedGame();
    // The name a refused saved game is kept under in the storage folder (with the time added).
    static constexpr const char* REFUSED_FILE = "savedGame_refused.txt";
    // Puts a saved game back on the map being played; false when the text is refused: the map starts as
    // it was, without it, the text is kept aside in the storage folder and the error report says where.
    static bool restoreSavedGame(const std::string& text);
    // Keeps a refused text in a file of its own in the storage folder; says where (or why it could not).
    static std::string keepAside(const std::string& text);
    // The buildings that restores and help layouts made in the running battle (the map keeps them while
    // it is played).
    static std::vector<std::shared_ptr<lvld::sprites::ABuilding>>& restored();
};

}  // namespace brast::game
