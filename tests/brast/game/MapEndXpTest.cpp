// ctest-label: campaign
// The experience of a finished map: the experience table, the base of each map level, the worked
// examples, and the bounds of the searches and divisions.
#include <gtest/gtest.h>

#include "brast/game/HumanPlayer.hpp"
#include "brast/game/MapEndXp.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "tests/support/StaticStateTest.hpp"

using brast::game::HumanPlayer;
using brast::game::MapEndXp;
using brast::rules::MathGdrValues;

namespace {

// Each test gets a new player because init writes to it: a win adds to the maps done and a loss
// sets free show-paths, which would change later results.
class MapEndXpTest : public test_support::StaticStateTest {
  protected:
    void SetUp() override {
        StaticStateTest::SetUp();
        player = std::make_shared<HumanPlayer>();
    }
    void TearDown() override {
        player->destroy();
        StaticStateTest::TearDown();
    }
    // A player of the level (its experience at the level's start).
    void playerAt(int level) {
        // Level 1 is where a new player starts; asking the table for level 0 is avoided.
        if (level > 1)
            player->addXp(static_cast<std::int32_t>(MathGdrValues::xpTotalForLeveling(level - 1)), false,
                          true);
        ASSERT_EQ(player->level(), level);
    }
    std::shared_ptr<HumanPlayer> player;
};

TEST_F(MapEndXpTest, TheExperienceTableRowByRow) {
    // level, span, total at its end
    const std::int64_t rows[40][3] = {
        {1, 1000, 1000},       {2, 1500, 2500},       {3, 2000, 4500},       {4, 2600, 7100},
        {5, 3300, 10400},      {6, 4100, 14500},      {7, 5000, 19500},      {8, 6100, 25600},
        {9, 7300, 32900},      {10, 8700, 41600},     {11, 10300, 51900},    {12, 12100, 64000},
        {13, 14200, 78200},    {14, 16600, 94800},    {15, 19400, 114200},   {16, 22600, 136800},
        {17, 26300, 163100},   {18, 30500, 193600},   {19, 35400, 229000},   {20, 41000, 270000},
        {21, 47500, 317500},   {22, 54900, 372400},   {23, 63400, 435800},   {24, 73200, 509000},
        {25, 84500, 593500},   {26, 97500, 691000},   {27, 112400, 803400},  {28, 129600, 933000},
        {29, 149300, 1082300}, {30, 175000, 1257300}, {31, 205100, 1462400}, {32, 240300, 1702700},
        {33, 281500, 1984200}, {34, 329700, 2313900}, {35, 386000, 2699900}, {36, 451900, 3151800},
        {37, 529000, 3680800}, {38, 619200, 4300000}, {39, 724800, 5024800}, {40, 1000000000, 1005024800},
    };
    // The three lookups must agree: one XP below a level's total still belongs to that level, and
    // the total itself opens the next. With 1000 as the total of level 1, 999 is level 1 and 1000
    // is level 2.
    for (const auto& r : rows) {
        const int level = static_cast<int>(r[0]);
        EXPECT_EQ(MathGdrValues::xpForLeveling(level), r[1]) << "level " << level;
        EXPECT_EQ(MathGdrValues::xpTotalForLeveling(level), r[2]) << "level " << level;
        EXPECT_EQ(MathGdrValues::getLevelForXp(r[2] - 1), level) << "level " << level;
    }
    // XP by map level, before the halving that baseXpOf applies. The first ten rows are
    // consecutive; the others are samples up to the last row, 60.
    const std::int64_t earned[][2] = {{1, 310},   {2, 415},   {3, 533},    {4, 666},     {5, 816},
                                      {6, 985},   {7, 1176},  {8, 1392},   {9, 1635},    {10, 1909},
                                      {15, 3906}, {21, 8585}, {29, 23327}, {41, 100631}, {60, 996707}};
    for (const auto& e : earned) EXPECT_EQ(MathGdrValues::xpEarnedMapLevel(static_cast<int>(e[0])), e[1]);
}

TEST_F(MapEndXpTest, SearchesStayInsideTheirTables) {
    // The largest 32-bit value is above the last total, 1005024800, so no row of the table ends
    // the search and it has to stop by itself at the last level.
    EXPECT_EQ(MathGdrValues::getLevelForXp(2147483647), MathGdrValues::MAX_LEVEL) << "no level 41";
    EXPECT_EQ(MathGdrValues::xpEarnedMapLevel(0), 310) << "below the table: its first row";
    EXPECT_EQ(MathGdrValues::xpEarnedMapLevel(99), 996707) << "past the table: its last row";
    EXPECT_EQ(MapEndXp::baseXpOf(0, false), MapEndXp::baseXpOf(1, false));
    EXPECT_EQ(MapEndXp::baseXpOf(500, true), MapEndXp::baseXpOf(60, true));
    // Both gains are 10 points wide, so the two results can differ only through the level that the
    // ratings are looked up at.
    EXPECT_EQ(MathGdrValues::xpForRatingGain(-100000, -99990), MathGdrValues::xpForRatingGain(-171, -161))
        << "a rating below the table is held to its first level";
    EXPECT_EQ(MathGdrValues::xpForRatingGain(900000, 900010), MathGdrValues::xpForRatingGain(2000, 2010))
        << "and one above it to its last";
}

TEST_F(MapEndXpTest, BaseOfEachMapLevel) {
    // Levels 6 to 8 take the floor, 9 and above three quarters of the halved value.
    const int cases[][3] = {{1, 155, 155}, {2, 207, 207}, {5, 408, 408}, {6, 448, 672},
                            {7, 493, 739}, {8, 543, 814}, {9, 612, 918}, {10, 715, 1072}};
    // Fractions are dropped at each step: level 10 earns 1909, halved to 954, three quarters of
    // that is 715, and hardcore makes it 1072 from 1072.5. Up to level 5 hardcore brings nothing
    // more, as 408 shows.
    for (const auto& c : cases) {
        EXPECT_EQ(MapEndXp::baseXpOf(c[0], false), c[1]) << "level " << c[0];
        EXPECT_EQ(MapEndXp::baseXpOf(c[0], true), c[2]) << "hardcore level " << c[0];
    }
    // The figures fit a loss of 0.1 for each level the player is above the map: 2 levels give the
    // 0.8 of the loss below, 8 give 0.2. At 18 levels above it is still 0.2, and a player below
    // the map's level gets no extra.
    EXPECT_EQ(MapEndXp::levelCoeffOf(20, 12), 0.2) << "8 levels above the map";
    EXPECT_EQ(MapEndXp::levelCoeffOf(30, 12), 0.2);
    EXPECT_EQ(MapEndXp::levelCoeffOf(5, 12), 1);
}

TEST_F(MapEndXpTest, AFirstWinOfALevel2Map) {
    MapEndXp xp;
    xp.init(true, {"Map_13", 2, false, 3, false, 4, 10, 10, {}, nullptr}, *player);
    EXPECT_EQ(xp.baseXp, 207);
    EXPECT_EQ(xp.levelCoeff, 1);
    // Wave index 3 with no wave running means 4 of 4 waves done.
    EXPECT_EQ(xp.wavesCoeff, 2);
    EXPECT_EQ(xp.timesWon, 1) << "the win is recorded before it is read";
    EXPECT_EQ(xp.replayCoeff, 3);
    // Compared with a tolerance because 1.3 comes from floating-point steps; the product 207 x 2 x
    // 3 x 1.3 = 1614.6 is rounded only at the end.
    EXPECT_DOUBLE_EQ(xp.livesXp, 1.3);
    EXPECT_EQ(xp.totalXp, 1615);
    // init itself records the win, so calling it twice for one map end would count the map twice.
    EXPECT_EQ(player->mapsDoneCount("Map_13", false), 1);
}

TEST_F(MapEndXpTest, ALossOfALevel10MapWithAndWithoutKills) {
    // Two levels above the map, which is what lowers the level coefficient to 0.8.
    playerAt(12);
    MapEndXp xp;
    xp.init(false, {"Map_15", 10, false, 6, false, 17, 0, 20, {}, nullptr}, *player);
    EXPECT_EQ(xp.wavesDone, 7) << "no wave running: the current wave counts as completed";
    EXPECT_EQ(xp.baseXp, 715);
    EXPECT_EQ(xp.levelCoeff, 0.8);
    // 7 / 17 is 0.4118, kept to two decimals before it is used: 715 x 0.8 x 0.41 = 234.52 gives
    // 235.
    EXPECT_EQ(xp.wavesCoeff, 0.41);
    EXPECT_EQ(xp.totalXp, 235);
    EXPECT_EQ(player->freeShowpathsOf("Map_15"), 7);

    // Stands in for the monster tables; a kind without its own branch gets the second value, so
    // the lookup has an answer for each name.
    const auto kinds = [](const std::string& k) {
        return k == "BossSpider" ? MapEndXp::KindInfo{20, true} : MapEndXp::KindInfo{3, false};
    };
    // Same player and same map as before. init computes the XP without giving it, so the level is
    // still 12 and the whole difference comes from the kills.
    MapEndXp withKills;
    withKills.init(
        false,
        {"Map_15", 10, false, 6, false, 17, 0, 20, {{"Golem", 10}, {"BossSpider", 1}, {"Bat", 0}}, kinds},
        *player);
    EXPECT_EQ(withKills.monstersXp, 218);
    // The kills are added after the coefficients, not multiplied by them: 234.52 + 218 = 452.52,
    // rounded to 453.
    EXPECT_EQ(withKills.totalXp, 453);
    EXPECT_EQ(withKills.monstersKilled.count("Bat"), 0u) << "a kind never killed is not shown";
}

TEST_F(MapEndXpTest, ASecondHardcoreWinOfALevel6Map) {
    // The earlier win is recorded as hardcore because maps done are counted per mode, and the map
    // played below is hardcore too.
    player->addMapDone("Map_34", true);
    MapEndXp xp;
    xp.init(true, {"Map_34", 6, true, 16, false, 17, 7, 10, {}, nullptr}, *player);
    EXPECT_EQ(xp.baseXp, 672);
    EXPECT_EQ(xp.timesWon, 2);
    EXPECT_EQ(xp.replayCoeff, 2);
    EXPECT_DOUBLE_EQ(xp.livesXp, 1.14);
    // The level 6 base of 448 becomes 672 in hardcore; 672 x 2 x 2 x 1.14 = 3064.32, with one 2
    // for the waves and one for the second win.
    EXPECT_EQ(xp.totalXp, 3064);
}

TEST_F(MapEndXpTest, WavesCompletedAndAMapWithoutWaves) {
    MapEndXp running;
    // The same index 3 gives 4 waves when none is running: a running wave is not yet completed and
    // doesn't count.
    running.init(false, {"Map_6", 2, false, 3, true, 8, 0, 10, {}, nullptr}, *player);
    EXPECT_EQ(running.wavesDone, 3) << "lost while the fourth wave runs";
    MapEndXp none;
    // Index -1 means no wave was called. With 0 waves in the map the share would be 0 / 0, so the
    // coefficient is set to 0 and the total follows.
    none.init(false, {"Map_6", 2, false, -1, false, 0, 0, 10, {}, nullptr}, *player);
    EXPECT_EQ(none.wavesCoeff, 0) << "nothing to divide by";
    EXPECT_EQ(none.totalXp, 0);
    MapEndXp outside;
    outside.init(false, {"Map_6", 0, false, 3, false, 8, 0, 10, {}, nullptr}, *player);
    // The stored level is the one held to the table, so whatever reads it later sees 1 and not the
    // 0 passed in.
    EXPECT_EQ(outside.mapLevel, 1) << "a map level below the table is held to its first row";
}

}  // namespace
