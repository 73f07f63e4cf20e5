// ctest-label: campaign
// The campaign's maps as the build generated them: each holds the waves both campaign tables give it, the
// example defences of the first maps show the table's counts and kills on cells of their maps that take
// their buildings, the monsters of every map keep to its roads, and a map left undefended is lost past the
// two lessons.
#include "tests/support/MapRunner.hpp"

#include "brast/game/MapsCatalog.hpp"
#include "brast/game/ScreenData.hpp"
#include "brast/lvld/AuthoredMapReader.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/WeightedPathFinder.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/StaticStateReset.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

using brast::game::MapsCatalog;
using brast::lvld::AuthoredMap;
using brast::lvld::AuthoredMapReader;

namespace {

AuthoredMap authored(const std::string& number) {
    auto& lib = platform::AssetLibrary::gI();
    lib.unloadAll();
    for (const auto& e : lib.loadAll(assets_test::generatedDir(), {"maps_lvld"})) ADD_FAILURE() << e.what();
    auto sym = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
        lib.create(std::string(MapsCatalog::MAP_CLASS_PREFIX) + number));
    if (!sym) {
        ADD_FAILURE() << "no map symbol for " << number;
        return {};
    }
    AuthoredMap m = AuthoredMapReader::read(*sym);
    lib.unloadAll();
    return m;
}

// The monsters of waves 1 to `waves` of a map, by kind, over all its starts.
std::map<std::string, std::int64_t> monstersOfWaves(const AuthoredMap& m, int waves) {
    std::map<std::string, std::int64_t> out;
    for (const auto& start : m.waves)
        for (int w = 0; w < waves && w < static_cast<int>(start.waves.size()); ++w)
            for (const auto& s : start.waves[static_cast<std::size_t>(w)]) ++out[s.kind];
    return out;
}

std::string kindsText(const std::map<std::string, std::int64_t>& kinds) {
    std::ostringstream o;
    for (const auto& [k, n] : kinds) o << k << " " << n << ", ";
    return o.str();
}

bool takesTower(const std::string& kind) {
    if (kind == "Tuto") return true;  // the lesson's cell takes the building the lesson asks for
    return kind == "Buildable" || kind == "RoadCenter" || kind == "RoadBorder" ||
           kind == "UnbuildableWallOnly";
}
bool takesWall(const std::string& kind) {
    return kind == "Buildable" || kind == "RoadCenter" || kind == "RoadBorder";
}
// The cell kind that pre-places a building of a record: "Wall_wall2" -> "Wall2", "monster.Archer3b" ->
// "Archer3b".
std::string preplacedKind(const brast::game::ScreenData::Record& r) {
    const std::string& look = r.look;
    if (look.rfind("Wall_wall", 0) == 0) return "Wall" + look.substr(9);
    if (look.rfind("monster.", 0) == 0) return look.substr(8);
    return look;
}

class CampaignMaps : public ::testing::TestWithParam<int> {
  protected:
    test_support::StaticStateReset clean;
    const MapsCatalog::CampaignMap& entry() const {
        return MapsCatalog::MAPS()[static_cast<std::size_t>(GetParam())];
    }
};

std::string nameOf(const ::testing::TestParamInfo<int>& p) {
    return "Map_" + std::string(MapsCatalog::MAPS()[static_cast<std::size_t>(p.param)].number);
}

}  // namespace

// The maps folder's table, which the generator checks every map against, is the catalogue's.
TEST(CampaignTable, TheMapsFolderListsTheCatalogueWaves) {
    std::ifstream in(std::filesystem::path(GALDRUN_TEST_DIR) / ".." / ".." / ".." / "assets" / "maps" /
                     "campaign.tab");
    ASSERT_TRUE(in);
    std::vector<std::array<int, 4>> rows;
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::array<int, 4> row{};
        if (words >> row[0] >> row[1] >> row[2] >> row[3]) rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), MapsCatalog::MAPS().size());
    for (std::size_t p = 0; p < rows.size(); ++p) {
        const auto& m = MapsCatalog::MAPS()[p];
        EXPECT_EQ(rows[p][0], static_cast<int>(p));
        EXPECT_EQ(std::to_string(rows[p][1]), m.number) << p;
        EXPECT_EQ(rows[p][2], m.nbWaves) << m.number;
        EXPECT_EQ(rows[p][3], m.nbWavesHardcore) << m.number;
    }
}

