// ctest-label: battle
#include "brast/rules/MathGdrValues.hpp"

#include "brast/lvld/ALvlD.hpp"
#include "brast/lvld/APlayer.hpp"
#include "platform/events/EventDispatcher.hpp"

#include "tests/support/StaticStateTest.hpp"
#include "tools/GameConfig.hpp"
#include "utils/Rounding.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

using brast::rules::MathGdrValues;

namespace {

// Rounds to four decimals, halves upward, so that computed factors can be compared exactly with
// short literals: 2 to the power 0.8 is 1.74110..., which becomes 1.7411.
double r4(double v) {
    return std::floor(v * 10000 + 0.5) / 10000;
}

// The tables under test are static and outlive a test, so they are built before each one and put
// back after it, to width 2048, solo play and base level 0. TearDown restores them before the
// parent's own TearDown, the reverse of the order in SetUp.
class MathGdrValuesTest : public test_support::StaticStateTest {
  protected:
    void SetUp() override {
        StaticStateTest::SetUp();
        MathGdrValues::initXpTables(2048);
        MathGdrValues::initForMap(false, 0);
    }
    void TearDown() override {
        MathGdrValues::initXpTables(2048);
        MathGdrValues::initForMap(false, 0);
        StaticStateTest::TearDown();
    }
};

TEST_F(MathGdrValuesTest, ExperienceOfEveryLevel) {
    // level, span, total at its end
    const std::int64_t table[][3] = {
        {1, 1000, 1000},
        {2, 1500, 2500},
        {3, 2000, 4500},
        {4, 2600, 7100},
        {5, 3300, 10400},
        {6, 4100, 14500},
        {7, 5000, 19500},
        {8, 6100, 25600},
        {9, 7300, 32900},
        {10, 8700, 41600},
        {11, 10300, 51900},
        {12, 12100, 64000},
        {13, 14200, 78200},
        {14, 16600, 94800},
        {15, 19400, 114200},
        {16, 22600, 136800},
        {17, 26300, 163100},
        {18, 30500, 193600},
        {19, 35400, 229000},
        {20, 41000, 270000},
        {21, 47500, 317500},
        {22, 54900, 372400},
        {23, 63400, 435800},
        {24, 73200, 509000},
        {25, 84500, 593500},
        {26, 97500, 691000},
        {27, 112400, 803400},
        {28, 129600, 933000},
        {29, 149300, 1082300},
        {30, 175000, 1257300},
        {31, 205100, 1462400},
        {32, 240300, 1702700},
        {33, 281500, 1984200},
        {34, 329700, 2313900},
        {35, 386000, 2699900},
        {36, 451900, 3151800},
        {37, 529000, 3680800},
        {38, 619200, 4300000},
        {39, 724800, 5024800},
        {40, 1000000000, 1005024800},
        {41, 1000000000, 2005024800},
    };
    for (const auto& row : table) {
        // The level is the row's first column and is one more than the row's index, which is why
        // the previous row is found at level - 2: level 3 begins at the 2500 that ends level 2.
        const int level = static_cast<int>(row[0]);
        EXPECT_EQ(MathGdrValues::xpForLeveling(level), row[1]) << "level " << level;
        EXPECT_EQ(MathGdrValues::xpTotalForLeveling(level), row[2]) << "level " << level;
        // The level begins at the previous total and ends one short of its own.
        const std::int64_t start = level == 1 ? 0 : table[level - 2][2];
        // Row 41 exists in the tables, but the search never returns it, so the boundary checks end
        // with level 40.
        if (level <= 40) {
            EXPECT_EQ(MathGdrValues::getLevelForXp(start), level) << "level " << level;
            EXPECT_EQ(MathGdrValues::getLevelForXp(row[2] - 1), level) << "level " << level;
            EXPECT_EQ(MathGdrValues::getXpInLevel(start + 7), 7) << "level " << level;
        }
    }
    EXPECT_EQ(MathGdrValues::getLevelForXp(2499), 2);
    EXPECT_EQ(MathGdrValues::getLevelForXp(2500), 3);
    // Level 3 begins at 2500, so 2600 is 100 into it.
    EXPECT_EQ(MathGdrValues::getXpInLevel(2600), 100);
    EXPECT_EQ(MathGdrValues::getLevelForXp(0, 5), 5) << "the search starts at the current level";
}

TEST_F(MathGdrValuesTest, LevelSearchStaysInsideTheTables) {
    // The search stops at the highest level, 40: the extra top row of the tables never makes a 41.
    EXPECT_EQ(MathGdrValues::getLevelForXp(5024799), 39);
    EXPECT_EQ(MathGdrValues::getLevelForXp(5024800), 40);
    // This total completes level 40, yet the answer stays 40 because there is no level above it to
    // reach.
    EXPECT_EQ(MathGdrValues::getLevelForXp(1005024800), 40);
    EXPECT_EQ(MathGdrValues::getLevelForXp(2147483647), 40);
    // Far beyond 32 bits, so the experience has to be carried as a 64-bit value.
    EXPECT_EQ(MathGdrValues::getLevelForXp(9000000000000LL), 40);
    // The starting level is itself brought into the range 1 to 40 before the search, so 99 acts as
    // 40 and -3 as 1.
    EXPECT_EQ(MathGdrValues::getLevelForXp(10, 99), 40);
    EXPECT_EQ(MathGdrValues::getLevelForXp(10, -3), 1);
    // At the highest level the count keeps growing from that level's start, 5024800, without an
    // upper bound of its own.
    EXPECT_EQ(MathGdrValues::getXpInLevel(2147483647), 2147483647 - 5024800);
    // A level outside the table reads the nearest row: 0 reads level 1 and 77 reads the top row.
    EXPECT_EQ(MathGdrValues::xpForLeveling(0), 1000);
    EXPECT_EQ(MathGdrValues::xpForLeveling(77), 1000000000);
}

TEST_F(MathGdrValuesTest, ExperienceOfEachMapLevel) {
    // The samples include both ends, 1 and 60, because the two checks after the loop expect levels
    // outside that range to give the same values.
    const std::pair<int, std::int64_t> cases[] = {
        {1, 310},  {2, 415},   {3, 533},   {4, 666},   {5, 816},    {6, 985},     {7, 1176},    {8, 1392},
        {9, 1635}, {10, 1909}, {15, 3906}, {21, 8585}, {29, 23327}, {41, 100631}, {60, 996707},
    };
    for (const auto& [level, xp] : cases)
        EXPECT_EQ(MathGdrValues::xpEarnedMapLevel(level), xp) << "map level " << level;
    EXPECT_EQ(MathGdrValues::xpEarnedMapLevel(0), 310) << "below the first map level";
    EXPECT_EQ(MathGdrValues::xpEarnedMapLevel(61), 996707) << "past the last map level";
}

TEST_F(MathGdrValuesTest, MonsterLifeByLevel) {
    // Life is 1.38 to the power of the base plus the number of completed levels. A fractional base
    // blends the two whole powers around it linearly: base 2.5 at sub-level 0 gives 1.9044 x 0.5 +
    // 2.6281 x 0.5 = 2.2662, whereas 1.38 to the power 2.5 would be about 2.237.
    struct Case {
        double base;
        int wavesPerLevel;  // 5 solo, 4 match, 2 quick game
        int subLevel;
        double life;
    };
    const Case cases[] = {
        {0, 5, 0, 1},       {0, 5, 4, 1},        {0, 5, 5, 1.38},     {0, 5, 9, 1.38},     {0, 5, 10, 1.9044},
        {0, 5, 14, 1.9044}, {2.5, 5, 0, 2.2662}, {2.5, 5, 4, 2.2662}, {2.5, 5, 5, 3.1274}, {2, 5, 0, 1.9044},
        {2, 4, 4, 2.6281},  {0, 2, 2, 1.38},     {0, 2, 3, 1.38},     {0, 2, 4, 1.9044},   {1, 5, 7, 1.9044},
    };
    for (const auto& c : cases) {
        MathGdrValues::MapContext ctx;
        ctx.quickGame = c.wavesPerLevel == 2;
        // The number of waves per level is not passed in; it follows from the mode. Five means
        // solo, and both four and two start as a match, with the quick game flag telling them
        // apart.
        MathGdrValues::initForMap(c.wavesPerLevel != 5, c.base, -1, -1, ctx);
        // Stops here if the mode gave another step, since the expected lives below would then mean
        // nothing.
        ASSERT_EQ(MathGdrValues::wavesPerSubLevel(), c.wavesPerLevel);
        EXPECT_EQ(r4(MathGdrValues::monsterHpCoeff(c.subLevel)), c.life)
            << "base " << c.base << " sub-level " << c.subLevel << " per level " << c.wavesPerLevel;
        // Gold per sub-level does not grow: its factor is 1 and its addend 0.
        EXPECT_EQ(MathGdrValues::monsterGoldCoeff(c.subLevel), 1.0);
    }
    // With an integer base the life is 1.38 to the power (base + floor(i / 5)).
    MathGdrValues::initForMap(false, 3);
    // The division i / 5 is between integers and drops the remainder, so sub-level 37 gives 1.38
    // to the power 3 + 7 = 10.
    for (int i : {0, 37, 120, 200})
        EXPECT_NEAR(MathGdrValues::monsterHpCoeff(i), std::pow(1.38, 3 + i / 5), 1e-6);
}

TEST_F(MathGdrValuesTest, MonsterAttackByLevel) {
    EXPECT_EQ(MathGdrValues::monsterAtkCoeff(0), 1.0);
    EXPECT_EQ(r4(MathGdrValues::monsterAtkCoeff(1)), 1.012);
    EXPECT_EQ(r4(MathGdrValues::monsterAtkCoeff(39)), 1.5924) << "1.012 to the 39th";
    // 1.012 to the 40th would be about 1.6115, so this is the first sub-level that the ceiling
    // cuts.
    EXPECT_EQ(MathGdrValues::monsterAtkCoeff(40), 1.6) << "the ceiling is reached at sub-level 40";
    EXPECT_EQ(MathGdrValues::monsterAtkCoeff(99), 1.6);
    // The attack grows at every sub-level, not only at level changes.
    EXPECT_GT(MathGdrValues::monsterAtkCoeff(3), MathGdrValues::monsterAtkCoeff(2));
    // The base shifts the attack by sub-levels, and its fraction weighs the two neighbours: 1.5
    // lies halfway between steps 1 and 2.
    MathGdrValues::initForMap(false, 1.5);
    // 1.012, then 1.012 x 0.5 + 1.012 x 1.012 x 0.5
    EXPECT_DOUBLE_EQ(MathGdrValues::monsterAtkCoeff(0), 1.012 * (1 - 0.5) + (1.012 * 1.012) * 0.5);
}

TEST_F(MathGdrValuesTest, SubLevelsPastTheTablesAreBounded) {
    // Sub-levels reach 200 for life and gold; the attack table holds 100. A sub-level past the attack
    // table reads its ceiling (reached by sub-level 40 whatever the base), one past 200 reads 200.
    for (double base : {0.0, 2.5, 7.0}) {
        // The tables depend on the base, so they are rebuilt for each one before the limits are
        // read.
        MathGdrValues::initForMap(false, base);
        EXPECT_EQ(MathGdrValues::monsterAtkCoeff(100), 1.6);
        EXPECT_EQ(MathGdrValues::monsterAtkCoeff(200), 1.6);
        EXPECT_EQ(MathGdrValues::monsterHpCoeff(201), MathGdrValues::monsterHpCoeff(200));
        EXPECT_EQ(MathGdrValues::monsterHpCoeff(100000), MathGdrValues::monsterHpCoeff(200));
        EXPECT_EQ(MathGdrValues::monsterHpCoeff(-1), MathGdrValues::monsterHpCoeff(0));
        EXPECT_EQ(MathGdrValues::monsterGoldCoeff(500), 1.0);
        EXPECT_EQ(MathGdrValues::monsterAtkCoeff(-8), MathGdrValues::monsterAtkCoeff(0));
    }
    // Here the last entry that counts is 99, and larger indexes read the same value. Without that
    // limit the level-type factor would still be growing at 100.
    EXPECT_EQ(MathGdrValues::monsterGoldCoeffPerLevelType(100),
              MathGdrValues::monsterGoldCoeffPerLevelType(99));
    EXPECT_EQ(MathGdrValues::goldCoeffPerWaveIndex(150), MathGdrValues::goldCoeffPerWaveIndex(99));
    // A negative wave reads the first wave, whose factor is 1 in this mode.
    EXPECT_EQ(MathGdrValues::goldCoeffPerWaveIndex(-1), 1.0);
}

TEST_F(MathGdrValuesTest, GoldByLevelTypeAndByWave) {
    // The factor is the index to the power 0.8, except that index 0 gives 1; the plain power would
    // be 0 and wipe out the gold.
    EXPECT_EQ(MathGdrValues::monsterGoldCoeffPerLevelType(0), 1.0);
    EXPECT_EQ(MathGdrValues::monsterGoldCoeffPerLevelType(1), 1.0);
    EXPECT_EQ(r4(MathGdrValues::monsterGoldCoeffPerLevelType(2)), 1.7411);
    EXPECT_EQ(r4(MathGdrValues::monsterGoldCoeffPerLevelType(10)), 6.3096);
    EXPECT_EQ(r4(MathGdrValues::monsterGoldCoeffPerLevelType(80)), r4(std::pow(80.0, 0.8)));

    // One row gives the mode, the two gold arguments of initForMap, a wave index and the factor
    // expected there.
    struct Case {
        bool hardcore;
        double g, m;
        int wave;
        double coeff;
    };
    // Waves 0 to 3 pay in full; from wave 4 the factor is multiplied once per wave, so wave 24
    // gives 0.9 to the 21st, 0.1094. With -1 or 0 for both arguments the step is 0.9 and the floor
    // 0.1. A step above 1 makes the limit a ceiling, 1.8 when none is given: wave 7 would be
    // 2.0736. Hardcore scales the limited result by 0.8, so wave 30 gives 0.08.
    const Case cases[] = {
        {false, -1, -1, 0, 1},     {false, -1, -1, 3, 1},     {false, -1, -1, 4, 0.9},
        {false, -1, -1, 5, 0.81},  {false, -1, -1, 6, 0.729}, {false, -1, -1, 24, 0.1094},
        {false, -1, -1, 25, 0.1},  {false, 0, 0, 99, 0.1},    {true, -1, -1, 0, 0.8},
        {true, -1, -1, 3, 0.8},    {true, -1, -1, 4, 0.72},   {true, -1, -1, 30, 0.08},
        {false, 1.2, -1, 4, 1.2},  {false, 1.2, -1, 5, 1.44}, {false, 1.2, -1, 6, 1.728},
        {false, 1.2, -1, 7, 1.8},  {false, 1.2, -1, 99, 1.8}, {false, 0.5, 0.3, 4, 0.5},
        {false, 0.5, 0.3, 5, 0.3},
    };
    for (const auto& c : cases) {
        MathGdrValues::MapContext ctx;
        ctx.hardcore = c.hardcore;
        MathGdrValues::initForMap(false, 0, c.g, c.m, ctx);
        EXPECT_EQ(r4(MathGdrValues::goldCoeffPerWaveIndex(c.wave)), c.coeff)
            << "wave " << c.wave << " g " << c.g << " m " << c.m << (c.hardcore ? " hardcore" : "");
    }
}

TEST_F(MathGdrValuesTest, WavesPerSubLevelByMode) {
    MathGdrValues::MapContext ctx;
    ctx.mapName = "Map_25";
    // The debug level is read when a map is initialised, so each change of it is followed by a new
    // initForMap before the result is checked.
    tools::GameConfig::debugLevel = 0;
    MathGdrValues::initForMap(false, 0, -1, -1, ctx);
    EXPECT_EQ(MathGdrValues::wavesPerSubLevel(), 5);
    tools::GameConfig::debugLevel = 3;
    MathGdrValues::initForMap(false, 0, -1, -1, ctx);
    EXPECT_EQ(MathGdrValues::wavesPerSubLevel(), 500) << "the developer setting of that map";
    // The map name and debug level are unchanged, but match play takes precedence over the
    // developer setting, and the quick game below does too.
    MathGdrValues::initForMap(true, MathGdrValues::MULTI_MONSTERS_BASEBONUS_LEVEL, -1, -1, ctx);
    EXPECT_EQ(MathGdrValues::wavesPerSubLevel(), 4);
    ctx.quickGame = true;
    MathGdrValues::initForMap(true, MathGdrValues::MULTI_MONSTERS_BASEBONUS_LEVEL, -1, -1, ctx);
    EXPECT_EQ(MathGdrValues::wavesPerSubLevel(), 2);
}

TEST_F(MathGdrValuesTest, DamageGrowth) {
    struct Case {
        int base, current, playerLevel;
    };
    // The player part grows by 1.085 per level above 1, the other part by the distance from base
    // to current level: {1, 4, 7} gives 1.085 to the 6th times 1.17 cubed. In the last row the
    // current level is below the base, so the exponent is -1 and the factor shrinks.
    const Case cases[] = {{0, 0, 1}, {0, 2, 1}, {1, 4, 7}, {3, 3, 12}, {2, 1, 5}};
    for (const auto& c : cases) {
        MathGdrValues::updateDamageMultipliers(c.base, c.current, c.playerLevel);
        const double player = std::pow(1.085, c.playerLevel - 1);
        EXPECT_DOUBLE_EQ(MathGdrValues::ballistaDmgGainFactor(), player * std::pow(1.17, c.current - c.base));
        EXPECT_DOUBLE_EQ(MathGdrValues::fireboltDmgGainFactor(), player * std::pow(1.17, c.current - c.base));
        EXPECT_DOUBLE_EQ(MathGdrValues::megaBombDmgGainFactor(), player * std::pow(1.25, c.current - c.base));
    }
    MathGdrValues::updateDamageMultipliers(0, 2, 1);
    EXPECT_EQ(r4(MathGdrValues::ballistaDmgGainFactor()), 1.3689);
    EXPECT_EQ(r4(MathGdrValues::megaBombDmgGainFactor()), 1.5625);

    // The map start rounds the base bonus level half up for both arguments.
    MathGdrValues::MapContext ctx;
    ctx.playerLevel = 3;
    // Both levels become 3, so their distance is 0 and the player's level 3 alone is left, 1.085
    // squared. Rounding just one of them would leave a stray power of 1.17.
    MathGdrValues::initForMap(false, 2.5, -1, -1, ctx);
    EXPECT_DOUBLE_EQ(MathGdrValues::fireboltDmgGainFactor(), std::pow(1.085, 2));

    // Map_35 starts with a bonus of 6 on Firebolt, gone at the first monster level-up.
    ctx.mapName = "Map_35";
    MathGdrValues::initForMap(false, 1, -1, -1, ctx);
    // The bonus is added to the finished product, not multiplied in, and the ballista check below
    // shows that it stays with Firebolt.
    EXPECT_DOUBLE_EQ(MathGdrValues::fireboltDmgGainFactor(), std::pow(1.085, 2) + 6);
    EXPECT_DOUBLE_EQ(MathGdrValues::ballistaDmgGainFactor(), std::pow(1.085, 2));
    // The factors are computed afresh from the three arguments and do not build on the previous
    // values, which is how the 6 disappears.
    MathGdrValues::updateDamageMultipliers(1, 2, 3);
    EXPECT_DOUBLE_EQ(MathGdrValues::fireboltDmgGainFactor(), std::pow(1.085, 2) * 1.17);
}

TEST_F(MathGdrValuesTest, DefenceValueOfGoldAndRatingExperience) {
    // Up to 3626 the value equals the gold. Above that a growing share is lost: 5000 gives 4841,
    // about 3 percent less, and 50000 gives 32779, about 34 percent less.
    const std::pair<double, int> gold[] = {{0, 0},       {1000, 1000},  {3626, 3626},
                                           {5000, 4841}, {10000, 9055}, {50000, 32779}};
    for (const auto& [g, v] : gold) EXPECT_EQ(MathGdrValues::defenceValueOfGold(g), v) << g;

    struct Rating {
        int oldRating, newRating;
        std::int64_t xp;
    };
    // The reward depends on where the gain starts as well as on its size. A lost or unchanged
    // rating gives 0, never a negative amount.
    const Rating ratings[] = {{100, 110, 115},     {100, 150, 679}, {0, 200, 2508},
                              {1000, 1100, 19094}, {150, 100, 0},   {100, 100, 0}};
    for (const auto& r : ratings)
        EXPECT_EQ(MathGdrValues::xpForRatingGain(r.oldRating, r.newRating), r.xp)
            << r.oldRating << " -> " << r.newRating;
    // A rating below -171 would name virtual level 0; it reads level 1 instead of before the table.
    EXPECT_EQ(MathGdrValues::xpForRatingGain(-400, -380), MathGdrValues::xpForRatingGain(-200, -180));
    // A gain that starts far below the table and ends high must still add up to a positive amount.
    EXPECT_GT(MathGdrValues::xpForRatingGain(-1000, 5000), 0);
}

TEST_F(MathGdrValuesTest, ShakeOffsetsFollowTheLayoutWidth) {
    using Points = std::vector<std::pair<int, int>>;
    // The list ends at {0, 0}, so what is shaken finishes back in its place; the freeze list ends
    // the same way and moves only sideways.
    EXPECT_EQ(
        MathGdrValues::shakeOffsets(),
        (Points{
            {-18, -18}, {0, -18}, {15, 0}, {0, -15}, {-15, 0}, {0, 15}, {12, 12}, {-9, 0}, {-6, 6}, {0, 0}}));
    EXPECT_EQ(MathGdrValues::freezeShakeOffsets(),
              (Points{{-5, 0}, {0, 0}, {5, 0}, {-4, 0}, {3, 0}, {-3, 0}, {0, 0}}));
    // Offsets scale with the width, so 1024 halves them, and halves round upward: 15 becomes 8
    // while -15 becomes -7. The shorter list therefore is not symmetrical.
    MathGdrValues::initXpTables(1024);
    EXPECT_EQ(
        MathGdrValues::shakeOffsets(),
        (Points{{-9, -9}, {0, -9}, {8, 0}, {0, -7}, {-7, 0}, {0, 8}, {6, 6}, {-4, 0}, {-3, 3}, {0, 0}}));
    EXPECT_EQ(MathGdrValues::freezeShakeOffsets(),
              (Points{{-2, 0}, {0, 0}, {3, 0}, {-2, 0}, {2, 0}, {-1, 0}, {0, 0}}));
    EXPECT_EQ(MathGdrValues::xpTotalForLeveling(2), 2500) << "the width does not touch the experience";
}

TEST_F(MathGdrValuesTest, DumpNamesEveryTable) {
    const std::string s = MathGdrValues::toString();
    // Fragments are searched for instead of the whole text, so the order of the tables and any
    // further digits, as after 1.74, are left open.
    for (const char* part :
         {"monsterHpCoeffPerSubLevel level #99 : ", "monsterGoldCoeffPerLevelType level #2 : 1.74",
          "xpForLeveling level #40 : 1000000000 - total 1005024800", "xpEarnedMapLevel level #60 : 996707",
          "goldCoeffPerWaveIndex wave #5 : 0.81"})
        EXPECT_NE(s.find(part), std::string::npos) << part;
}

}  // namespace

namespace {

// This test runs without the fixture, so nothing resets the tables for it and it initialises the
// map before reading any factor.
TEST(MathGdrValuesLevelTest, DamageGrowthFollowsTheCharacterLevel) {
    brast::rules::MapBalanceContext ctx;
    ctx.playerLevel = 3;
    MathGdrValues::initForMap(false, 1, -1, -1, ctx);
    EXPECT_DOUBLE_EQ(MathGdrValues::ballistaDmgGainFactor(), std::pow(1.085, 2));
    // Two levels above the base and player level 3 make both exponents 2.
    MathGdrValues::updateDamageMultipliers(1, 3, 3);
    EXPECT_DOUBLE_EQ(MathGdrValues::megaBombDmgGainFactor(), std::pow(1.085, 2) * std::pow(1.25, 2));
    // Leaving out the context returns the player to level 1, where 1.085 to the power 0 is exactly
    // 1. It also keeps level 3 from staying behind in the static factors.
    MathGdrValues::initForMap(false, 1);
    EXPECT_EQ(MathGdrValues::ballistaDmgGainFactor(), 1.0) << "level 1 when the map names none";
}

}  // namespace
