#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brast::game {

class MapOpener;

// The campaign: its 34 maps in the order they open, the label the map selector shows for each, their
// waves in normal and hardcore difficulty, their levels, the monster bonus of hardcore, their music
// and the backgrounds some maps share; the names of a map's art; the level a map is played at; the
// start of a map; and the built-in help layouts (example defences shown after a lost map).
//
// A map is named by its number ("6"), its name ("Map_6") or its id, the class name of its art
// ("com.quorl.brast.parseid.Map_6"). Class-level only: making an instance throws "dont instanciate".
//
// A campaign map whose art has not been authored yet is listed with the others and reported as not
// playable (isPlayable); starting it is refused with a clear error instead of reaching for art that
// does not exist.
class MapsCatalog {
  public:
    MapsCatalog();

    static constexpr const char* MAP_CLASS_PREFIX = "com.quorl.brast.parseid.Map_";
    static constexpr const char* MAP_BG_CLASS_PREFIX = "com.quorl.brast.parseid.MapContainer_content";
    static constexpr int DEV_MAP_SCAN_END = 15;
    static constexpr int NB_MAPS = 34;

    // One campaign map, at its position in MAPS.
    struct CampaignMap {
        const char* number;
        const char* shownName;
        int normalLevel;  // -1: the level written in the map's art
        int nbWaves;
        int nbWavesHardcore;
        int levelHardcore;  // -1: no hardcore (the tutorials)
        double hardcoreMonsterBonus;
        int musicTheme;
    };
    static const std::array<CampaignMap, NB_MAPS>& MAPS();
    // The music of each theme number (0 to 4).
    static const std::array<const char*, 5>& MUSIC_THEMES();
    // Map number -> the map whose background (and, for a map outside the campaign, music) it uses.
    static std::optional<std::string> sharedBackgroundOf(std::string_view number);
    // The monster base bonus level of positions 0, 1 and 2.
    static constexpr std::array<double, 3> MAPS_MONSTER_BASE_BONUS{0, 0, 1.2};

    // --- names and positions ---
    // Position in MAPS of the number that follows the prefix; -1 when the id is not longer than the
    // prefix or the number is not in the campaign. The first characters are skipped, not compared.
    static int getMapIndex(std::string_view mapId);
    // Position of a map number; -1 outside the campaign.
    static int indexOfNumber(std::string_view number);
    static std::string getMapName(std::string_view mapId);
    static std::string getMapClassName(std::string_view number);
    // The background a map is drawn on: the one it shares with another map when that map's art is
    // authored, else its own.
    static std::string getMapBgClassName(std::string_view number);
    static std::string getMapBgFlaGfxName(std::string_view bgClassName);
    // The map number of an id or a name ("com.quorl.brast.parseid.Map_6", "Map_6" -> "6").
    static std::string numberOf(std::string_view mapIdOrName);
    // The map's art has been authored (its symbols are built into the packages).
    static bool isPlayable(std::string_view number);

    // --- levels ---
    static int getMapLevel(std::string_view number, bool hardcore = false);
    static int getMapLevelOrNumber(std::string_view number, bool hardcore = false);
    // The level the map is played at: the table's, else the authored level of its art (-1: none),
    // else its number.
    static int resolveMapLevel(std::string_view mapId, int authoredLevel, bool hardcore = false);
    static int getMapLevelById(std::string_view mapId);
    // The monster bonus level of a map: positions 0 to 2 of a solo map their base bonus, any other the
    // authored bonus when above 0; in hardcore the position's bonus is added. A match uses the fixed
    // bonus of the balance tables.
    static double monsterBonusLevel(std::string_view mapId, double authoredBonus, bool hardcore,
                                    bool multiplayer = false);
    // The waves played of `authored` authored waves: a campaign map must hold its hardcore count (a
    // developer assertion of level 1 reports a different one); hardcore plays all, normal the first
    // nbWaves. A map outside the campaign plays every authored wave.
    static int wavesToPlay(std::string_view mapId, int authored, bool hardcore);

    // --- music ---
    // The music of the map's theme; empty when it has none (the music then stops).
    static std::string musicOf(std::string_view mapId);
    // Plays the music of the map's theme through `play`, or calls `stop` when it has none (either may
    // be empty: nothing is played).
    static void playMapMusic(std::string_view mapId, const std::function<void(const std::string&)>& play,
                             const std::function<void()>& stop);

    // --- starting ---
    // Each start is handed to `opener` (the application flow) once the map is checked.
    // Starts a map without saved game; false (with an error report, nothing started) when the map's
    // art has not been authored.
    static bool launchMap(MapOpener& opener, std::string_view number, int level = -1, bool hardcore = false);
    // The map selector's start: the map by its number, name or id ("6", "Map_6", its class name), at
    // a level (-1: the campaign's level of the map). A match is played online, which this build does
    // not hold: a start with one is refused (false, error report), as is a map not authored.
    static bool startMap(MapOpener& opener, std::string_view mapId, int level = -1,
                         const std::optional<std::string>& match = std::nullopt, bool hardcore = false);
    // Starts the map of a saved-game text with it; false when the text is refused or its map is not
    // playable.
    static bool resumeSavedGame(MapOpener& opener, const std::string& text);
    static bool loadSavedGameText(MapOpener& opener, const std::string& text) {
        return resumeSavedGame(opener, text);
    }

    // --- help layouts ---
    static std::optional<std::string> getHelpScreenData(std::string_view mapName, int index);
    static bool hasHelpScreenData(std::string_view mapName, int index);
    // The number of layouts of the map.
    static int helpLayoutCount(std::string_view mapName);
};

}  // namespace brast::game
