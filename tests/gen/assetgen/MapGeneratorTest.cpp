// ctest-label: waves
// The generator turns an authored map text into the map symbols: the cell layer, the wave layout, the value
// fields and the ballista place of Map_<n>, and its background at every width; the map reader of the game
// reads them back as the text wrote them. A malformed map stops the generator with the file and line.
#include <gtest/gtest.h>

#include <unistd.h>
#include <fstream>

#include "brast/lvld/AuthoredMapReader.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/display/ClassRegistry.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "tests/support/AssetTestSupport.hpp"
#include "tests/support/GeneratorRun.hpp"
#include "tests/support/TempDir.hpp"

namespace fs = std::filesystem;
using brast::lvld::AuthoredMap;
using brast::lvld::AuthoredMapReader;
using brast::lvld::AuthoredSpawn;
using brast::lvld::GridPoint;
using platform::AssetLibrary;
using platform::DisplayObjectContainer;

namespace {

// The art a map needs: the cells of its kinds and a decor symbol drawn at every width.
const char* kArt =
    "package maps_lvld outside\npath com.quorl.brast.parseid\n"
    "cell Buildable #00ff00\ncell RoadCenter #aa8800\ncell RoadBorder #886600\ncell Goal #0000ff\n"
    "cell Start #ff0000\ncell StartNoFlying #ff8888\ncell Blocked #333333\ncell BlockedRivage #3333ff\n"
    "cell UnbuildableOnly #777777\ncell UnbuildableWallOnly #999999\ncell Tuto #ffff00\ncell Wall1 #00ff00\n"
    "cell Archer2 #00ff00\ncell Mage4b #00ff00\n"
    "package decor\npath com.quorl.brast.parseid\n"
    "symbol MapDecor_Tree container\n  shape -\n    fill #00aa00\n    circle 0 0 20\n  end\n"
    "  marker mcRepere at 0 30\nend\n";

// Five columns, four rows. Reading order is column by column: the walkers' start at (0, 1) comes first.
const char* kMap =
    "# a small map\n"
    "size 5 4\n"
    "gold 420\n"
    "mapLevel 7\n"
    "monstersLevel 1.5\n"
    "coeffGold 1.2\n"
    "coeffGoldMin 0.4\n"
    "grid\n"
    "X  S  R  T3 x\n"
    "s  R  R  W  w1\n"
    "B  U  r  a2 G\n"
    "X  X  R  T0 m4b\n"
    "end\n"
    "ballista 2 2\n"
    "decor MapDecor_Tree 0 2\n"
    "waves 1 0\n"
    "  wave Skeleton@0 2xFlyingBat@3+1\n"
    "  wave Dragon@100\n"
    "end\n"
    "waves 0 1\n"
    "  wave 3xSnake@10+20\n"
    "  wave Golem@1\n"
    "  wave Skeleton@2 SkullBlue@7\n"
    "end\n";

// Fixture that gives each test its own temporary tree with the art source in src and the map text
// in maps. A test writes a map with map(), runs the generator with generate(), and then loads the
// packages it finds under out. The generator runs as a program on files, so the tests judge it by
// its status, its output and the packages it leaves.
class MapGenerator : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir / "src");
        fs::create_directories(dir / "maps");
        std::ofstream(dir / "src" / "art.gsym") << kArt;
    }
    // The asset library is one shared instance, so what a test loaded would otherwise stay in it
    // for the next one.
    void TearDown() override { AssetLibrary::gI().unloadAll(); }
    void map(const std::string& text, const std::string& file = "map_900.txt") {
        // The maps folder is emptied first, so each run sees exactly one map. Without this a
        // malformed map from an earlier round, or a file under another name, would stop the next
        // run too.
        for (const auto& e : fs::directory_iterator(dir / "maps")) fs::remove(e.path());
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // generate() reads the folder.
        std::ofstream(dir / "maps" / file) << text;
    }
    assets_test::GeneratorRun generate() {
        // The quotes keep the maps path a single argument. The two widths decide which
        // version_<width> folders the background test can load from.
        return assets_test::runGenerator(dir / "src", dir / "out",
                                         "--maps '" + (dir / "maps").string() + "' --widths 2048,1024");
    }
    // The small map, generated and loaded through the package loader; nullptr when that fails.
    std::shared_ptr<DisplayObjectContainer> generatedMap() {
        map(kMap);
        const auto run = generate();
        if (run.status != 0) {
            // ADD_FAILURE is used because the ASSERT macros return void and this method returns a
            // pointer. The caller must check the pointer, which the tests do with ASSERT_TRUE.
            ADD_FAILURE() << run.output;
            return nullptr;
        }
        auto& lib = AssetLibrary::gI();
        // Emptying the library before the load makes sure that the symbol created below comes from
        // the package just generated.
        lib.unloadAll();
        lib.load(dir / "out" / "maps_lvld.gpk");
        // The number in the class name comes from the file name, so map_900.txt gives Map_900, and
        // the package path comes from the art source. The cast yields null when the symbol is
        // missing or is no container.
        return std::dynamic_pointer_cast<DisplayObjectContainer>(
            lib.create("com.quorl.brast.parseid.Map_900"));
    }
    TempDir tmp{"galdrun-mapgen"};
    // A copy of the path of tmp. Members are initialised in the order they are declared, so tmp
    // has to stay above dir.
    const fs::path dir = tmp.path();
};

