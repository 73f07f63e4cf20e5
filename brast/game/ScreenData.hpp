#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brast::game {

// The saved-game text of a solo map in progress: one line, a head of fields joined by "$" (lives, map
// name, the next wave's number, difficulty, gold, the three spell cool-downs, tower moves left, the
// time of writing, then one record per building), "£", and the JSON object of the monsters killed on
// the map. The same text carries the help layouts and, in a match, the player's layout to the
// opponent, so it is outside input: parse() takes only what the game writes, within bounds, and
// refuses anything else with a clear error.
class ScreenData {
  public:
    static constexpr std::string_view KILLS_SEPARATOR = "\xC2\xA3";  // "£"
    static constexpr char FIELD_SEPARATOR = '$';
    static constexpr std::size_t HEAD_FIELDS = 10;

    // Bounds of what a text may hold.
    static constexpr std::size_t MAX_TEXT_BYTES = 256 * 1024;
    static constexpr std::size_t MAX_RECORDS = 2000;
    static constexpr std::size_t MAX_KILL_KINDS = 200;
    static constexpr std::size_t MAX_KIND_NAME = 64;
    static constexpr std::int64_t MAX_LIVES = 100000;
    static constexpr std::int64_t MAX_WAVE = 1000;
    static constexpr std::int64_t MAX_COOLDOWN = 100000;
    static constexpr std::int64_t MAX_MOVES = 1000;
    static constexpr std::int64_t MAX_KILLS = 100000000;
    static constexpr int MAX_MAP_NUMBER = 9999;
    static constexpr int MAX_GRID = 200;  // the map reader's largest grid side

    // One building record: "TowerMage3b monster.Mage3b monster.Mage1 mi17 mj7 1 1 lv2 in1".
    struct Record {
        std::string cls;          // class name without its package ("TowerMage3b")
        std::string look;         // art symbol without "com.quorl.brast.parseid." ("monster.Mage3b")
        std::string description;  // the description's symbol the same way, or "null"
        int column = 0;
        int row = 0;
        bool sellable = true;
        bool countsForPrice = true;
        int level = 0;
        int branch = 0;

        bool isMiniBallista() const { return look == MINI_BALLISTA_LOOK; }
        std::string toText() const;
    };
    static constexpr std::string_view MINI_BALLISTA_LOOK = "monster.BaseShooter1Mini";
    static constexpr std::string_view MINI_BALLISTA_CLASS = "BaseShooterL1_Rot";

    std::int64_t lives = 0;
    std::string mapName;        // "Map_6"
    std::int64_t nextWave = 1;  // counted from 1: currentWave + 2
    bool hardcore = false;
    std::int64_t gold = 0;
    std::array<std::int64_t, 3> cooldowns{0, 0, 0};  // Firebolt, Freeze, Berserk, in ticks
    std::int64_t moves = 0;
    std::uint32_t time = 0;  // whole seconds of the Unix time
    std::vector<Record> records;
    std::map<std::string, std::int64_t> kills;

    // The text, exactly as the game writes it.
    std::string toText() const;
    // The head's fields, records included, as the reader of records takes them.
    std::vector<std::string> fields() const;

    // Reads a text; none (and `error` says why) when it is not one the game writes: a missing "£",
    // a head field missing or not a decimal number within its bounds, a map name other than "Map_"
    // and a number, a record that is not nine tokens of a known building with its own looks, a cell
    // outside the largest grid, a level or branch that no building has, too many records, or kills
    // that are not a JSON object of kind names and counts.
    static std::optional<ScreenData> parse(std::string_view text, std::string& error);
    static std::optional<Record> parseRecord(std::string_view field, std::string& error);

    // The current time as the text writes it: the Unix time in milliseconds / 1000, nearest integer.
    static std::uint32_t nowSeconds();
};

}  // namespace brast::game
