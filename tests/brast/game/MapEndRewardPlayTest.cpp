// ctest-label: rewards
// The reward of a map played headless by the device's human player: a won and a lost switchback give
// the experience of their map end once, whatever the taps, record the map done or its free show-paths,
// and save the slot once; a restart from the popup makes a reward of its own.
#include "tests/support/MapRunner.hpp"

#include "brast/game/AlvlMgr.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/MapEndReward.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using map_runner::MapRunner;
using map_runner::Options;

namespace {

constexpr int kSwitchback = 22;

// The second argument is the battle speed. The human flag has to be set here, because human()
// below casts the runner's player to HumanPlayer and the other tests' default options don't ask
// for one.
Options humanOn(int map) {
    auto o = Options::map(map, 4);
    o.human = true;
    return o;
}

// A reference cast, so a runner made without the human option throws std::bad_cast here instead of
// handing back null.
brast::game::HumanPlayer& human(const MapRunner& r) {
    return dynamic_cast<brast::game::HumanPlayer&>(*r.player());
}

// Compares whole strings: a call logged with arguments is counted only when they are part of the
// text asked for.
int count(const std::vector<std::string>& calls, const std::string& call) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

std::int32_t sumOfLines(const brast::game::MapEndReward& r) {
    std::int32_t sum = 0;
    for (const auto& l : r.lines()) sum += l.xp;
    return sum;
}

}  // namespace

TEST(MapEndRewardPlay, AWonMapGivesItsXpOnceWhateverTheTaps) {
    MapRunner r(humanOn(kSwitchback));
    r.equipPlayer(300);
    r.start();
    // Read before the battle, so the check at the end measures only what the map end added.
    const std::int32_t before = human(r).xpTotal();
    ASSERT_TRUE(r.play(map_runner::switchbackDefence).won);
    auto* reward = r.lvlMg().reward();
    ASSERT_NE(reward, nullptr);
    EXPECT_TRUE(reward->won());
    // The win is already in the player's record while the popups are still unanswered. The reward
    // then reads that count, which is why the first win shows timesWon 1 and the coefficient 3.
    EXPECT_EQ(human(r).mapsDoneCount(r.game->mapName(), false), 1);
    EXPECT_EQ(reward->result().timesWon, 1);
    EXPECT_EQ(reward->result().replayCoeff, 3);
    EXPECT_EQ(reward->result().wavesDone, 20);
    EXPECT_EQ(reward->result().monstersKilled.size() > 0, true);
    EXPECT_EQ(sumOfLines(*reward), reward->totalXp());
    EXPECT_GT(reward->totalXp(), 0);
    // The end popup is held for 30 frames, so one more is needed before it takes an answer.
    r.frames(31);
    ASSERT_TRUE(r.popups().answerOpen(true));  // won
    ASSERT_TRUE(r.popups().answerOpen(true));  // the summary: yes
    ASSERT_EQ(r.popups().openPopup()->kind, "PopupRewardXP won");
    // The same end told again changes nothing.
    r.lvlMg().winMap();
    ASSERT_TRUE(r.popups().answerOpen(true));
    EXPECT_FALSE(r.popups().answerOpen(true)) << "the popup answers once";
    // Settling after the popup has already paid must find nothing left to give: the XP difference,
    // the single save and the single recorded win below would each show a second payment.
    r.lvlMg().settleReward();
    EXPECT_EQ(human(r).xpTotal() - before, reward->totalXp());
    EXPECT_EQ(count(r.popups().calls, "saveSlot"), 1);
    EXPECT_EQ(human(r).mapsDoneCount(r.game->mapName(), false), 1);
    EXPECT_EQ(r.popups().calls.back(), "gotoLootWheel " + std::to_string(r.game->level()));
}

// Declining the summary leads to the bonus choice instead of the reward popup. No starting XP is
// subtracted here, so the equality also relies on a new player starting at 0.
TEST(MapEndRewardPlay, TheShortWayGivesTheSameXp) {
    MapRunner r(humanOn(kSwitchback));
    r.equipPlayer(300);
    r.start();
    ASSERT_TRUE(r.play(map_runner::switchbackDefence).won);
    const auto total = r.lvlMg().reward()->totalXp();
    r.frames(31);
    ASSERT_TRUE(r.popups().answerOpen(true));
    ASSERT_TRUE(r.popups().answerOpen(false));  // no summary
    ASSERT_EQ(r.popups().openPopup()->kind, "GUIChooseBonusXP won");
    ASSERT_TRUE(r.popups().answerOpen(true));
    EXPECT_EQ(human(r).xpTotal(), total);
    EXPECT_GT(human(r).level(), 1);
    EXPECT_EQ(count(r.popups().calls, "saveSlot"), 1);
}

TEST(MapEndRewardPlay, ALostMapShowsTheLostPopupThenGivesItsXpAndARestartMakesANewReward) {
    MapRunner r(humanOn(kSwitchback));
    r.start();
    ASSERT_TRUE(r.play().lost);
    auto* reward = r.lvlMg().reward();
    ASSERT_NE(reward, nullptr);
    EXPECT_FALSE(reward->won());
    EXPECT_EQ(reward->lines()[3].value, "__LOST_");
    EXPECT_EQ(sumOfLines(*reward), reward->totalXp());
    const int wavesDone = reward->result().wavesDone;
    // A loss records its completed waves as free show-paths, where a win would add to the maps
    // done.
    EXPECT_EQ(human(r).freeShowpathsOf(r.game->mapName()), wavesDone);
    // Copied by value, so the checks after the restart don't go through a pointer that belongs to
    // the map end before it.
    const auto total = reward->totalXp();
    r.frames(31);
    EXPECT_EQ(r.popups().openPopup()->kind, "PopupLostMap");
    ASSERT_TRUE(r.popups().answerOpen(false));
    EXPECT_EQ(r.popups().openPopup()->kind, "PopupRewardXP lost");
    ASSERT_TRUE(r.popups().answerOpen(true));  // restart
    EXPECT_EQ(human(r).xpTotal(), total);
    EXPECT_EQ(count(r.popups().calls, "saveSlot"), 1);
    // The restart is carried out by the next frame, so the map is ready only after this one.
    r.frame();
    ASSERT_TRUE(r.game->gameReady());
    EXPECT_EQ(r.lvlMg().livesLeft(), 10) << "the map starts afresh";
    r.frames(5);
    EXPECT_EQ(human(r).xpTotal(), total) << "nothing more after the restart";
    EXPECT_EQ(count(r.popups().calls, "saveSlot"), 1);
}

TEST(MapEndRewardPlay, TheMapLeftMidCountStillGivesTheXpOnce) {
    std::int32_t given = 0;
    std::int32_t total = 0;
    {
        MapRunner r(humanOn(kSwitchback));
        r.start();
        ASSERT_TRUE(r.play().lost);
        total = r.lvlMg().reward()->totalXp();
        // Moves only the first part of the XP; destroying the map has to hand over the rest. The
        // total was read beforehand, so both figures are independent of how far the count got.
        r.lvlMg().reward()->transferOneStep();
        r.game->destroy();
        given = human(r).xpTotal();
    }
    EXPECT_EQ(given, total);
}
