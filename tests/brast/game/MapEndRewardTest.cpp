// ctest-label: rewards
// The reward of a map end: the worked examples line by line with the lines adding up to the XP given,
// the XP bonus items, the XP given and saved once whatever is asked after, level-ups on the way and the
// experience cap of an unfinished campaign.
#include <gtest/gtest.h>

#include "brast/game/HumanPlayer.hpp"
#include "brast/game/MapEndReward.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "tests/support/ShippedTexts.hpp"
#include "tests/support/StaticStateTest.hpp"

#include <numeric>

using brast::game::HumanPlayer;
using brast::game::MapEndReward;
using brast::game::MapEndXp;
using brast::rules::MathGdrValues;

namespace {

// Gives each test a new player and a host whose callbacks only record: saves counts the slot saves
// and capNotices keeps the cap texts. The callbacks capture the fixture, so a reward using this
// host must not call them after the fixture is gone.
class MapEndRewardTest : public test_support::StaticStateTest {
  protected:
    void SetUp() override {
        StaticStateTest::SetUp();
        test_support::loadShippedTexts();
        player = std::make_shared<HumanPlayer>();
        saves = 0;
        capNotices.clear();
        host.saveSlot = [this] {
            ++saves;
            return true;
        };
        host.capReached = [this](const std::string& text) { capNotices.push_back(text); };
    }
    // The player is destroyed before the base class restores the static state, the reverse of the
    // order in SetUp.
    void TearDown() override {
        player->destroy();
        StaticStateTest::TearDown();
    }
    // The total at the end of the previous level is the first XP of the wanted one: level 12 needs
    // the 51900 that close level 11. Level 1 needs no XP, so nothing is added.
    void playerAt(int level) {
        if (level > 1)
            player->addXp(static_cast<std::int32_t>(MathGdrValues::xpTotalForLeveling(level - 1)), false,
                          true);
        ASSERT_EQ(player->level(), level);
    }
    // Lines may be negative, when a coefficient below 1 takes XP away, so this is a signed sum and
    // not a sum of gains.
    static std::int32_t sumOfLines(const MapEndReward& r) {
        std::int32_t sum = 0;
        for (const auto& l : r.lines()) sum += l.xp;
        return sum;
    }
    std::shared_ptr<HumanPlayer> player;
    MapEndReward::Host host;
    int saves = 0;
    std::vector<std::string> capNotices;
};

struct Example {
    const char* name;
    int playerLevel;
    bool won;
    // In order: map name, map level, hardcore, index of the current wave from 0, whether a wave
    // runs, number of waves, lives left, lives at most, kills by kind, and the lookup for those
    // kinds.
    MapEndXp::MapResult map;
    int winsBefore;
    std::int32_t total;
};

// Answers for every name, so Golem falls to the second value; the examples without kills pass a
// null lookup instead.
MapEndXp::KindInfo kinds(const std::string& k) {
    return k == "BossSpider" ? MapEndXp::KindInfo{20, true} : MapEndXp::KindInfo{3, false};
}

// The first total is 207 x 1 x 2 x 3 x 1.3 = 1614.6, rounded to 1615. The level 10 loss is 715 x
// 0.8 x 0.41 = 234.52, rounded to 235, and the same loss with kills adds 218 to reach 453.
TEST_F(MapEndRewardTest, TheWorkedExamplesGiveTheirTotalAndTheLinesAddUpToIt) {
    const std::vector<Example> examples{
        {"first win level 2", 1, true, {"Map_13", 2, false, 3, false, 4, 10, 10, {}, nullptr}, 0, 1615},
        {"loss level 10", 12, false, {"Map_15", 10, false, 6, false, 17, 0, 20, {}, nullptr}, 0, 235},
        {"loss with kills",
         12,
         false,
         {"Map_15", 10, false, 6, false, 17, 0, 20, {{"Golem", 10}, {"BossSpider", 1}}, kinds},
         0,
         453},
        {"second hardcore win", 1, true, {"Map_34", 6, true, 16, false, 17, 7, 10, {}, nullptr}, 1, 3064},
    };
    for (const auto& e : examples) {
        SCOPED_TRACE(e.name);
        // The framework has already run SetUp once, so the loop tears down first and sets up
        // again. Each example gets its own player and save count, and the last one is left for the
        // framework to tear down.
        TearDown();
        SetUp();
        playerAt(e.playerLevel);
        // With this value the campaign counts as finished and the XP cap does not cut the totals;
        // the cap test below shows the effect of 33.
        player->mapReached = 34;
        // Wins are recorded before the reward is made, because the reward reads the count when it
        // is built: one earlier hardcore win makes this the second and lowers the replay
        // coefficient from 3 to 2.
        for (int i = 0; i < e.winsBefore; ++i) player->addMapDone(e.map.mapName, e.map.hardcore);
        const std::int32_t before = player->xpTotal();
        MapEndReward r(e.won, e.map, *player, host);
        EXPECT_EQ(r.totalXp(), e.total);
        EXPECT_EQ(sumOfLines(r), e.total);
        ASSERT_EQ(r.lines().size(), 6u);
        EXPECT_EQ(r.lines()[0].xp, r.result().baseXp);
        // Each call moves one step of XP to the player and returns false once nothing is left. The
        // finish that follows must then add no XP, yet the slot must end up saved exactly once.
        while (r.transferOneStep()) {
        }
        r.finish();
        EXPECT_EQ(player->xpTotal() - before, e.total);
        EXPECT_EQ(saves, 1);
    }
}

TEST_F(MapEndRewardTest, LinesShowTheCoefficientsAndTheLostReplayLine) {
    player->mapReached = 34;
    MapEndReward won(true, {"Map_13", 2, false, 3, false, 4, 10, 10, {}, nullptr}, *player, host);
    EXPECT_EQ(won.lines()[1].factor, "x 1");
    EXPECT_EQ(won.lines()[2].factor, "x 2");
    EXPECT_EQ(won.lines()[3].factor, "x 3");
    EXPECT_EQ(won.lines()[4].factor, "x 1.3");
    EXPECT_EQ(won.lines()[2].value, "4/4");
    EXPECT_EQ(won.lines()[5].value, "-") << "no kills";
    won.finish();
    // The player has only the 1615 XP of the win, so is still level 2 and below the map's level
    // 10: the level coefficient stays 1. The waves line is then 715 x 0.41 = 293 less the 715
    // before it, which gives the -422 looked for below.
    MapEndReward lost(false, {"Map_15", 10, false, 6, false, 17, 0, 20, {}, nullptr}, *player, host);
    EXPECT_EQ(lost.lines()[3].value, "__LOST_");
    EXPECT_EQ(lost.lines()[3].factor, "x 1");
    EXPECT_EQ(lost.lines()[4].factor, "x 1");
    EXPECT_EQ(lost.lines()[2].factor, "x 0.41");
    EXPECT_NE(lost.summaryText().find("(-422)"), std::string::npos) << "a line that takes away";
    EXPECT_NE(lost.summaryText().find("Lost"), std::string::npos) << lost.summaryText();
    EXPECT_NE(lost.summaryText().find("Total: " + std::to_string(lost.totalXp()) + " XP"), std::string::npos)
        << lost.summaryText();
    lost.finish();
}

TEST_F(MapEndRewardTest, LinesAlwaysAddUpOverManyMapsAndPlayers) {
    player->mapReached = 34;
    // 20 map levels, 4 life counts and 3 wave counts make 240 combinations. The parity of the
    // level picks hardcore and that of the lives picks a win, so 0 lives can be a win here: only
    // the arithmetic is tested. All use one map name, so the recorded wins pile up and the replay
    // coefficient varies too.
    for (int mapLevel = 1; mapLevel <= 60; mapLevel += 3)

        for (int lives = 0; lives <= 10; lives += 3)
            for (int waves : {1, 7, 20}) {
                MapEndXp::MapResult m{
                    "Map_6", mapLevel, mapLevel % 2 == 0, waves / 2, false, waves, lives, 10, {}, nullptr};
                MapEndReward r(lives % 2 == 0, m, *player, {});
                // Each line is a whole number while the total is rounded from a product, so
                // rounding lines separately could leave them a point apart.
                ASSERT_EQ(sumOfLines(r), r.totalXp());
                ASSERT_EQ(r.totalXp(), r.result().computeTotalXp());
            }
}

TEST_F(MapEndRewardTest, AHundredPercentBonusDoublesTheXpAndUsesOneItem) {
    player->mapReached = 34;
    // Two items of kind 1, so the second choice below is refused by the one-per-map-end rule and
    // not for lack of an item.
    player->addXpBonus(1, 2);
    const std::int32_t before = player->xpTotal();
    MapEndReward r(true, {"Map_13", 2, false, 3, false, 4, 10, 10, {}, nullptr}, *player, host);
    EXPECT_FALSE(r.chooseBonus(0)) << "none of the +50 % held";
    ASSERT_TRUE(r.chooseBonus(1));
    EXPECT_FALSE(r.chooseBonus(1)) << "one bonus per map end";
    EXPECT_EQ(r.totalXp(), 2 * 1615);
    EXPECT_EQ(sumOfLines(r), r.totalXp());
    EXPECT_EQ(r.lines().back().factor, "x 2");
    // The item is spent at the choice, before any XP is transferred.
    EXPECT_EQ(player->getXpBonusQty(1), 1);
    r.finish();
    EXPECT_EQ(player->xpTotal() - before, 3230);
}

TEST_F(MapEndRewardTest, TheXpIsGivenAndSavedOnceWhateverIsAskedAfter) {
    player->mapReached = 34;
    // An item is held, so the refusal further down can only come from the transfer having begun.
    player->addXpBonus(2, 1);
    MapEndReward r(true, {"Map_13", 2, false, 3, false, 4, 10, 10, {}, nullptr}, *player, host);
    // ceil(16.15) is 17 and 1615 ^ 0.33 is about 11.4, so one step moves 28 XP.
    EXPECT_EQ(r.transferStep(), 17 + 11) << "max(1, ceil(1615 / 100)) + round(1615 ^ 0.33)";
    EXPECT_TRUE(r.transferOneStep());
    EXPECT_EQ(player->xpTotal(), 28);
    EXPECT_FALSE(r.chooseBonus(2)) << "the transfer began";
    // Pays the remaining 1587 XP; the second call and the later step must leave the total at 1615.
    r.finish();
    r.finish();
    EXPECT_FALSE(r.transferOneStep());
    EXPECT_EQ(player->xpTotal(), 1615);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(player->mapsDoneCount("Map_13", false), 1) << "the win is recorded once";
}

TEST_F(MapEndRewardTest, ALevelUpOnTheWayGivesItsSkillPointsAndItsNotices) {
    player->mapReached = 34;
    std::vector<std::string> hints;
    player->openHintPopup = [&](const std::string& symbol, const std::string&, const std::string&) {
        hints.push_back(symbol);
    };
    // Just below the Firebolt level.
    player->addXp(static_cast<std::int32_t>(MathGdrValues::xpTotalForLeveling(2) - 10), false, true);
    ASSERT_EQ(player->level(), 2);
    // Drops any hint raised while the starting XP was added, so the first one left comes from the
    // reward.
    hints.clear();
    const auto pointsBefore = player->skills()->pointsLeft();
    MapEndReward r(true, {"Map_13", 2, false, 3, false, 4, 10, 10, {}, nullptr}, *player, host);
    r.finish();
    // 2490 + 1615 = 4105 XP, between the 2500 that end level 2 and the 4500 that end level 3, so
    // one level and one skill point are gained.
    const int gained = player->level() - 2;
    ASSERT_GE(player->level(), 3) << "1615 XP passes the Firebolt level";
    EXPECT_EQ(player->skills()->pointsLeft() - pointsBefore, gained);
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.front(), HumanPlayer::spellUnlockHints()[0].symbol);
}