// Looks up a named child that is itself a container. The result is null when the parent is null or
// no container, or when the child is absent or of another type, so one ASSERT_TRUE at the caller
// covers all these cases.
std::shared_ptr<DisplayObjectContainer> container(const std::shared_ptr<platform::DisplayObject>& o,
                                                  const std::string& name) {
    auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(o);
    return c ? std::dynamic_pointer_cast<DisplayObjectContainer>(c->getChildByName(name)) : nullptr;
}

// Follows the small map twice: first through the raw display objects, which pins the positions and
// classes the generator writes, then through the game's reader, which has to recover the authored
// text from them.
TEST_F(MapGenerator, CellsStartsGoalsValuesAndBallistaReadBackAsWritten) {
    const auto sym = generatedMap();
    ASSERT_TRUE(sym);

    // Each cell clip at ((i - 1) x 106, (j - 0.5) x 96), an instance of CaseMap_<kind>, column by column.
    const auto cases = container(sym, "mcCases");
    ASSERT_TRUE(cases);
    ASSERT_EQ(cases->numChildren(), 20);
    // The extent is exact only if the clips tile the grid without gaps or overhang: 530 wide and
    // 384 high for 5 x 4 cells.
    EXPECT_DOUBLE_EQ(cases->width(), 5 * 106.0);
    EXPECT_DOUBLE_EQ(cases->height(), 4 * 96.0);
    // k is the child index and follows from the cell as k = i * 4 + j, because the clips go column
    // by column with four rows each. Cell (3, 1) is therefore child 13 and cell (4, 3) is child
    // 19, the last one.
    struct Cell {
        int k, i, j;
        const char* kind;
    };
    for (const Cell& c : {Cell{0, 0, 0, "Blocked"}, Cell{1, 0, 1, "StartNoFlying"}, Cell{4, 1, 0, "Start"},
                          Cell{13, 3, 1, "UnbuildableWallOnly"}, Cell{19, 4, 3, "Mage4b"}}) {
        const auto clip = cases->getChildAt(c.k);
        // Cell (0, 0) lands at (-106, -48) and cell (3, 1) at (212, 48), so the first column and
        // the upper half of the first row have negative coordinates.
        EXPECT_DOUBLE_EQ(clip->x(), (c.i - 1) * 106.0) << c.kind;
        EXPECT_DOUBLE_EQ(clip->y(), (c.j - 0.5) * 96.0) << c.kind;
        // The qualified class name puts two colons before the class, while the name passed to
        // create() is written with dots throughout.
        EXPECT_EQ(platform::getQualifiedClassName(*clip),
                  std::string("com.quorl.brast.parseid::CaseMap_") + c.kind);
    }

    const AuthoredMap m = AuthoredMapReader::read(*sym);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m.problems.empty()) << m.problems.front();
    ASSERT_EQ(m.columns, 5);
    ASSERT_EQ(m.rows, 4);
    // Written row by row to look like the grid in the map text. The reader's arrays are indexed
    // column first, hence kinds[i][j] against rows[j][i] below.
    const char* rows[4][5] = {{"Blocked", "Start", "RoadCenter", "Tuto", "BlockedRivage"},
                              {"StartNoFlying", "RoadCenter", "RoadCenter", "UnbuildableWallOnly", "Wall1"},
                              {"Buildable", "UnbuildableOnly", "RoadBorder", "Archer2", "Goal"},
                              {"Blocked", "Blocked", "RoadCenter", "Tuto", "Mage4b"}};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 5; ++i) EXPECT_EQ(m.kinds[i][j], rows[j][i]) << i << "," << j;
    // T3 and T0 both read back as kind Tuto; their step number survives only in the instance name.
    // A cell without a step, such as (2, 2), has an empty name.
    EXPECT_EQ(m.names[3][0], "mcStep3");
    EXPECT_EQ(m.names[3][3], "mcStep0");
    EXPECT_EQ(m.names[2][2], "");
    // Costs and bans of the kinds.
    EXPECT_EQ(m.rules[0][0].cost, -300);
    // The two blocked kinds differ in cost: X gives -300 and x gives -250, so mixing them up would
    // show here.
    EXPECT_EQ(m.rules[4][0].cost, -250);
    EXPECT_EQ(m.rules[2][2].cost, 20);
    // W at (3, 1) forbids walls but still takes units, whereas U at (1, 2) in the next check
    // forbids both.
    EXPECT_TRUE(m.rules[3][1].wallForbidden && !m.rules[3][1].unitForbidden);
    EXPECT_TRUE(m.rules[1][2].wallForbidden && m.rules[1][2].unitForbidden);
    EXPECT_TRUE(m.rules[4][2].goal && m.rules[4][2].unitForbidden);

    // Starts are listed in reading order, so the s at (0, 1) precedes the S at (1, 0) although it
    // stands a row lower. The lower-case code is the one that keeps flyers out. The index is what
    // the waves refer to later.
    ASSERT_EQ(m.starts.size(), 2u);
    EXPECT_EQ(m.starts[0].pos, (GridPoint{0, 1}));
    EXPECT_FALSE(m.starts[0].allowFlying);
    EXPECT_EQ(m.starts[1].pos, (GridPoint{1, 0}));
    EXPECT_TRUE(m.starts[1].allowFlying);
    EXPECT_EQ(m.starts[1].index, 1);
    ASSERT_EQ(m.goals.size(), 1u);
    EXPECT_EQ(m.goals[0], (GridPoint{4, 2}));

    // The values stay text, exactly as authored, under the names of their fields. Comparing the
    // whole map also catches a field too many.
    const std::map<std::string, std::string> values = {{"txtGold", "420"},
                                                       {"txtMapLvl", "7"},
                                                       {"txtMonstersLvl", "1.5"},
                                                       {"txtCoeffGold", "1.2"},
                                                       {"txtCoeffGoldMin", "0.4"}};
    EXPECT_EQ(m.values, values);
    // The ballista's place falls in its cell as the map container reads it at the reference size:
    // column = floor((x - 53 + 106) / 106), row = floor((y + 48) / 96).
    ASSERT_TRUE(m.ballista);
    // Solving the two formulas for cell (2, 2) gives x from 159 up to but not including 265, and y
    // from 144 up to but not including 240. Any place inside that box passes.
    EXPECT_EQ(std::floor((m.ballista->x - 53 + 106) / 106), 2);
    EXPECT_EQ(std::floor((m.ballista->y + 48) / 96), 2);
}

