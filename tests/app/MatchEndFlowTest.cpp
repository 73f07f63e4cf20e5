// ctest-label: match
// The end of a match inside the whole game, against a local galdrun-server: the player meets a scripted
// opponent from the lobby, the opponent gives up, and the player sees the won popup with both sides'
// figures as the server's row holds them, then the match's XP reward (the ranking's rise and the
// monsters), and goes back to the lobby.
#include <gtest/gtest.h>

#include "brast/game/MapEndReward.hpp"
#include "brast/gui/PopupMultiMatchResult.hpp"
#include "brast/gui/PopupRewardXPMulti.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "i18n/I18n.hpp"
#include "tests/support/LobbyRun.hpp"
#include "tests/support/RewardPopupDriver.hpp"

using brast::gui::PopupMultiMatchResult;
using brast::gui::PopupRewardXPMulti;
using test_support::ScriptedPlayer;

namespace {

class MatchEndFlow : public test_support::LobbyRun {};

TEST_F(MatchEndFlow, TheOpponentGivingUpShowsTheWinWithBothSidesThenTheMatchXpThenTheLobby) {
    ScriptedPlayer bobby(server.port(), "bobby");
    ASSERT_TRUE(bobby.signUp());
    ASSERT_NO_FATAL_FAILURE(openLobby("anna_end"));
    ASSERT_NO_FATAL_FAILURE(quickGameWith(bobby));
    ASSERT_EQ(bobby.matchCall("Match_askMatchLost", {0, 20, 300, "abandon_game", ""})["success"], true);

    // The in-game ping learns the end; the won popup shows the server's figures.
    ASSERT_TRUE(waitFor([&] { return top<PopupMultiMatchResult>() != nullptr; }, 30)) << popupText();
    auto result = top<PopupMultiMatchResult>();
    EXPECT_EQ(result->symbol(), PopupMultiMatchResult::WON_SYMBOL);
    EXPECT_NE(popupText().find(i18n::I18n::tr("_MULTI_ENDGAME_YOUWON")), std::string::npos) << popupText();
    const auto history = bobby.call("Stats_getHistory", {0, 10});
    ASSERT_EQ(history["matchs"].size(), 1u) << history;
    const auto& row = history["matchs"][0];
    const std::string anna = bobby.oppTag, bob = bobby.tag;
    const auto change = row["endEloChange" + anna].get<std::int64_t>();
    const auto oldElo = row["oldElo" + anna].get<std::int64_t>();
    ASSERT_GT(change, 0) << "the winner gains" << row;
    EXPECT_EQ(result->field("mcStats.txtName1"), "anna_end");
    EXPECT_EQ(result->field("mcStats.txtName2"), "bobby");
    EXPECT_EQ(result->field("mcStats.mcTxtPtsChangeValue1.txt"), "+" + std::to_string(change));
    EXPECT_EQ(result->field("mcStats.mcTxtPtsChangeValue2.txt"),
              std::to_string(row["endEloChange" + bob].get<std::int64_t>()));
    EXPECT_EQ(result->field("mcStats.txtNewRankingValue1"), std::to_string(oldElo + change));
    EXPECT_EQ(result->field("mcStats.txtLivesValue1"), std::to_string(row["livesLeft" + anna].get<int>()));
    EXPECT_EQ(result->field("mcStats.txtLivesValue2"), std::to_string(row["livesLeft" + bob].get<int>()));
    EXPECT_EQ(result->field("mcStats.txtWaveValue1"), "0") << "no wave was played";
    EXPECT_EQ(result->field("mcStats.txtWaveText"), i18n::I18n::tr("_WAVE"));
    run.frames(2);
    EXPECT_TRUE(screenshot("match_won")) << "the result's picture is blank";

    // Held for its first frames, then a tap leads to the match's XP reward.
    const auto xpBefore = player().xpTotal();
    tap(result);
    EXPECT_TRUE(result->isOpen()) << "its tap waits for its held frames";
    run.frames(31);
    tap(result);
    ASSERT_TRUE(waitFor([&] { return top<PopupRewardXPMulti>() != nullptr; }));
    auto reward = top<PopupRewardXPMulti>();
    const auto* match = reward->reward()->match();
    ASSERT_TRUE(match);
    EXPECT_EQ(match->oldElo, oldElo);
    EXPECT_EQ(match->newElo, oldElo + change);
    EXPECT_EQ(reward->reward()->lines().front().xp,
              brast::rules::MathGdrValues::xpForElo(oldElo, oldElo + change));
    EXPECT_TRUE(reward->reward()->ignoresXpCap());
    ASSERT_TRUE(test_support::countRewardToTheEnd(run, reward));
    EXPECT_EQ(player().xpTotal(), xpBefore + reward->reward()->totalXp());
    EXPECT_TRUE(screenshot("match_reward")) << "the reward's picture is blank";
    tap(reward);
    // The server copy of the saves comes first (this test's server keeps none: its notice is closed).
    ASSERT_TRUE(waitFor(
        [&] {
            if (auto notice = brast::gui::APopup::topOpen(); notice && !lobby()) notice->close();
            return lobby() && lobby()->lobbyEnabled();
        },
        30))
        << popupText();
}

}  // namespace
