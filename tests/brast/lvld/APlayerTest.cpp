// ctest-label: battle
#include "brast/lvld/APlayer.hpp"

#include "brast/equip/EquipMgr.hpp"
#include "brast/rules/MatchSpending.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "db/ASkillsRow.hpp"
#include "i18n/I18n.hpp"
#include "tests/support/StaticStateReset.hpp"
#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"
#include "tools/GlobalEventBus.hpp"
#include "tools/events/CheatEvent.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using brast::lvld::APlayer;
using brast::rules::Cost;
using brast::rules::MatchSpending;
using brast::rules::PlayerSkills;

namespace {

// Tests a player's record in a match: experience and levels, wood and iron, skills, and what a
// match is told about spending. The fixture makes one player per test and records its unlock
// popups and skill saves through callbacks instead of opening or storing anything. The skills are
// a single shared instance, so a player has to be destroyed before the next one is made. Amounts
// are 32-bit and stop at kMax instead of wrapping, and a refused change must leave both balances
// as they were. The last test checks the spending counters without a player.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class APlayerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        brast::rules::MathGdrValues::initXpTables(2048);
        // Notes the total points at each save, so a test can check both how often the skills were
        // saved and with what.
        PlayerSkills::saveRow = [this](const PlayerSkills& s) { savedPoints.push_back(s.totalPoints()); };
        player = makePlayer();
    }
    void TearDown() override {
        player->destroy();
        player.reset();
        // The hook is static and captures this fixture; left set, a later save would write into a
        // destroyed vector.
        PlayerSkills::saveRow = nullptr;
    }

    // A player whose unlock hints are recorded here.
    std::shared_ptr<APlayer> makePlayer() {
        // The popup callback is set after construction, so a hint opened by the constructor itself
        // would not be recorded.
        auto p = std::make_shared<APlayer>("Ada", 7);
        p->openHintPopup = [this](const std::string& symbol, const std::string& text,
                                  const std::string& title) {
            popups.push_back(symbol);
            texts.push_back(text + "|" + title);
        };
        return p;
    }
    // Index 0 is Fireball, 1 is Freeze, and the cases go up to 2. The index is not checked here.
    static std::string symbolOf(int i) {
        return APlayer::spellUnlockHints()[static_cast<std::size_t>(i)].symbol;
    }

    std::shared_ptr<APlayer> player;
    std::vector<std::string> popups;
    std::vector<std::string> texts;
    std::vector<std::int64_t> savedPoints;
};

TEST_F(APlayerTest, StartsWithItsRecordAndSingleSkills) {
    EXPECT_EQ(player->name(), "Ada");
    EXPECT_EQ(player->id(), 7);
    EXPECT_EQ(player->wood(), 5000);
    EXPECT_EQ(player->iron(), 0);
    EXPECT_EQ(player->livesLeft, 0);
    EXPECT_EQ(player->level(), 1);
    EXPECT_EQ(player->xpTotal(), 0);
    ASSERT_NE(player->skills(), nullptr);
    EXPECT_EQ(PlayerSkills::getCurrent(), player->skills());
    ASSERT_NE(player->equipment(), nullptr);
    EXPECT_TRUE(player->equipment()->items().empty());
    EXPECT_EQ(player->equipment()->mage().stats().dmgPct.computedValue(), 0);
    EXPECT_TRUE(player->sprites().empty());
    EXPECT_EQ(player->toString(), "[APlayer Ada #7]");

    // The skills are a single instance: a second record waits for the first to be destroyed.
    try {
        APlayer second("Bob", 8);
        FAIL() << "a second record while the first lives";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "singleton");
    }
    EXPECT_EQ(PlayerSkills::getCurrent(), player->skills()) << "the failed record took nothing away";
    // destroy releases the skills while the record object lives on. This has to come before the
    // assignment below, which builds the new player before it lets go of the old one and would
    // otherwise throw "singleton".
    player->destroy();
    EXPECT_EQ(player->skills(), nullptr);
    EXPECT_EQ(PlayerSkills::getCurrent(), nullptr);
    player->destroy();  // twice is harmless
    player = std::make_shared<APlayer>("Bob", 8);
    EXPECT_NE(PlayerSkills::getCurrent(), nullptr);
}