// Checks the wave layout first as raw positions and then through the reader, so that an error
// shared by writer and reader cannot cancel itself out unseen.
TEST_F(MapGenerator, WaveLayoutHoldsOneContainerPerStartWithMarkersAtMinusTickOverOneAndAHalf) {
    const auto sym = generatedMap();
    ASSERT_TRUE(sym);
    const auto layout = container(sym, "mcWaves");
    ASSERT_TRUE(layout);
    // The layout sits at the origin, so the positions of its start containers can be turned into
    // cells without an offset.
    EXPECT_EQ(layout->x(), 0);
    EXPECT_EQ(layout->y(), 0);
    ASSERT_EQ(layout->numChildren(), 2);

    // Raw layout: the first start container's waves, bottom-most first, markers at x = -tick / 1.5.
    const auto first = std::dynamic_pointer_cast<DisplayObjectContainer>(layout->getChildAt(0));
    ASSERT_TRUE(first);
    // This inverts the placing of the cell clips: a container at (-106, 48) gives column 0 and row
    // 1. The first container thus belongs to start (0, 1), although the map text gives the waves
    // of (1, 0) first.
    EXPECT_EQ(std::floor(first->x() / 106 + 1), 0);
    EXPECT_EQ(std::floor(first->y() / 96 + 0.5), 1);
    ASSERT_EQ(first->numChildren(), 3);
    // Each later child lies strictly higher, so the first wave is at the bottom. The strict order
    // matters because the reader sorts waves by y.
    for (int k = 1; k < 3; ++k) EXPECT_LT(first->getChildAt(k)->y(), first->getChildAt(k - 1)->y());
    const auto snakes = std::dynamic_pointer_cast<DisplayObjectContainer>(first->getChildAt(0));
    ASSERT_EQ(snakes->numChildren(), 3);
    // 3xSnake@10+20 means three snakes at ticks 10, 30 and 50. The second one is at tick 30 and so
    // at x = -20.
    EXPECT_NEAR(snakes->getChildAt(1)->x(), -30 / 1.5, 1e-4);
    EXPECT_EQ(platform::getQualifiedClassName(*snakes->getChildAt(1)),
              "com.quorl.brast.parseid.wave::MonsterFake_Snake");

    // Read back: ticks from -1.5 x with halves upward, waves in y order, containers matched to their starts.
    const AuthoredMap m = AuthoredMapReader::read(*sym);
    EXPECT_TRUE(m.problems.empty()) << m.problems.front();
    ASSERT_TRUE(m.hasWaves);
    ASSERT_EQ(m.waves.size(), 2u);
    using Wave = std::vector<AuthoredSpawn>;
    EXPECT_EQ(m.waves[0].startIndex, 0);
    // The repeated groups come back as single spawns: the snakes at 10, 30 and 50, and in the
    // other start 2xFlyingBat@3+1 as ticks 3 and 4.
    EXPECT_EQ(m.waves[0].waves, (std::vector<Wave>{{{"Snake", 10}, {"Snake", 30}, {"Snake", 50}},
                                                   {{"Golem", 1}},
                                                   {{"Skeleton", 2}, {"SkullBlue", 7}}}));
    EXPECT_EQ(m.waves[1].startIndex, 1);
    EXPECT_EQ(m.waves[1].waves,
              (std::vector<Wave>{{{"Skeleton", 0}, {"FlyingBat", 3}, {"FlyingBat", 4}}, {{"Dragon", 100}}}));
    // As the level plays them: wave k of every start, by tick; the third wave has one start only.
    using brast::lvld::AuthoredWaveSpawn;
    // Each entry holds the start index, the kind and the tick. In the first wave start 1 comes
    // before start 0 because its ticks 0, 3 and 4 are lower than 10, 30 and 50.
    EXPECT_EQ(m.wavesInOrder(),
              (std::vector<std::vector<AuthoredWaveSpawn>>{{{1, "Skeleton", 0},
                                                            {1, "FlyingBat", 3},
                                                            {1, "FlyingBat", 4},
                                                            {0, "Snake", 10},
                                                            {0, "Snake", 30},
                                                            {0, "Snake", 50}},
                                                           {{0, "Golem", 1}, {1, "Dragon", 100}},
                                                           {{0, "Skeleton", 2}, {0, "SkullBlue", 7}}}));
}

