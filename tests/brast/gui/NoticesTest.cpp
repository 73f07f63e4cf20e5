// ctest-label: hud
// The notices over a real map: the first sighting of a monster kind puts one new-enemy button per kind
// on the HUD (never in a match); its popup names the kind and its level and holds a solo map until it
// is closed; the buttons stack and close up; the monster level-up notice names the new level.
#include "tests/support/MapRunner.hpp"
#include "tests/support/MapTaps.hpp"
#include "tests/support/ShippedTexts.hpp"

#include "brast/game/GUIIngameBanner.hpp"
#include "brast/game/GUIMonsterLevelUp.hpp"
#include "brast/gui/AOverIgBtn.hpp"
#include "brast/gui/GUIExampleDefense.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/gui/GUITutorialPointer.hpp"
#include "brast/gui/OverIgBtn_NewEnemy.hpp"
#include "brast/gui/PopupNewEnemy.hpp"
#include "platform/display/MovieClip.hpp"
#include "tools/system/ScreenInfo.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

using brast::gui::AOverIgBtn;
using brast::gui::OverIgBtn_NewEnemy;
using brast::gui::PopupNewEnemy;
using map_runner::MapRunner;
using map_runner::Options;

namespace {

// The ford: its first wave sends Skeletons only, the third Blue Skulls first.
constexpr int kFord = 106;

std::shared_ptr<PopupNewEnemy> openPopup(const platform::DisplayObjectContainer& root) {
    for (int i = root.numChildren() - 1; i >= 0; --i)
        if (auto p = std::dynamic_pointer_cast<PopupNewEnemy>(root.getChildAt(i))) return p;
    return nullptr;
}

struct Notices : ::testing::Test {
    void SetUp() override {
        // The player has met no kind yet: each kind's first sighting is new.
        runner.host->firstSightAnswer = [this](const std::string& kind) {
            return metByPlayer.insert(kind).second;
        };
        test_support::loadShippedTexts("en");
        runner.frame();
    }
    void TearDown() override { AOverIgBtn::destroyAllInstances(); }
    // Launches the next wave and runs until its monsters have all come in.
    void playNextWaveIn(int frames = 400) {
        runner.launchNextWave();
        runner.frames(frames);
    }
    void tap(const platform::DisplayObject& o) { taps.tap(o); }

    std::set<std::string> metByPlayer;
    MapRunner runner{Options::map(kFord)};
    map_runner::MapTaps taps{runner};
};

}  // namespace

TEST_F(Notices, AKindMetForTheFirstTimeGetsOneButtonThatOpensAPopupHoldingTheMap) {
    runner.start();
    playNextWaveIn();
    // Ten Skeletons came in: one button, on the HUD, in the top-left corner.
    ASSERT_EQ(AOverIgBtn::instances().size(), 1u);
    auto button = std::dynamic_pointer_cast<OverIgBtn_NewEnemy>(AOverIgBtn::instances()[0]);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->id(), "Skeleton");
    EXPECT_EQ(button->label(), "New enemy!");
    EXPECT_EQ(button->parent(), runner.game->getGui().get());
    const double margin = std::round(50 * brast::lvld::AMapContainer::layout().layoutScale);
    EXPECT_EQ(button->x(), margin);
    EXPECT_EQ(button->y(), margin);
    EXPECT_EQ(runner.lvlMg().monstersKilled().count("Skeleton"), 1u);
    // The tap opens the kind's description and holds the map.
    const int level = button->level();
    tap(*button);
    EXPECT_TRUE(AOverIgBtn::instances().empty());
    auto popup = openPopup(*runner.stage);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->name(), "Skeleton");
    EXPECT_EQ(popup->levelText(), "level " + std::to_string(level));
    EXPECT_FALSE(popup->prosCons().empty());
    EXPECT_TRUE(runner.clock().paused());
    const int ticks = runner.clock().tickCount();
    runner.frames(5);
    EXPECT_EQ(runner.clock().tickCount(), ticks);
    // Closed, the map goes on.
    popup->close();
    EXPECT_FALSE(runner.clock().paused());
    runner.frames(5);
    EXPECT_GT(runner.clock().tickCount(), ticks);
}

TEST_F(Notices, ButtonsStackInTheirOrderAndTheColumnClosesUp) {
    // The screen's HUD, whose teardown takes the buttons over the map.
    runner.links().makeHud = [] { return std::make_shared<brast::gui::GUIIngame>(); };
    runner.start();
    for (const char* kind : {"SkullRed", "SkullVelo", "Golem"})
        std::make_shared<OverIgBtn_NewEnemy>()->init(kind, 1);
    const auto& all = AOverIgBtn::instances();
    ASSERT_EQ(all.size(), 3u);
    const double secondY = all[1]->y();
    EXPECT_GT(secondY, all[0]->y());
    EXPECT_GT(all[2]->y(), secondY);
    // They pulse on the level's ticks, and rest while it is paused.
    const double scale = all[0]->scaleX();
    runner.frames(3);
    EXPECT_NE(all[0]->scaleX(), scale);
    EXPECT_EQ(all[0]->scaleY(), all[0]->scaleX());
    runner.clock().switchPause(true);
    const double paused = all[0]->scaleX();
    runner.frames(3);
    EXPECT_EQ(all[0]->scaleX(), paused);
    runner.clock().switchPause(false);
    tap(*all[1]);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<OverIgBtn_NewEnemy>(all[1])->id(), "Golem");
    EXPECT_EQ(all[1]->y(), secondY);
    // The popup of the middle one is open; the map's teardown of its overlay takes the rest away.
    ASSERT_NE(openPopup(*runner.stage), nullptr);
    openPopup(*runner.stage)->close();
    runner.game->getGui()->destroyOverlayButtons();
    EXPECT_TRUE(all.empty());
}

