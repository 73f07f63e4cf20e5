#pragma once

#include "brast/lvld/CellKinds.hpp"
#include "brast/lvld/CellStartDesc.hpp"
#include "brast/lvld/Grid2D.hpp"
#include "brast/lvld/GridPoint.hpp"

#include "platform/geom/Point.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class DisplayObjectContainer;
}

namespace brast::lvld {

// One monster of an authored wave: its kind and its spawn tick, counted from the wave's launch.
struct AuthoredSpawn {
    std::string kind;
    int tick = 0;

    friend bool operator==(const AuthoredSpawn&, const AuthoredSpawn&) = default;
};

// One monster of a map's wave with the start it enters at.
struct AuthoredWaveSpawn {
    int startIndex = -1;
    std::string kind;
    int tick = 0;

    friend bool operator==(const AuthoredWaveSpawn&, const AuthoredWaveSpawn&) = default;
};

// The waves of one start container of the wave layout, wave 1 first, each in the layout's order.
struct AuthoredStartWaves {
    int startIndex = -1;  // the start whose cell holds the container, -1 when none does
    GridPoint cell;       // the cell of the container's position
    std::vector<std::vector<AuthoredSpawn>> waves;
};

// What an authored map symbol holds, read as data: the grid with each cell's kind, instance name, cost and
// build bans, the starts and goals in reading order, the wave layout, the value fields and the ballista
// place. Authoring faults are listed in `problems`; the reading goes on as far as the data allows.
struct AuthoredMap {
    int columns = 0;
    int rows = 0;
    Grid2D<std::string> kinds;
    Grid2D<std::string> names;
    Grid2D<CellKindRule> rules;  // cost -1 for an unknown kind or a cell without clip
    std::vector<CellStartDesc> starts;
    std::vector<GridPoint> goals;
    bool hasWaves = false;
    std::vector<AuthoredStartWaves> waves;
    std::map<std::string, std::string> values;  // "txtGold" -> "400"
    std::optional<platform::Point> ballista;    // reference pixels, as authored
    std::vector<std::string> problems;

    // The map's waves as the level plays them: wave k holds the k-th wave of every start container, in the
    // order of the containers, sorted by tick (monsters of one tick keep that order).
    std::vector<std::vector<AuthoredWaveSpawn>> wavesInOrder() const;
};

// Reads the authored map symbol Map_<n> (its layers mcCases and mcWaves, its fields and mcBaliste) without
// changing it. Cell clip (i, j) lies at ((i - 1) x 106, (j - 0.5) x 96) of the cell layer; a start
// container of the wave layout at column floor(x / 106 + 1), row floor(y / 96 + 0.5); its wave containers
// are ordered by y, the largest first; a wave marker at x enters on tick -1.5 x, halves rounded upward.
class AuthoredMapReader {
  public:
    AuthoredMapReader() = delete;

    static constexpr double CELL_WIDTH = 106;
    static constexpr double CELL_HEIGHT = 96;
    static constexpr double TICKS_PER_PIXEL = 1.5;
    // A grid larger than this is refused as damaged art.
    static constexpr int MAX_CELLS = 200 * 200;
    static const std::vector<std::string>& valueFields();

    static AuthoredMap read(const platform::DisplayObjectContainer& map);
};

}  // namespace brast::lvld