TEST_F(MapGenerator, BackgroundAndDecorAreDrawnAtEveryWidth) {
    map(kMap);
    const auto run = generate();
    ASSERT_EQ(run.status, 0) << run.output;
    auto& lib = AssetLibrary::gI();
    // One slot per width, filled in loop order. The checks after the loop rely on 2048 being
    // first, so that slot 0 holds the positions at full scale.
    double decorX[2] = {0, 0}, decorY[2] = {0, 0};
    int n = 0;
    for (int w : {2048, 1024}) {
        // Both widths define the same class name, so the package of the previous width has to go
        // before the next is loaded.
        lib.unloadAll();
        lib.load(dir / "out" / ("version_" + std::to_string(w)) / "map_900_gfx.gpk");
        auto bg = std::dynamic_pointer_cast<DisplayObjectContainer>(
            lib.create("com.quorl.brast.parseid.MapContainer_content900"));
        ASSERT_TRUE(bg);
        // The ground picture stays in the background; the decor is a container with its foot marker.
        ASSERT_EQ(bg->numChildren(), 2);
        EXPECT_FALSE(std::dynamic_pointer_cast<DisplayObjectContainer>(bg->getChildAt(0)));
        const auto tree = std::dynamic_pointer_cast<DisplayObjectContainer>(bg->getChildAt(1));
        ASSERT_TRUE(tree);
        EXPECT_TRUE(tree->getChildByName("mcRepere"));
        // The ground spans the grid and one cell of backdrop on every side, its squares where the cell
        // clips put the cells (row 0 from half a cell above the origin), so the units standing on a
        // cell stand on its ground.
        const auto b = bg->getChildAt(0)->getBounds(bg.get());
        // At 2048 the ground starts at (-212, -144), one cell outside the corner (-106, -48) of
        // cell (0, 0), and measures 742 x 576. At 1024 every figure is halved. One pixel of
        // tolerance is allowed.
        EXPECT_NEAR(b.x, -2 * 106.0 * w / 2048, 1.0);
        EXPECT_NEAR(b.y, -1.5 * 96.0 * w / 2048, 1.0);
        EXPECT_NEAR(b.width, (5 + 2) * 106.0 * w / 2048, 1.0);
        EXPECT_NEAR(b.height, (4 + 2) * 96.0 * w / 2048, 1.0);
        // The y value is stored first because the next line advances n; in the other order it
        // would go into the wrong slot.
        decorY[n] = tree->y();
        decorX[n++] = tree->x();
    }
    // The decor is authored at cell (0, 2). The middle of column 0 is -106 + 53 = -53, and the
    // middle of row 2 is 144 + 48 = 192. At half the width x becomes -26.5.
    EXPECT_DOUBLE_EQ(decorX[0], -0.5 * 106);
    EXPECT_DOUBLE_EQ(decorX[1], decorX[0] / 2);
    EXPECT_DOUBLE_EQ(decorY[0], 2 * 96.0) << "a decor's foot at the middle of its cell";
}

