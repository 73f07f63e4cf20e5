// ctest-label: replay
// The replay bar on a real headless map with its HUD: during the opponent's wave replay it stands in
// place of the bottom bar with both names, both sides' gold and lives, the blinking sign and the speed
// buttons, which set the replay's speed when tapped; afterwards the HUD is back.
#include <gtest/gtest.h>

#include "brast/gui/GUIReplayBar.hpp"
#include "brast/gui/GUIReplayScreen.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/GUITowerMenu.hpp"
#include "brast/multiplayer/MultiReplayMgr.hpp"
#include "platform/display/InteractiveObject.hpp"
#include "tests/support/HudMap.hpp"

using brast::multiplayer::MultiReplayMgr;

namespace {

test_support::HudMap::Setup matchOn22() {
    test_support::HudMap::Setup s;
    s.mapNumber = 22;
    s.match = true;
    return s;
}

const std::string kScreen = "17$Map_22$3$0$245$0$0$0$0$1700000000\xC2\xA3{}";

}  // namespace

TEST(ReplayBar, ItShowsBothSidesBlinksAndSetsTheReplaySpeed) {
    test_support::HudMap m(matchOn22());
    m.start();
    m.runner.frames(2);
    auto& hud = m.hud();
    ASSERT_TRUE(hud.visible());
    auto screen = std::make_shared<brast::gui::GUIReplayScreen>(m.runner.game, "Ada", "Bob");
    auto settings = std::make_shared<brast::multiplayer::ReplaySettings>();
    int done = 0;
    MultiReplayMgr::Start s;
    s.screenData = kScreen;
    s.replayText =
        "$Skeleton 5\xC2\xA3"
        "c 1 3 3 5$m 400 4 3 5$";
    s.onDone = [&] { ++done; };
    s.screen = screen;
    s.settings = settings;
    auto replay = MultiReplayMgr::start(*m.runner.game, s);
    ASSERT_TRUE(replay);
    EXPECT_TRUE(brast::gui::GUITowerMenu::ofMap().replayLock);
    EXPECT_FALSE(hud.visible());
    auto bar = screen->bar();
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->stage());
    EXPECT_EQ(bar->nameText(), "Ada");
    EXPECT_EQ(bar->opponentNameText(), "Bob");
    EXPECT_EQ(bar->opponentLivesText(), "17");
    EXPECT_EQ(bar->opponentGoldText(), "245");
    EXPECT_EQ(bar->goldText(), std::to_string(m.runner.player()->wood()));
    EXPECT_EQ(bar->speedLabelText(), "Replay speed");
    ASSERT_EQ(bar->speeds().size(), 4u);
    EXPECT_EQ(bar->selectedSpeed(), 1);
    // The selected speed is brighter than the others; the next wave cannot be pressed.
    EXPECT_GT(bar->speeds()[1]->colorTransform().redOffset, 0);
    EXPECT_LT(bar->speeds()[0]->colorTransform().redOffset, 0);
    auto next = std::dynamic_pointer_cast<platform::InteractiveObject>(bar->btnNextWave());
    ASSERT_TRUE(next);
    EXPECT_FALSE(next->mouseEnabled());
    // The sign flips every eleven frames.
    const bool shown = bar->blinkShown();
    m.runner.frames(11);
    EXPECT_NE(bar->blinkShown(), shown);
    m.runner.frames(11);
    EXPECT_EQ(bar->blinkShown(), shown);
    // A tap on the fastest speed: 16 recorded ticks a frame from the next frame, kept for later replays.
    const auto before = replay->replayTick();
    ASSERT_TRUE(m.tap(bar->speeds()[3]));
    EXPECT_EQ(bar->selectedSpeed(), 3);
    EXPECT_EQ(settings->speedIndex, 3);
    const auto at = replay->replayTick();
    EXPECT_GT(at, before);
    m.runner.frame();
    EXPECT_EQ(replay->replayTick(), at + 16);
    EXPECT_GT(bar->speeds()[3]->colorTransform().redOffset, 0);
    EXPECT_LT(bar->speeds()[1]->colorTransform().redOffset, 0);
    for (int f = 0; f < 400 && !done; ++f) m.runner.frame();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(screen->bar());
    EXPECT_TRUE(hud.visible());
    EXPECT_FALSE(brast::gui::GUITowerMenu::ofMap().replayLock);
}

TEST(ReplayBar, AMissingSpeedButtonEndsTheRow) {
    test_support::HudMap m(matchOn22());
    m.start();
    m.runner.frames(2);
    auto bar = std::make_shared<brast::gui::GUIReplayBar>(std::weak_ptr<MultiReplayMgr>(), "Ada", "Bob");
    auto row = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(
        brast::gui::GUITools::child(*bar, "mcSpeed"));
    ASSERT_TRUE(row);
    row->removeChild(row->getChildByName("mcSpeed1").get());
    m.runner.game->addChild(bar);
    bar->init();
    EXPECT_EQ(bar->speeds().size(), 1u);
    bar->destroy();
}