// Every start holds the hardcore count of waves; normal plays the first ones, hardcore all of them.
TEST_P(CampaignMaps, HoldsTheWavesOfBothTables) {
    const auto& e = entry();
    const AuthoredMap m = authored(e.number);
    for (const auto& p : m.problems) ADD_FAILURE() << p;
    ASSERT_TRUE(m.hasWaves);
    ASSERT_EQ(m.waves.size(), m.starts.size());
    for (const auto& start : m.waves) {
        EXPECT_EQ(static_cast<int>(start.waves.size()), e.nbWavesHardcore) << "start " << start.startIndex;
        for (const auto& w : start.waves) EXPECT_FALSE(w.empty());
    }
    const std::string id = std::string(MapsCatalog::MAP_CLASS_PREFIX) + e.number;
    EXPECT_EQ(MapsCatalog::wavesToPlay(id, static_cast<int>(m.waves.front().waves.size()), false), e.nbWaves);
    EXPECT_EQ(MapsCatalog::wavesToPlay(id, static_cast<int>(m.waves.front().waves.size()), true),
              e.nbWavesHardcore);
}

// The searched path from every start to every goal keeps to the road: it never crosses more than two
// cells in a row where towers could stand beside the road (grass, verges, pre-placed buildings).
TEST_P(CampaignMaps, MonstersWalkTheRoads) {
    map_runner::MapRunner r(map_runner::Options::map(std::stoi(entry().number)));
    r.start();
    auto& map = *r.game->civMap();
    static const std::set<std::string> road = {"RoadCenter", "Start", "StartNoFlying", "Goal",
                                               "UnbuildableOnly"};
    for (int s = 0; s < map.getMonsterStartsLength(); ++s)
        for (int g = 0; g < map.getGoalsLength(); ++g) {
            const auto goal = map.getGoal(g);
            const auto path = map_runner::searchedPath(map, s, g);
            ASSERT_FALSE(path.empty()) << "start " << s << " reaches goal " << g;
            EXPECT_EQ(path.back().x, goal.x);
            EXPECT_EQ(path.back().y, goal.y);
            int run = 0, longest = 0;
            std::ostringstream where, walk;
            for (const auto& p : path) {
                walk << " (" << p.x << ", " << p.y << ")";
                const auto* cell = map.cellAt(p.x, p.y);
                run = cell && road.count(cell->kind) ? 0 : run + 1;
                if (run > longest) {
                    longest = run;
                    where.str("");
                    where << "(" << p.x << ", " << p.y << ") " << (cell ? cell->kind : "none");
                }
            }
            EXPECT_LE(longest, 2) << "start " << s << " to goal " << g << " leaves the road up to "
                                  << where.str() << ":" << walk.str();
        }
}

// No building of the player: past the two lessons, whose goal ballista alone may hold the weakest
// monsters, the map is lost.
TEST_P(CampaignMaps, AnEmptyDefenceLoses) {
    if (GetParam() < 2) GTEST_SKIP() << "a lesson";
    map_runner::MapRunner r(map_runner::Options::map(std::stoi(entry().number), 16));
    r.start();
    const auto out = r.play();
    EXPECT_TRUE(out.lost) << "lives " << out.lives << " after " << out.wavesPlayed << " waves";
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignMaps, ::testing::Range(0, MapsCatalog::NB_MAPS), nameOf);