TEST_F(MapGenerator, MalformedMapsStopWithTheFileAndLine) {
    const std::string head = "size 4 2\ngrid\n";
    const std::string okGrid = head + "S R R G\nX X X X\nend\n";
    // Each pair is a map text and a piece of the message it must cause; some pieces are cut short
    // because only a substring is searched for. A fault in one row or wave is reported at its own
    // line, while a fault of a whole block, such as a grid without a goal, is reported at the line
    // that opens it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {head + "S R Q G\nX X X X\nend\n", "map_900.txt:3: cell (2, 0): unknown cell code 'Q'"},
        {head + "S R R G X\nX X X X\nend\n", "map_900.txt:3: cell (4, 0) lies outside the 4 x 2 grid"},
        {head + "S R R G\nX X X X\nX X X X\nend\n", "map_900.txt:5: row 2 lies outside the 4 x 2 grid"},
        {head + "S R R G\nX X X\nend\n", "map_900.txt:4: row 1 has 3 cells instead of 4"},
        {head + "S T2 T2 G\nX X X X\nend\n", "map_900.txt:3: cell (2, 0): tutorial step 2 is doubled"},
        {head + "S T2 R G\nX X X X\nend\ntutorial 2 2 0\n", "map_900.txt:6: tutorial step 2 is doubled"},
        {okGrid + "tutorial 0 3 0\n", "map_900.txt:6: cell (3, 0) is no plain cell (it is Goal)"},
        {okGrid + "tutorial 0 7 0\n", "map_900.txt:6: cell (7, 0) lies outside the 4 x 2 grid"},
        {"tutorial 0 1 0\n" + okGrid, "map_900.txt:1: 'tutorial' before the grid"},
        {okGrid + "grid\nend\n", "map_900.txt:6: the grid is given twice"},
        {"grid\nS G\nend\n", "map_900.txt:1: the grid comes after 'size"},
        {head + "S R R G\nX X X X\n", "map_900.txt:2: the grid has no 'end'"},
        {head + "S R R R\nX X X X\nend\n", "map_900.txt:2: the grid has no goal"},
        {"gold lots\n" + okGrid, "map_900.txt:1: bad gold 'lots'"},
        {"mapLevel 0\n" + okGrid, "map_900.txt:1: bad mapLevel '0'"},
        {"coeffGold 1e400\n" + okGrid, "map_900.txt:1: bad coeffGold"},
        {"gold 1\ngold 2\n" + okGrid, "map_900.txt:2: gold is given twice"},
        {okGrid + "ballista 9 9\n", "map_900.txt:6: cell (9, 9) lies outside the 4 x 2 grid"},
        {okGrid + "decor Tree -1 0\n", "map_900.txt:6: cell (-1, 0) lies outside"},
        {okGrid + "decor Missing 1 0\n", "map_900.txt:6: decor symbol com.quorl.brast.parseid.Missing"},
        {okGrid + "waves 1 0\n  wave Skeleton@0\nend\n", "map_900.txt:6: cell (1, 0) is no start"},
        {okGrid + "waves 0 0\n  wave Goblin@0\nend\n",
         "map_900.txt:7: 'Goblin@0': unknown monster kind 'Goblin'"},
        {okGrid + "waves 0 0\n  wave Skeleton@-5\nend\n", "map_900.txt:7: 'Skeleton@-5': bad tick '-5'"},
        {okGrid + "waves 0 0\n  wave Skeleton@1.5\nend\n", "map_900.txt:7: 'Skeleton@1.5': bad tick"},
        {okGrid + "waves 0 0\n  wave Skeleton\nend\n", "map_900.txt:7: 'Skeleton' is not a monster"},
        {okGrid + "waves 0 0\n  wave 0xSkeleton@1\nend\n", "map_900.txt:7: '0xSkeleton@1': the count"},
        {okGrid + "waves 0 0\n  wave Skeleton@0\nend\nwaves 0 0\n  wave Skeleton@0\nend\n",
         "map_900.txt:9: the waves of start (0, 0) are given twice"},
        {okGrid + "waves 0 0\nend\n", "map_900.txt:6: the waves block holds no wave"},
        {head + "s R R G\nX X X X\nend\nwaves 0 0\n  wave Dragon@0\nend\n",
         "map_900.txt:7: Dragon needs a start that lets flyers in"},
        {head + "S R R G\ns X X X\nend\nwaves 0 0\n  wave Skeleton@0\nend\n",
         "map_900.txt:2: start (0, 1) has no waves block"},
        {okGrid + "speed 3\n", "map_900.txt:6: unknown statement 'speed'"},
    };
    for (const auto& [text, expected] : cases) {
        map(text);
        const auto run = generate();
        EXPECT_NE(run.status, 0) << text;
        EXPECT_NE(run.output.find(expected), std::string::npos) << text << "\n-> " << run.output;
        // The C++ runtime usually prints this word when an exception goes uncaught. A nonzero
        // status alone would not tell such a crash from a proper refusal.
        EXPECT_EQ(run.output.find("terminate"), std::string::npos) << run.output;
    }
    // The grid is the good one, so the file name is the only fault left. The message carries no
    // line number because no line of the text is to blame.
    map(okGrid, "map_x.txt");
    const auto badName = generate();
    EXPECT_NE(badName.status, 0);
    EXPECT_NE(badName.output.find("map_x.txt: a map file is named map_<number>.txt"), std::string::npos)
        << badName.output;
}

}  // namespace
