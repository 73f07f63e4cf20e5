#pragma once
// Reads one authored map text (assets/maps/map_<n>.txt): the grid of cell kinds, the map's values, the
// ballista place, the decor and the waves of every start. README.md in assets/maps/ describes the format.
// Every fault is a std::runtime_error that names the file and the line.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tools::assetgen {

struct MapSpawn {
    std::string kind;  // a monster kind: Skeleton, FlyingBat ...
    int tick = 0;      // spawn tick counted from the wave's launch
};

struct MapStart {
    int column = 0, row = 0;
    bool allowFlying = true;
    std::vector<std::vector<MapSpawn>> waves;  // wave 1 first
    int line = 0;                              // line of its "waves" block, 0 when it has none
};

struct MapDecor {
    std::string symbol;  // qualified name of a container symbol
    int column = 0, row = 0;
    int line = 0;
};

struct MapDef {
    int number = 0;
    std::string file;
    int columns = 0, rows = 0;
    std::vector<std::vector<std::string>> kinds;  // [column][row]: the part after "CaseMap_"
    std::vector<std::vector<std::string>> names;  // [column][row]: instance names ("mcStep3"), mostly empty
    // [column][row]: the kind whose ground is drawn there; a building's cell shows the ground it stands on
    // (grass for one written in the grid).
    std::vector<std::vector<std::string>> ground;
    // Text field name ("txtGold") -> its text, in the order of the file.
    std::vector<std::pair<std::string, std::string>> values;
    std::optional<std::pair<int, int>> ballista;  // (column, row)
    std::vector<MapDecor> decor;
    std::vector<MapStart> starts;  // in reading order: column by column from the left, each from the top
};

class MapSource {
  public:
    MapSource() = delete;

    // The map of a file named map_<n>.txt.
    static MapDef readFile(const std::string& path);
    static MapDef parse(const std::string& text, const std::string& fileName, int number);
    // The map number of a file name "map_<n>.txt", 0 when the name has another form.
    static int numberOfFileName(const std::string& fileName);

    // Cell codes and their kinds, in the order of the table of the format.
    static const std::vector<std::pair<std::string, std::string>>& cellCodes();
    // The monster kinds a wave may name.
    static const std::vector<std::string>& monsterKinds();
    // The ground kinds a tower or a wall may stand on (as the game's cells allow them).
    static bool takesTower(const std::string& kind);
    static bool takesWall(const std::string& kind);
    // A start from which no walk leads to a goal (passing every cell but the blocked ones, corners cut as
    // the monsters' path search cuts them); none when every start reaches one.
    static std::optional<std::pair<int, int>> startWithoutGoal(const MapDef& map);

    static constexpr int kMaxColumns = 200, kMaxRows = 200, kMaxTick = 1000000, kMaxRepeat = 500;
};

}  // namespace tools::assetgen
