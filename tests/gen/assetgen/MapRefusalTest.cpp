// ctest-label: campaign
// A map the game could load and not play never leaves the generator: a campaign map with another wave count
// than the campaign table gives it, an unknown monster kind, a building on a cell that does not take it or a
// start that no walk leads from to a goal stops the generator with the file, the line and the reason, and
// the build's stamp is not written, so the build stops there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/GeneratorRun.hpp"
#include "tests/support/TempDir.hpp"

namespace fs = std::filesystem;

namespace {

const char* kArt =
    "package maps_lvld outside\npath com.quorl.brast.parseid\n"
    "cell Buildable #00ff00\ncell RoadCenter #aa8800\ncell RoadBorder #886600\ncell Goal #0000ff\n"
    "cell Start #ff0000\ncell StartNoFlying #ff8888\ncell Blocked #333333\ncell BlockedRivage #3333ff\n"
    "cell UnbuildableOnly #777777\ncell UnbuildableWallOnly #999999\ncell Wall1 #00ff00\n"
    "cell Archer2 #00ff00\n";

// Map 900 plays 2 waves in normal and 3 in hardcore.
const char* kTable = "# position number waves hardcore\n0 900 2 3\n";

class MapRefusal : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir / "src");
        fs::create_directories(dir / "maps");
        std::ofstream(dir / "src" / "art.gsym") << kArt;
    }
    assets_test::GeneratorRun generate(const std::string& map, const std::string& table = kTable) {
        for (const auto& e : fs::directory_iterator(dir / "maps")) fs::remove(e.path());
        std::ofstream(dir / "maps" / "map_900.txt") << map;
        if (!table.empty()) std::ofstream(dir / "maps" / "campaign.tab") << table;
        fs::remove(dir / "stamp");
        return assets_test::runGenerator(dir / "src", dir / "out",
                                         "--maps '" + (dir / "maps").string() + "' --widths 1024 --stamp '" +
                                             (dir / "stamp").string() + "'");
    }
    TempDir tmp{"galdrun-maprefusal"};
    const fs::path dir = tmp.path();
};

// Walkers at (0, 0) and (0, 2), a flyers' start; towers may stand on the grass and the verge, walls not on
// W; three waves at every start.
const std::string kGrid =
    "size 5 3\n"
    "grid\n"
    "S R R R G\n"
    "X r W B X\n"
    "s R R R R\n"
    "end\n";
const std::string kWaves =
    "waves 0 0\n  wave Skeleton@0\n  wave Skeleton@0\n  wave Skeleton@0\nend\n"
    "waves 0 2\n  wave Golem@0\n  wave Golem@0\n  wave Golem@0\nend\n";

TEST_F(MapRefusal, AGoodCampaignMapIsBuilt) {
    const auto run = generate(kGrid + "place a2 1 1\nplace w1 3 1\n" + kWaves);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::exists(dir / "stamp"));
}

TEST_F(MapRefusal, EachFaultStopsTheBuildWithItsFileLineAndReason) {
    const std::string twoWaves =
        "waves 0 0\n  wave Skeleton@0\n  wave Skeleton@0\nend\n"
        "waves 0 2\n  wave Golem@0\n  wave Golem@0\n  wave Golem@0\nend\n";
    struct Case {
        std::string map, table, expected;
    };
    const std::vector<Case> cases = {
        {kGrid + twoWaves, kTable,
         "map_900.txt:7: the start (0, 0) holds 2 waves, but map 900 plays 2 waves in normal and 3 in "
         "hardcore"},
        {kGrid + kWaves, "0 900 2 4\n",
         "map_900.txt:7: the start (0, 0) holds 3 waves, but map 900 plays 2 waves in normal and 4 in "
         "hardcore"},
        {kGrid, kTable, "map_900.txt: a campaign map gives the waves of every start"},
        {kGrid + kWaves, "0 900 4 3\n", "campaign.tab:1: map 900 plays 4 waves in normal, more than its 3"},
        {kGrid + "waves 0 0\n  wave Skeleton@0\n  wave Goblin@0\n  wave Skeleton@0\nend\n", kTable,
         "map_900.txt:9: 'Goblin@0': unknown monster kind 'Goblin'"},
        {kGrid + "place a1 0 1\n" + kWaves, kTable,
         "map_900.txt:7: cell (0, 1) is Blocked: no tower stands there"},
        {kGrid + "place w1 2 1\n" + kWaves, kTable,
         "map_900.txt:7: cell (2, 1) is UnbuildableWallOnly: no wall stands there"},
        {kGrid + "place a1 4 0\n" + kWaves, kTable,
         "map_900.txt:7: cell (4, 0) is Goal: no tower stands there"},
        {kGrid + "place a1 1 1\nplace m1 1 1\n" + kWaves, kTable,
         "map_900.txt:8: cell (1, 1) is Archer1: no tower stands there"},
        {kGrid + "place Q 1 1\n" + kWaves, kTable, "map_900.txt:7: 'Q' is no building"},
        {"size 5 3\ngrid\nS R X R G\nX X X X X\ns R R R R\nend\n", "",
         "map_900.txt:2: no path leads from the start (0, 0) to a goal"},
    };
    for (const auto& c : cases) {
        const auto run = generate(c.map, c.table);
        EXPECT_NE(run.status, 0) << c.map;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << c.map << "\n-> " << run.output;
        EXPECT_EQ(run.output.find("terminate"), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(dir / "stamp")) << "the build goes no further";
    }
}

}  // namespace