TEST_F(Notices, AKindMetBeforeOrInAMatchShowsNoButtonAndTheMatchIsNeverHeld) {
    metByPlayer.insert("Skeleton");
    runner.start();
    playNextWaveIn();
    EXPECT_TRUE(AOverIgBtn::instances().empty());
}

TEST(NoticesInAMatch, NoButtonAndThePopupDoesNotPause) {
    std::set<std::string> met;
    MapRunner runner(Options::map(kFord));
    runner.host->firstSightAnswer = [&met](const std::string& kind) { return met.insert(kind).second; };
    runner.links().hasCurrentMatch = [] { return true; };
    runner.start();
    ASSERT_TRUE(runner.game->multiplayer());
    runner.lvlMg().launchMultiWave("Skeleton$l0$d50,SkullRed$l0$d50");
    runner.frames(200);
    EXPECT_TRUE(AOverIgBtn::instances().empty());
    EXPECT_TRUE(met.contains("Skeleton")) << "the sighting is still counted";
    auto popup = std::make_shared<PopupNewEnemy>();
    popup->setup("Skeleton", 1);
    EXPECT_FALSE(runner.clock().paused());
    popup->close();
}

TEST_F(Notices, TheMonsterLevelUpNoticeNamesTheNewLevelInThePlayersLanguage) {
    test_support::loadShippedTexts("fr");
    // The texts are the game's, not the test's: English again whatever this test's end.
    struct BackToEnglish {
        ~BackToEnglish() { test_support::loadShippedTexts("en"); }
    } backToEnglish;
    runner.frame();
    runner.start();
    runner.clock().showMonsterLevelUp(true);
    const auto notice = runner.clock().lastLevelUp();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->parent(), runner.game->getGui().get());
    EXPECT_EQ(notice->y(), 0);
    EXPECT_EQ(notice->line(2), "Niveau des monstres " + std::to_string(notice->levelNumber()));
    runner.frames(120);
    EXPECT_EQ(notice->parent(), nullptr) << "it removes itself at the end of its animation";
}

TEST_F(Notices, ABannerRestsOnItsHoldFrameByTheLengthOfItsText) {
    runner.start();
    struct Case {
        std::string text;
        int framesOnHold;
    };
    for (const auto& c : {Case{std::string(18, 'w'), 10}, Case{"!", 1}}) {
        auto banner = std::make_shared<brast::game::GUIIngameBanner>();
        bool ended = false;
        banner->init(c.text, {}, [&ended] { ended = true; });
        runner.game->getGui()->addChild(banner);
        banner->start();
        int onHold = 0;
        for (int f = 0; f < 120 && !ended; ++f) {
            if (banner->frame() == brast::game::GUIIngameBanner::HOLD_FRAME) ++onHold;
            runner.frame();
        }
        EXPECT_TRUE(ended) << c.text;
        EXPECT_EQ(onHold, c.framesOnHold) << c.text;
        EXPECT_EQ(banner->parent(), nullptr);
    }
}

TEST_F(Notices, AnExampleDefenceIsCaptionedWithItsWaveAndTheTutorialPointerTakesNoInput) {
    runner.links().showHelpScreenData = [](const std::string&, int) { return 6; };
    runner.start();
    runner.game->showScreenData(0, false);
    auto caption = brast::gui::GUIExampleDefense::showOnMap(6);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->parent()->name(), brast::gui::GUIExampleDefense::PANEL_NAME);
    EXPECT_EQ(caption->firstLine(), "An example of defence");
    EXPECT_EQ(caption->secondLine(), "Saved before wave 6");
    EXPECT_DOUBLE_EQ(caption->alpha(), 0.8);
    caption->destroy();
    EXPECT_EQ(caption->parent(), nullptr);

    auto hint = std::make_shared<brast::gui::GUITutorialPointer>();
    EXPECT_FALSE(hint->getChildByName("mcCell")->visible());
    EXPECT_FALSE(hint->mouseChildren());
    auto hand = std::dynamic_pointer_cast<platform::MovieClip>(hint->getChildByName("mcPointer"));
    ASSERT_NE(hand, nullptr);
    EXPECT_GT(hand->totalFrames(), 1);
}
