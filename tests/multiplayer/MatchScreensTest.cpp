// ctest-label: match
// The match's popups on screen: a refused report leaves for the main menu on the next frame and shows
// its error text there; the end-of-wave popup shows both sides' numbers and goes on when tapped; the
// wait popup shows the text it is given and closes with "".
#include <gtest/gtest.h>

#include "brast/gui/APopup.hpp"
#include "brast/gui/GUIMatchScreens.hpp"
#include "brast/gui/PopupError.hpp"
#include "brast/gui/PopupMultiEndWave.hpp"
#include "brast/gui/PopupWait.hpp"
#include "brast/multiplayer/MatchClient.hpp"
#include "tests/support/GuiScene.hpp"

using namespace brast::multiplayer;

namespace {

class MatchScreensTest : public test_support::GuiScene {};

TEST_F(MatchScreensTest, ARefusedReportShowsItsErrorTextOnTheNextFrame) {
    brast::gui::GUIMatchScreens screens;
    // The expected text is taken from MatchClient itself, fed a reply that holds only success
    // false, so the test follows whatever wording the client gives a refused end-of-wave report.
    const std::string text =
        MatchClient::failure(nlohmann::json{{"success", false}}, MatchClient::END_WAVE_REFUSED).error;
    ASSERT_FALSE(text.empty());
    screens.showWaiting("Waiting for bob to be ready…");
    screens.leaveWithError(text);
    EXPECT_FALSE(screens.waiting()) << "the wait popup closes at once";
    EXPECT_FALSE(brast::gui::APopup::topOpen()) << "nothing is shown while the match's call runs";
    // The error popup is created by this frame and not by leaveWithError, so the lookup below
    // would find nothing if it came first.
    scene->driver.frames(1);
    auto error = std::dynamic_pointer_cast<brast::gui::PopupError>(brast::gui::APopup::topOpen());
    ASSERT_TRUE(error);
    // The text is searched for inside the field and not compared whole, so the popup may add words
    // of its own around it.
    EXPECT_NE(textAt(*error, "mcText").find(text), std::string::npos) << textAt(*error, "mcText");
    EXPECT_EQ(screens.errors, std::vector<std::string>{text});
}

TEST_F(MatchScreensTest, TheEndOfWavePopupShowsBothSidesAndGoesOnWhenTapped) {
    brast::gui::GUIMatchScreens screens;
    MatchScreens::EndOfWave wave;
    // You play side "2" here and the opponent side "1". With the sides in that order, a popup that
    // simply took side "1" as you would show bob where alice is expected.
    wave.sides = {3, "2", "1", 1};
    wave.match.side("1").name = "bob";
    wave.match.side("1").livesLeft = 12;
    wave.match.side("1").oldElo = 1490;
    wave.match.side("2").name = "alice";
    wave.match.side("2").livesLeft = 7;
    wave.match.side("2").oldElo = 1510;
    wave.you.level = 5;
    wave.opponent.level = 9;
    wave.livesLostYou = 3;
    wave.livesLostOpp = 0;
    wave.waveNumber = 2;
    bool closed = false;
    // The callback is the only place that sets closed, so the two checks around tapAside prove
    // that it runs on the tap and not when the popup opens.
    screens.showEndOfWave(wave, [&] { closed = true; });
    auto popup = screens.endOfWavePopup();
    ASSERT_TRUE(popup && popup->isOpen());
    EXPECT_EQ(popup->field("mcTitle"), "Wave 2");
    EXPECT_EQ(popup->field("mcTxtNameYou"), "alice");
    EXPECT_EQ(popup->field("mcTxtNameOpp"), "bob");
    EXPECT_EQ(popup->field("mcTxtLivesLostYou"), "3");
    EXPECT_EQ(popup->field("mcTxtLivesLostOpp"), "0");
    EXPECT_EQ(popup->field("mcTxtLivesLeftYou"), "7");
    EXPECT_EQ(popup->field("mcTxtLivesLeftOpp"), "12");
    // The field joins two sources: the 5 comes from wave.you.level and the 1510 from the oldElo of
    // side "2" in the match row.
    EXPECT_NE(popup->field("mcTxtLevelYou").find("5 (1510)"), std::string::npos)
        << popup->field("mcTxtLevelYou");
    EXPECT_NE(popup->field("mcTxtLevelOpp").find("(1490)"), std::string::npos);
    EXPECT_FALSE(closed);
    tapAside();
    EXPECT_TRUE(closed);
}

TEST_F(MatchScreensTest, TheWaitPopupShowsItsTextAndClosesWithNone) {
    brast::gui::GUIMatchScreens screens;
    screens.showWaiting("Waiting for the result of the match…");
    ASSERT_TRUE(screens.waiting());
    // A stage means that the popup is really attached to the display tree, which waiting() alone
    // would not prove.
    EXPECT_TRUE(screens.waitPopup()->stage());
    screens.showWaiting("");
    EXPECT_FALSE(screens.waiting());
}

}  // namespace