// The example defences: the table's wave, gold, counts of pre-placed and built buildings and kills; the
// kills are every monster of the waves played before the layout's wave (ten lives: none got through), and
// every building stands on a cell of its map that takes it, the pre-placed ones being the map's own.
TEST(CampaignHelpLayouts, MatchTheTableAndStandOnTheirMaps) {
    test_support::StaticStateReset clean;
    struct Row {
        const char* map;
        int wave, gold, preplaced, built;
        std::map<std::string, std::int64_t> kills;
    };
    const std::vector<Row> rows = {
        {"19", 4, 41, 14, 5, {{"SkullRed", 16}, {"Skeleton", 5}}},
        {"58", 4, 9, 3, 11, {{"SkullRed", 8}, {"Skeleton1Leg", 11}, {"SkullBlue", 5}}},
        {"58", 5, 81, 3, 16, {{"SkullRed", 14}, {"Skeleton1Leg", 21}, {"SkullBlue", 7}}},
        {"58", 6, 87, 3, 18, {{"SkullRed", 14}, {"Skeleton1Leg", 32}, {"SkullBlue", 10}}},
        {"6", 1, 32, 28, 5, {}},
        {"6", 4, 23, 28, 7, {{"SkullRed", 5}, {"Skeleton1Leg", 12}}},
        {"6",
         8,
         84,
         28,
         10,
         {{"Skeleton1Leg", 26}, {"SkullRed", 5}, {"SkullBlue", 3}, {"Skeleton", 1}, {"SkullVelo", 15}}},
        {"1", 1, 2, 30, 3, {}},
        {"1", 3, 13, 30, 4, {{"SkullBlue", 10}, {"Skeleton1Leg", 4}}},
        {"1", 5, 76, 30, 11, {{"SkullBlue", 16}, {"SkullVelo", 14}, {"Skeleton1Leg", 15}}},
        {"1",
         7,
         11,
         30,
         15,
         {{"GolemOutline", 2}, {"SkullBlue", 27}, {"SkullVelo", 14}, {"Skeleton1Leg", 22}, {"Golem", 6}}},
        {"1",
         9,
         5,
         30,
         20,
         {{"Skeleton", 5},
          {"SkullVelo", 38},
          {"Skeleton1Leg", 22},
          {"GolemOutline", 4},
          {"SkullBlue", 37},
          {"Golem", 15}}},
        {"7", 3, 16, 3, 3, {{"SkullRed", 5}, {"SkullVelo", 2}, {"Skeleton1Leg", 6}}},
        {"7", 8, 43, 3, 9, {{"SkullBlue", 13}, {"SkullRed", 10}, {"SkullVelo", 10}, {"Skeleton1Leg", 31}}},
        {"7",
         13,
         2,
         3,
         22,
         {{"Skeleton", 10},
          {"SkullRed", 10},
          {"SkullVelo", 33},
          {"FlyingBat", 4},
          {"Skeleton1Leg", 62},
          {"SkullBlue", 31},
          {"Golem", 5}}},
    };
    std::map<std::string, int> index;
    std::map<std::string, AuthoredMap> maps;
    for (const auto& row : rows) {
        const std::string name = std::string("Map_") + row.map;
        const int k = index[name]++;
        SCOPED_TRACE(name + " layout " + std::to_string(k));
        if (!maps.count(row.map)) maps[row.map] = authored(row.map);
        const AuthoredMap& m = maps[row.map];
        const auto text = MapsCatalog::getHelpScreenData(name, k);
        ASSERT_TRUE(text);
        std::string error;
        const auto d = brast::game::ScreenData::parse(*text, error);
        ASSERT_TRUE(d) << error;
        EXPECT_EQ(d->lives, 10);
        EXPECT_EQ(d->nextWave, row.wave);
        EXPECT_EQ(d->gold, row.gold);
        EXPECT_FALSE(d->hardcore);
        EXPECT_EQ(d->moves, 0);
        EXPECT_EQ(d->kills, row.kills);
        EXPECT_EQ(monstersOfWaves(m, row.wave - 1), row.kills)
            << "the map sends " << kindsText(monstersOfWaves(m, row.wave - 1));
        int preplaced = 0, built = 0;
        std::set<std::pair<int, int>> cells;
        for (const auto& rec : d->records) {
            ASSERT_TRUE(rec.column >= 0 && rec.column < m.columns && rec.row >= 0 && rec.row < m.rows)
                << rec.toText();
            EXPECT_TRUE(cells.insert({rec.column, rec.row}).second) << "two buildings on " << rec.toText();
            const std::string& kind = m.kinds.at(rec.column, rec.row);
            const bool wall = rec.cls.rfind("Wall", 0) == 0;
            if (!rec.sellable) {
                ++preplaced;
                EXPECT_EQ(kind, preplacedKind(rec))
                    << "the map pre-places no such building at " << rec.toText();
            } else {
                ++built;
                EXPECT_TRUE(wall ? takesWall(kind) : takesTower(kind)) << rec.toText() << " on " << kind;
            }
        }
        EXPECT_EQ(preplaced, row.preplaced);
        EXPECT_EQ(built, row.built);
        int onMap = 0;
        for (int i = 0; i < m.columns; ++i)
            for (int j = 0; j < m.rows; ++j) {
                const std::string& kind = m.kinds.at(i, j);
                for (const char* b : {"Wall", "Fantassin", "Archer", "Mage"})
                    if (kind.rfind(b, 0) == 0) ++onMap;
            }
        EXPECT_EQ(onMap, row.preplaced) << "every pre-placed building of the map is in its example";
    }
    EXPECT_EQ(index.size(), 5u);
    for (const auto& [name, n] : index) EXPECT_EQ(MapsCatalog::helpLayoutCount(name), n) << name;
}