TEST_F(APlayerTest, ExperienceRaisesTheLevelAndOpensEachUnlockOnce) {
    struct Step {
        std::int32_t amount;
        int level;
        std::int64_t pointsLeft;
        std::vector<int> newPopups;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Each level gained gives one point, so the points left are the level minus 1. The amounts add
    // up over a case: 1000 + 24600 is 25600, level 9, which passes the first two unlocks but not
    // the third. Passing several in one step opens them in table order.
    const Case cases[] = {
        {"0 + 2500: level 3, 2 points, Fireball", {{2500, 3, 2, {0}}}},
        {"2499 stays at 2", {{2499, 2, 1, {}}}},
        {"level 2 to 9: Fireball then Freeze, 7 points", {{1000, 2, 1, {}}, {24600, 9, 8, {0, 1}}}},
        {"one step over all three", {{64000, 13, 12, {0, 1, 2}}}},
        {"a threshold is crossed once", {{2500, 3, 2, {0}}, {100, 3, 2, {}}, {22000, 8, 7, {1}}}},
        {"nothing for no experience", {{0, 1, 0, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old player must give up the single skills instance before makePlayer builds the
        // next.
        player->destroy();
        player = makePlayer();
        std::int64_t total = 0;
        for (const auto& s : c.steps) {
            // Cleared for each step, so that newPopups lists only what this step opened and a hint
            // opened twice shows up as a failure.
            popups.clear();
            EXPECT_TRUE(player->addXp(s.amount));
            total += s.amount;
            EXPECT_EQ(player->xpTotal(), total);
            EXPECT_EQ(player->level(), s.level);
            EXPECT_EQ(player->skills()->pointsLeft(), s.pointsLeft);
            std::vector<std::string> expected;
            for (int i : s.newPopups) expected.push_back(symbolOf(i));
            EXPECT_EQ(popups, expected);
        }
        EXPECT_TRUE(savedPoints.empty()) << "level-up points are not saved";
    }
    // texts is never cleared, so its front is the very first popup, Fireball's from the first
    // case.
    EXPECT_EQ(texts.front(), i18n::I18n::tr("_POPUP_UNLOCK_FIREBALL_TEXT") + "|" +
                                 i18n::I18n::tr("_POPUP_UNLOCK_FIREBALL_TITLE"));
}

TEST_F(APlayerTest, ExperienceIsNeverTakenAwayAndNeverOverflows) {
    ASSERT_TRUE(player->addXp(5000));
    EXPECT_FALSE(player->addXp(-4000)) << "a negative amount is refused";
    EXPECT_EQ(player->xpTotal(), 5000);
    EXPECT_EQ(player->level(), 4);
    EXPECT_TRUE(player->addXp(kMax));
    EXPECT_TRUE(player->addXp(kMax));
    // 5000 + kMax would already overflow 32 bits; the total stops at kMax and the second gain
    // changes nothing.
    EXPECT_EQ(player->xpTotal(), kMax) << "the total saturates";
    EXPECT_EQ(player->level(), 40) << "the highest level";
    // Level 40 minus the starting level: the points stop with the level, however much experience
    // comes in.
    EXPECT_EQ(player->skills()->pointsLeft(), 39);
}

TEST_F(APlayerTest, GoldAndIronChanges) {
    struct Case {
        std::int32_t startWood, startIron, dWood, dIron;
        bool refused;
        std::int32_t wood, iron;
    };
    // A balance may reach exactly 0 but not go below. In the last two rows one resource would rise
    // and the other fall below 0: the whole change is refused, so the 5 is not added either.
    const Case cases[] = {
        {100, 0, -100, 0, false, 0, 0}, {100, 0, -101, 0, true, 100, 0},      {0, 0, 0, -1, true, 0, 0},
        {50, 3, 25, -3, false, 75, 0},  {kMax - 1, 0, 10, 0, false, kMax, 0}, {0, kMax, 0, 5, false, 0, kMax},
        {10, 10, -20, 5, true, 10, 10}, {10, 10, 5, -20, true, 10, 10},
    };
    for (const auto& c : cases) {
        // Sets both balances outright, so no row depends on the one before.
        player->resetResources(c.startWood, c.startIron, false);
        if (c.refused) {
            EXPECT_THROW(player->changeResources(c.dWood, c.dIron, false, "def"), std::runtime_error)
                << c.startWood << " + " << c.dWood;
        } else {
            EXPECT_NO_THROW(player->changeResources(c.dWood, c.dIron, false, "def"));
        }
        EXPECT_EQ(player->wood(), c.wood) << c.startWood << " + " << c.dWood;
        EXPECT_EQ(player->iron(), c.iron) << c.startIron << " + " << c.dIron;
    }
    player->resetResources(30, 0, false);
    try {
        player->changeResources(-45, 0, false, "def");
        FAIL();
    } catch (const std::runtime_error& e) {
        // The message gives the balance that would have resulted, 30 - 45 = -15, and then the
        // change asked for.
        EXPECT_STREQ(e.what(), "Error : Player::changeResources [APlayer Ada #7] wood <0 -15  (-45, 0)");
    }
    EXPECT_THROW(player->resetResources(-1, 0, false), std::invalid_argument);
    EXPECT_THROW(player->resetResources(0, -1, false), std::invalid_argument);
    // Neither the refused change nor the two refused resets touched the 30.
    EXPECT_EQ(player->wood(), 30);

    EXPECT_TRUE(player->canPay(30, 0));
    EXPECT_FALSE(player->canPay(31, 0));
    EXPECT_FALSE(player->canPay(0, 1));
    EXPECT_TRUE(player->canPayCost(Cost(30, 0)));
    player->changeResourcesCost(Cost(20, 0), "def");
    EXPECT_EQ(player->wood(), 10);
    // The last argument turns the price into a gain: 10 + 50 is 60.
    player->changeResourcesCost(Cost(50, 0), "def", false, true);
    EXPECT_EQ(player->wood(), 60);
    EXPECT_THROW(player->changeResourcesCost(Cost(61, 0), "def"), std::runtime_error);
    EXPECT_EQ(player->wood(), 60);
    // Paying a negative price is a gain; the largest one saturates instead of wrapping.
    player->changeResourcesCost(Cost(std::numeric_limits<std::int32_t>::min(), 0), "none");
    // The negated price is 2147483648, one more than a 32-bit integer holds, so negating it in 32
    // bits would overflow before any limit applied.
    EXPECT_EQ(player->wood(), kMax);
}

TEST_F(APlayerTest, MatchSpendingFollowsTheReasons) {
    auto match = std::make_shared<MatchSpending>();
    int bars = 0;
    match->onBalanceBar = [&bars] { ++bars; };
    player->setMatch(match);
    player->resetResources(1000, 0, false);

    player->changeResources(-100, 0, false, "def");
    EXPECT_EQ(match->defenceSpent(), 100);
    player->changeResources(50, 0, true, "def");
    EXPECT_EQ(match->defenceSpent(), 50);
    player->changeResources(80, 0, true, "def");
    // 50 - 80 would be -30; the counter stops at 0, so the excess is not held against later
    // spending.
    EXPECT_EQ(match->defenceSpent(), 0) << "never below 0";
    player->changeResources(-30, 0, false, "atk");
    EXPECT_EQ(match->attackSpent(), 30);
    // Taken as a starting point because the earlier changes may have refreshed the bar too.
    const int before = bars;
    player->changeResources(40, 0, false, "none");
    EXPECT_EQ(bars, before + 1) << "other reasons only refresh the bar";
    EXPECT_EQ(match->defenceSpent(), 0);
    EXPECT_EQ(match->attackSpent(), 30);
    EXPECT_THROW(player->changeResources(-5000, 0, false, "def"), std::runtime_error);
    EXPECT_EQ(match->defenceSpent(), 0) << "a refused change spends nothing";
    // The refusal comes before the match is told anything, so neither the counter nor the bar
    // moves.
    EXPECT_EQ(bars, before + 1);

    match.reset();
    // This was the last owner, so the player's link has to be a weak one, and later changes must
    // work with no match.
    EXPECT_EQ(player->match(), nullptr) << "the record does not keep the match";
    EXPECT_NO_THROW(player->changeResources(-10, 0, false, "def"));
}

TEST_F(APlayerTest, ResourcesCheatAddsGoldUntilDestroyed) {
    player->resetResources(100, 0, false);
    tools::events::CheatEvent cheat(tools::events::CheatEvent::ADD_RESOURCES, 250);
    tools::GlobalEventBus::gI()->dispatchEvent(cheat);
    EXPECT_EQ(player->wood(), 350);
    player->destroy();
    // The player object still exists here; the balance stays at 350 because destroy took its
    // listener off the global bus.
    tools::GlobalEventBus::gI()->dispatchEvent(cheat);
    EXPECT_EQ(player->wood(), 350);
}

TEST_F(APlayerTest, ResetSkillsRefundsOrClearsAndAlwaysSaves) {
    db::ASkillsRow row;
    row.set("pointsLeft", 2);
    row.set("specMage", 3);
    row.set("criticalChance", 1);
    row.set("pointsTotal", 7);
    player->skills()->initFromRow(row);
    // 2 points left, 3 ranks of specMage at 1 each and 1 rank of criticalChance at 2 make 7, in
    // line with the row's pointsTotal.
    ASSERT_EQ(player->skills()->totalPoints(), 7) << "a rank of criticalChance costs 2";

    player->resetSkills(true);
    ASSERT_NE(player->skills(), nullptr);
    EXPECT_EQ(PlayerSkills::getCurrent(), player->skills());
    EXPECT_EQ(player->skills()->rank("specMage"), 0);
    EXPECT_EQ(player->skills()->pointsLeft(), 7) << "every point given back";
    // Exactly one save, made after the refund, with the total unchanged.
    EXPECT_EQ(savedPoints, (std::vector<std::int64_t>{7}));

    player->resetSkills(false);
    EXPECT_EQ(player->skills()->pointsLeft(), 0);
    EXPECT_EQ(player->skills()->totalPoints(), 0);
    EXPECT_EQ(savedPoints, (std::vector<std::int64_t>{7, 0})) << "saved without points as well";
}

}  // namespace

namespace {

TEST(MatchSpendingTest, SpendingsStayAtZeroOrMore) {
    const test_support::StaticStateReset clean;  // puts the debug level back at the end
    MatchSpending m;
    m.setDefenceSpent(-20);
    EXPECT_EQ(m.defenceSpent(), 0);
    // 2 to the power of 40 does not fit in 32 bits; the setter takes a wider value and limits it
    // instead of cutting off the high bits.
    m.setDefenceSpent(std::int64_t{1} << 40);
    EXPECT_EQ(m.defenceSpent(), std::numeric_limits<std::int32_t>::max());
    tools::GameConfig::debugLevel = 0;
    m.setAttackSpent(-5);
    EXPECT_EQ(m.attackSpent(), 0) << "silent in release, kept at 0";
    tools::GameConfig::debugLevel = 5;
    EXPECT_THROW(m.setAttackSpent(-5), tools::AssertionError);
    EXPECT_EQ(m.attackSpent(), 0);
    // Four setter calls were made, and the one that threw is counted: the value is limited and the
    // bar refreshed before the assertion fires.
    EXPECT_EQ(m.balanceBarRefreshes(), 4) << "every change refreshes the bar";
}

}  // namespace
