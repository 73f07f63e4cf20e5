#pragma once

#include "brast/game/IngameHud.hpp"
#include "brast/game/MapEndPopups.hpp"
#include "brast/game/SavedGameLink.hpp"
#include "brast/game/TutorialLink.hpp"
#include "brast/rules/BattleParts.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class DisplayObjectContainer;
}

namespace brast::game {

class AGameContent;

// Where the map being played and its level manager meet the subsystems around the battle: the HUD, the
// end popups and screens, the tutorial, the saved game, the campaign tables, sound and the application
// flow's root. Each battle has its own: whoever makes a map fills them in its battle before the map is
// made (the game copies the links its subsystems set up at start-up); every part has a default that lets
// a map be played headless (the recording stand-ins, no sound, no campaign entry).
struct GameLinks {
    // What the campaign tables say of a map.
    struct CampaignEntry {
        int index = -1;
        // The monster base bonus of the first maps; none further on (the map's own field is read).
        std::optional<double> baseBonus;
        double hardcoreBonus = 0;
        int nbWaves = 0;
        int nbWavesHardcore = 0;
    };

    // Makes the HUD of each set-up.
    std::function<std::shared_ptr<IngameHud>()> makeHud = [] { return std::make_shared<IngameHud>(); };
    std::shared_ptr<MapEndPopups> popups = std::make_shared<MapEndPopups>();
    std::shared_ptr<TutorialLink> tutorial = std::make_shared<TutorialLink>();
    std::shared_ptr<SavedGameLink> saves = std::make_shared<SavedGameLink>();

    // The campaign entry of a map id; none outside the campaign.
    std::function<std::optional<CampaignEntry>(const std::string& mapId)> campaignEntry;
    // Help layouts (pre-built example defences) of a map: whether layout i exists, and building it on the
    // map (its wave number, -9 when it does not exist).
    std::function<bool(const std::string& mapName, int index)> hasHelpScreenData;
    std::function<int(const std::string& mapName, int index)> showHelpScreenData;
    // The free show-paths of the human player for a map (-1 when none).
    std::function<int(const std::string& mapName)> freeShowPaths;
    // The human player's progress after a won map.
    std::function<void()> updateMapReached;
    // A match is in play (multiplayer).
    std::function<bool()> hasCurrentMatch;
    // Whether the developer store of saved games is on (developer setting and debug level above 2).
    std::function<bool()> developerSaves;

    // Sound: a named sound, the map's music theme, the music fading out, the music ducked for a banner
    // (volume share, fade step, milliseconds, listener group).
    std::function<void(const std::string& name)> playSound;
    std::function<void(const std::string& mapId)> playMapMusic;
    std::function<void()> fadeOutMusic;
    std::function<void(double volume, double step, int ms, const std::string& group)> duckMusic;
    // Unloads every loaded monster asset package.
    std::function<void()> unloadMonsterPackages;
    // The start-up root's hook, run once a map is ready.
    std::function<void(AGameContent&)> onGameContentReady;
    // The application flow's root container, where a map goes when it is not on the stage.
    std::function<std::shared_ptr<platform::DisplayObjectContainer>()> rootContainer;

    // The running battle's links (blank outside every battle).
    static GameLinks& get() { return rules::BattleParts::runningPartOrBlank<GameLinks>(); }
    // Back to the defaults.
    static void reset() { get() = GameLinks(); }
};

}  // namespace brast::game