TEST_F(MapEndRewardTest, TheCapHoldsBeforeTheLastMapAndItsNoticeShows) {
    // One map short of the value that lifts the cap.
    player->mapReached = 33;
    player->addXp(static_cast<std::int32_t>(HumanPlayer::xpCap() - 100), false, true);
    // The item is held, so the bonus is refused because of the cap and not because there is none
    // to use.
    player->addXpBonus(0, 1);
    MapEndReward r(true, {"Map_13", 2, false, 3, false, 4, 10, 10, {}, nullptr}, *player, host);
    for (int c = 0; c < 3; ++c) EXPECT_FALSE(r.bonusOffered(c)) << "the total alone passes the cap";
    EXPECT_FALSE(r.chooseBonus(0));
    r.finish();
    EXPECT_TRUE(r.capped());
    // Only 99 of the 100 XP up to the cap are given: the total is held one below it, which keeps
    // the player from entering the next level.
    EXPECT_EQ(player->xpTotal(), HumanPlayer::xpCap() - 1);
    EXPECT_LT(player->level(), MathGdrValues::MAX_LEVEL_BEFORE_CAMPAIGN_END + 1);
    ASSERT_EQ(capNotices.size(), 1u);
    EXPECT_NE(capNotices[0].find("30"), std::string::npos) << capNotices[0];
    EXPECT_EQ(saves, 1);

    // With the campaign finished, the cap is gone.
    player->mapReached = 34;
    MapEndReward free(true, {"Map_13", 2, false, 3, false, 4, 10, 10, {}, nullptr}, *player, host);
    EXPECT_TRUE(free.bonusOffered(2));
    free.finish();
    EXPECT_FALSE(free.capped());
    EXPECT_GT(player->xpTotal(), HumanPlayer::xpCap());
}

}  // namespace
