// ctest-label: hud
#include <gtest/gtest.h>

#include <string>

#include "brast/game/AGameContent.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/gui/AGUIStatusBar.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/gui/GUIResource.hpp"
#include "brast/gui/GUIResources.hpp"
#include "brast/gui/GUIToast.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupIngameMenu.hpp"
#include "brast/lvld/APlayer.hpp"
#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"
#include "brast/lvld/sprites/effects/GoldGain.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/Stage.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/text/TextField.hpp"
#include "tests/support/GuiScene.hpp"
#include "tests/support/HudMap.hpp"

#include <filesystem>
#include <set>

using brast::gui::GUIIngame;
using brast::gui::GUITools;
using brast::gui::PopupIngameMenu;
using test_support::HudMap;

namespace {

// Runs the in-game HUD on a test map and compares what it shows with the battle state of the same
// run. Each test builds a HudMap from a setup, calls start, then acts through taps on the HUD's
// buttons or through direct calls on the runner, and reads back the bar, menu, popups or toast.
// The HUD and the pause menu are each reached through a static gI() that gives null while there is
// none. Since a second HUD cannot be built beside the first, tests that need two maps put each in
// its own block, so that the first is gone before the second starts.
HudMap::Setup solo() {
    return HudMap::Setup{};
}
HudMap::Setup match() {
    HudMap::Setup s;
    s.match = true;
    return s;
}

// What the bar should show, from the battle's own state.
std::string expectedWave(HudMap& h, bool inMatch) {
    const auto& m = h.runner.lvlMg();
    // The battle counts waves from -1, meaning none launched yet, while the bar counts from 0. So
    // -1 of 20 waves reads "0/20" and index 0 reads "1/20".
    const std::string n = std::to_string(m.currentWave() + 1);
    return inMatch ? n : n + "/" + std::to_string(m.nbWaves());
}

// The text of the confirmation popup on the stage, or none.
std::shared_ptr<platform::DisplayObject> confirmPopup(HudMap& h) {
    std::shared_ptr<platform::DisplayObject> found;
    // The popup is recognised by its shape: a direct child of the stage that has both an mcText
    // and an mcBg. The pause menu is ruled out by its type. If several match, the last one visited
    // is returned.
    h.runner.stage->forEachChild([&](platform::DisplayObject& c) {
        if (GUITools::child(c, "mcText") && GUITools::child(c, "mcBg") && !dynamic_cast<PopupIngameMenu*>(&c))
            found = c.sharedFromThis();
    });
    return found;
}
// The label of a button as the player reads it.
struct Labels : test_support::GuiScene {
    using GuiScene::labelOf;
};

// Gives an empty string both for a null popup and for one without an mcText field, so a missing
// popup shows up as a text mismatch and not as a crash.
std::string popupText(const std::shared_ptr<platform::DisplayObject>& popup) {
    auto tf = popup ? GUITools::txt(GUITools::child(*popup, "mcText")) : nullptr;
    return tf ? tf->text() : "";
}

}  // namespace

TEST(IngameHud, TheWaveCounterReadsWaveOfWavesInSoloAndTheWaveAloneInAMatch) {
    {
        HudMap h(solo());
        h.start();
        ASSERT_NE(GUIIngame::gI(), nullptr);
        EXPECT_EQ(h.runner.game->getGui().get(), GUIIngame::gI()) << "the map's HUD is the game's own";
        EXPECT_EQ(h.bar().waveText(), "0/20");
        h.runner.launchNextWave();
        EXPECT_EQ(h.bar().waveText(), "1/20");
    }
    {
        HudMap h(match());
        h.start();
        ASSERT_TRUE(h.runner.game->multiplayer());
        // A match's waves are the opponent's.
        h.runner.lvlMg().launchMultiWave("Skeleton$l0$d50,SkullRed$l0$d50");
        // The wave launched here is the first, so the index goes from -1 to 0 and the bar shows
        // "1", with no total after it.
        EXPECT_EQ(h.runner.lvlMg().currentWave(), 0);
        EXPECT_EQ(h.bar().waveText(), "1");
    }
}

TEST(IngameHud, GoldLivesAndWaveFollowTheBattleTickByTick) {
    HudMap h(solo());
    h.start();
    auto& r = h.runner;
    bool goldMoved = false, livesMoved = false;
    const int gold0 = r.player()->wood(), lives0 = r.lvlMg().livesLeft();
    // A thin defence: one tower, so that gold is spent and earned and monsters get through.
    ASSERT_NE(r.tower("Archer", 17, 12), nullptr);
    // An ASSERT inside a lambda leaves only the lambda, so the loop below has to look at
    // HasFatalFailure itself. The two flags record that gold and lives really changed; without
    // them the test would also pass on a battle in which nothing happens.
    auto check = [&] {
        ASSERT_EQ(h.bar().goldText(), std::to_string(r.player()->wood())) << "tick " << h.ticks();
        ASSERT_EQ(h.bar().livesText(), std::to_string(r.lvlMg().livesLeft())) << "tick " << h.ticks();
        ASSERT_EQ(h.bar().waveText(), expectedWave(h, false)) << "tick " << h.ticks();
        goldMoved = goldMoved || r.player()->wood() != gold0;
        livesMoved = livesMoved || r.lvlMg().livesLeft() != lives0;
    };
    check();
    // Stops when the third wave (index 2) has been launched, when the map ends, or after 6000
    // frames. The last two leave the wave index short of 2 and fail the check after the loop.
    for (int f = 0; f < 6000 && r.lvlMg().currentWave() < 2 && !r.ended(); ++f) {
        // The next wave is asked for only when none is running and none is loading, so a wave
        // still being loaded does not lead to a second launch.
        if (!brast::lvld::Wave::isWaveRunning() && !r.lvlMg().waveLoading()) r.launchNextWave();
        r.frame();
        check();
        if (HasFatalFailure()) return;
    }
    EXPECT_EQ(r.lvlMg().currentWave(), 2);
    EXPECT_TRUE(goldMoved);
    EXPECT_TRUE(livesMoved);
}

TEST(IngameHud, TheMenuPausesASoloMapAndResumeLetsItRun) {
    HudMap h(solo());
    h.start();
    // A few ticks must have passed first; otherwise a counter that stands still under the menu
    // could not be told from one that never started.
    h.runner.frames(3);
    const auto before = h.ticks();
    ASSERT_GT(before, 0);
    ASSERT_TRUE(h.tap(h.bar().btnMenu()));
    ASSERT_NE(PopupIngameMenu::gI(), nullptr);
    // This reference is good only while the menu is up. After btnResume is tapped, gI() is null
    // and the reference must not be used again.
    auto& menu = *PopupIngameMenu::gI();
    EXPECT_TRUE(menu.restartShown());
    ASSERT_NE(menu.shade(), nullptr);
    const auto paused = h.ticks();
    h.runner.frames(10);
    EXPECT_EQ(h.ticks(), paused) << "no tick while the menu is up";
    // The toast counts real time: it runs on and goes while the level is paused.
    h.hud().toast()->showMessage("");
    // An empty message lasts 1000 ms, so 31 frames are enough only if each one moves the clock on
    // by at least about 32.3 ms. A shorter frame would need a higher count here.
    h.runner.frames(31);
    EXPECT_FALSE(h.hud().toast()->isShown());
    ASSERT_TRUE(h.tap(menu.button("btnResume")));
    EXPECT_EQ(PopupIngameMenu::gI(), nullptr);
    h.runner.frames(5);
    EXPECT_GT(h.ticks(), paused);
}

TEST(IngameHud, InAMatchTheMenuLeavesTheGameRunningAndHasNoRestart) {
    HudMap h(match());
    h.start();
    ASSERT_TRUE(h.tap(h.bar().btnMenu()));
    ASSERT_NE(PopupIngameMenu::gI(), nullptr);
    auto& menu = *PopupIngameMenu::gI();
    EXPECT_FALSE(menu.restartShown());
    const auto t = h.ticks();
    h.runner.frames(5);
    // The exact count matters: one tick for each frame with the menu open, so a game that was
    // merely slowed would fail too.
    EXPECT_EQ(h.ticks(), t + 5);
    ASSERT_TRUE(h.tap(menu.button("btnResume")));
    EXPECT_EQ(PopupIngameMenu::gI(), nullptr);
    const auto t2 = h.ticks();
    h.runner.frames(2);
    EXPECT_EQ(h.ticks(), t2 + 2);
}

TEST(IngameHud, RestartPlaysTheMapAgainFromItsFirstWave) {
    HudMap h(solo());
    h.start();
    auto& r = h.runner;
    // A wave is launched so that the restart has something to undo: the bar must go from "1/20"
    // back to "0/20".
    r.launchNextWave();
    r.frames(40);
    ASSERT_EQ(h.bar().waveText(), "1/20");
    // Kept only to compare addresses. It must not be dereferenced after the restart, which
    // replaces the HUD.
    auto* firstHud = GUIIngame::gI();
    ASSERT_TRUE(h.tap(h.bar().btnMenu()));
    ASSERT_NE(PopupIngameMenu::gI(), nullptr);
    ASSERT_TRUE(h.tap(PopupIngameMenu::gI()->button("mcRestart")));
    EXPECT_EQ(PopupIngameMenu::gI(), nullptr);
    r.frames(2);
    ASSERT_NE(GUIIngame::gI(), nullptr);
    EXPECT_NE(GUIIngame::gI(), firstHud);
    EXPECT_EQ(r.lvlMg().currentWave(), -1);
    EXPECT_EQ(h.bar().waveText(), "0/20");
    EXPECT_EQ(h.bar().goldText(), std::to_string(r.player()->wood()));
    const auto t = h.ticks();
    r.frames(3);
    EXPECT_GT(h.ticks(), t) << "the map plays again, not paused";
}

TEST(IngameHud, QuitAsksOnlyWhenASavedGameExists) {
    {
        HudMap h(solo());
        h.start();
        ASSERT_TRUE(h.tap(h.bar().btnMenu()));
        ASSERT_TRUE(h.tap(PopupIngameMenu::gI()->button("btnQuit")));
        EXPECT_EQ(PopupIngameMenu::gI(), nullptr) << "quit at once";
        EXPECT_EQ(confirmPopup(h), nullptr) << "nothing asked";
    }
    {
        HudMap::Setup s;
        // The third field, 7, is the wave that the question below names.
        s.savedGame = "tester$Map_22$7$0$x";
        HudMap h(s);
        h.start();
        ASSERT_TRUE(h.tap(h.bar().btnMenu()));
        ASSERT_TRUE(h.tap(PopupIngameMenu::gI()->button("btnQuit")));
        auto popup = confirmPopup(h);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popupText(popup), "\nQuit this map? Your game saved at wave 7 will be lost.");
        // No: nothing changes, the menu stays.
        ASSERT_TRUE(h.tap(GUITools::child(*popup, "btnNo")));
        EXPECT_EQ(confirmPopup(h), nullptr);
        ASSERT_NE(PopupIngameMenu::gI(), nullptr);
        EXPECT_TRUE(h.runner.clock().paused());
    }
}

TEST(IngameHud, HelpShowsItsNoticeInPlaceOfTheMenuAndComesBack) {
    HudMap h(solo());
    h.start();
    ASSERT_TRUE(h.tap(h.bar().btnMenu()));
    // One reference serves the whole loop because the notice only hides the menu; it is the same
    // object that becomes visible again.
    auto& menu = *PopupIngameMenu::gI();
    for (const char* b : {"btnHelp", "btnAlmanach"}) {
        ASSERT_TRUE(h.tap(menu.button(b)));
        // confirmPopup also finds these notices, since they have the same mcText and mcBg children
        // as the question popup.
        auto notice = confirmPopup(h);
        ASSERT_NE(notice, nullptr) << b;
        EXPECT_FALSE(menu.visible());
        EXPECT_TRUE(h.runner.clock().paused()) << "the level stays paused behind the notice";
        ASSERT_TRUE(h.tap(notice));
        EXPECT_TRUE(menu.visible()) << b;
    }
}

TEST(IngameHud, SoloHudHoldsNoChatNorBalanceAndTheBallistaButtonNeedsAShownBallista) {
    HudMap h(solo());
    h.start();
    auto& hud = h.hud();
    EXPECT_EQ(hud.chatPanel(), nullptr);
    EXPECT_EQ(hud.balanceBar(), nullptr);
    EXPECT_EQ(h.bar().btnChat(), nullptr);
    EXPECT_EQ(GUITools::child(h.bar(), "btnChat"), nullptr);
    // Map 22 has a ballista: hidden until asked, shown when asked, hidden with the ballista's clip.
    EXPECT_FALSE(hud.ballistaButtonOn());
    auto first = brast::lvld::sprites::ballista::ABaseShooter::getFirst();
    ASSERT_NE(first, nullptr);
    hud.showBallistaButton(true);
    EXPECT_TRUE(hud.ballistaButtonOn());
    // Bounds are taken in the stage's coordinates, so the right edge can be compared with the
    // stage width and the centre can be used as a pointer position.
    const auto b = hud.mcBaliste()->getBounds(h.runner.stage.get());
    EXPECT_NEAR(b.right(), h.runner.stage->stageWidth(), 1.0) << "at the right edge";
    // Pressing it aims the ballistae until the pointer is released.
    h.driver.press(b.x + b.width / 2, b.y + b.height / 2);
    h.driver.frames(1);
    EXPECT_TRUE(brast::lvld::sprites::ballista::ABaseShooter::isAiming());
    // The pointer is released 200 above the button, which shows that aiming ends wherever the
    // release happens and not only over the button.
    h.driver.release(b.x + b.width / 2, b.y + b.height / 2 - 200);
    h.driver.frames(1);
    EXPECT_FALSE(brast::lvld::sprites::ballista::ABaseShooter::isAiming());
    first->content()->setVisible(false);
    hud.showBallistaButton(true);
    EXPECT_FALSE(hud.ballistaButtonOn());
    // The clip is shown again first, so that the button's being off below comes from the false
    // argument alone.
    first->content()->setVisible(true);
    hud.showBallistaButton(false);
    EXPECT_FALSE(hud.ballistaButtonOn());
}

TEST(IngameHud, TheCoinsFlyToTheGoldCounterAndACarriedTowerTurnsInputOff) {
    HudMap h(solo());
    h.start();
    EXPECT_TRUE(brast::lvld::sprites::effects::GoldGain::hasCounter());
    ASSERT_TRUE(brast::lvld::sprites::towers::ATower::setHudInput);
    brast::lvld::sprites::towers::ATower::setHudInput(false);
    EXPECT_FALSE(h.hud().mouseChildren());
    EXPECT_FALSE(h.bar().mouseChildren());
    brast::lvld::sprites::towers::ATower::setHudInput(true);
    EXPECT_TRUE(h.bar().mouseChildren());
    // Destroying the game must clear both the HUD instance and the coins' counter, because both
    // are static and would otherwise still be set for the next map.
    h.runner.game->destroy();
    EXPECT_EQ(GUIIngame::gI(), nullptr);
    EXPECT_FALSE(brast::lvld::sprites::effects::GoldGain::hasCounter());
}

TEST(IngameHud, ASecondHudIsRefused) {
    HudMap h(solo());
    h.start();
    // The constructor throws while a HUD exists, and the failed attempt must leave the first one
    // registered.
    EXPECT_THROW(GUIIngame(), std::logic_error);
    EXPECT_NE(GUIIngame::gI(), nullptr);
}

TEST(IngameHud, TheToastStaysItsTimeInRealTime) {
    HudMap h(solo());
    h.start();
    auto& toast = *h.hud().toast();
    EXPECT_FALSE(toast.isShown());
    // The three values fit 1000 ms plus 30 ms for each character: 20 characters give 1600, none
    // gives 1000, and the four of "Déjà" give 1120. Counted as its six UTF-8 bytes, that word
    // would give 1180.
    EXPECT_EQ(brast::gui::GUIToast::durationOf("12345678901234567890"), 1600);
    EXPECT_EQ(brast::gui::GUIToast::durationOf(""), 1000);
    EXPECT_EQ(brast::gui::GUIToast::durationOf("Déjà"), 1120) << "characters, not bytes";
    auto& clock = *h.runner.fakeClock;
    // Moves the clock by a chosen time and then runs a single frame, so the toast's end can be
    // tested to the millisecond, whatever the runner's usual frame length.
    auto step = [&](double ms) {
        clock.advance(ms);
        h.runner.runtime.runFrame();
    };
    // 20 characters: shown at 1599 ms, gone at 1600.
    toast.showMessage("12345678901234567890");
    EXPECT_TRUE(toast.isShown());
    EXPECT_EQ(toast.text(), "12345678901234567890");
    step(1599);
    EXPECT_TRUE(toast.isShown());
    step(1);
    EXPECT_FALSE(toast.isShown());
    // A second message 500 ms after the first is shown for its own full time.
    toast.showMessage("");
    step(500);
    toast.showMessage("");
    // This is 1499 ms after the first message, whose own time ended at 1000. A timer left over
    // from it would have hidden the toast by now.
    step(999);
    EXPECT_TRUE(toast.isShown());
    step(1);
    EXPECT_FALSE(toast.isShown());
}

TEST(IngameHud, TheMenuSpeaksThePlayersLanguage) {
    HudMap h(solo());
    // The language is set before the map starts, so this test does not cover a change made while
    // the HUD is up.
    h.useLanguage("fr");
    h.start();
    ASSERT_TRUE(h.tap(h.bar().btnMenu()));
    auto& menu = *PopupIngameMenu::gI();
    EXPECT_EQ(Labels::labelOf(menu.button("btnResume")), "Reprendre");
    EXPECT_EQ(Labels::labelOf(menu.button("mcRestart")), "Recommencer");
    EXPECT_EQ(Labels::labelOf(menu.button("btnHelp")), "Aide");
    EXPECT_EQ(Labels::labelOf(menu.button("btnQuit")), "Quitter la carte");
}

TEST(IngameHud, AScreenshotOfTheRunningMapShowsTheHud) {
    HudMap::Setup s;
    s.background = true;
    HudMap h(s);
    h.start();
    h.runner.launchNextWave();
    h.runner.frames(90);
    h.hud().toast()->showMessage("Not enough gold");
    platform::Renderer renderer;
    renderer.renderStage(*h.runner.stage);
    const auto dir = assets_test::generatedDir().parent_path() / "screenshots";
    std::filesystem::create_directories(dir);
    const auto path = dir / "hud_map22.png";
    ASSERT_TRUE(renderer.writePng(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 10000u);
    const auto bmp = renderer.frameBitmap();
    ASSERT_TRUE(bmp);
    // The bar: its dark wood over most of its strip, and more than a few colours (counters, buttons).
    const auto bar = h.bar().getBounds(h.runner.stage.get());
    int dark = 0, total = 0;
    std::set<std::uint32_t> colours;
    // Starts four rows below the bar's top, leaving its upper edge out, and stops at the picture's
    // last row in case the bar reaches below it. Every second column is enough for the
    // proportions.
    for (int py = static_cast<int>(bar.top()) + 4;
         py < std::min(bmp->height(), static_cast<int>(bar.bottom())); ++py)
        for (int px = 0; px < bmp->width(); px += 2) {
            const std::uint32_t c = bmp->getPixel(px, py);
            colours.insert(c);
            ++total;
            // Red, green and blue each have their own limit, and all three must be below it.
            // 0x503C28 (80, 60, 40) counts as dark, while 0x5A4632 (90, 70, 50) does not.
            if (((c >> 16) & 0xFF) < 90 && ((c >> 8) & 0xFF) < 70 && (c & 0xFF) < 50) ++dark;
        }
    ASSERT_GT(total, 0);
    // Doubling the dark count asks for more than half of the samples without an integer division
    // that would round.
    EXPECT_GT(dark * 2, total) << "the bar is drawn at the bottom";
    EXPECT_GT(colours.size(), 10u) << "the bar shows its counters and buttons";
    // The map above it is drawn too.
    std::set<std::uint32_t> mapColours;
    // Samples every seventh row and column above the bar. More than 20 colours rules out a plain
    // fill, which the file size alone would not show.
    for (int py = 0; py < static_cast<int>(bar.top()); py += 7)
        for (int px = 0; px < bmp->width(); px += 7) mapColours.insert(bmp->getPixel(px, py));
    EXPECT_GT(mapColours.size(), 20u);
}

TEST(IngameHud, InAMatchTheBarOwnsTheChatPanelAndItsButtonTogglesIt) {
    HudMap h(match());
    h.start();
    EXPECT_EQ(h.bar().btnChat(), nullptr) << "no chat panel in this match: no chat button";
    // The match set up here has no chat panel, so a panel and its talk zone are built by hand and
    // given to a second bar.
    auto panel = std::make_shared<platform::Sprite>();
    auto talk = std::make_shared<platform::Sprite>();
    talk->setName("mcTalkZone");
    panel->addChild(talk);
    auto bar = std::make_shared<brast::gui::AGUIStatusBar>(brast::gui::AGUIStatusBar::ACTION_BAR_SYMBOL);
    h.hud().addChild(bar);
    bar->init(panel);
    // The bar initialised last becomes the active one, even though the HUD's own bar is still
    // there.
    EXPECT_EQ(brast::gui::AGUIStatusBar::activeStatusBar(), bar.get());
    ASSERT_NE(bar->btnChat(), nullptr);
    EXPECT_FALSE(panel->stage()) << "the chat starts hidden";
    // With a chat button the wave counter sits further right than on the HUD's own bar, which has
    // none. 130 reference pixels give 65 here, a scale of one half.
    EXPECT_EQ(GUITools::child(*bar, "mcWaves")->x() - GUITools::child(h.bar(), "mcWaves")->x(), 65)
        << "130 reference pixels at 1024";
    bar->btnChat()->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
    // The shown panel becomes a child of the HUD, not of the bar whose button opened it.
    EXPECT_EQ(panel->parent(), &h.hud());
    EXPECT_TRUE(talk->stage());
    EXPECT_TRUE(panel->mouseChildren());
    bar->btnChat()->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
    EXPECT_FALSE(panel->stage());
    EXPECT_FALSE(talk->parent()) << "the talk zone goes with a hidden panel";
    bar->destroy();
    // The active bar is null after destroy; the HUD's own bar does not take the role back.
    EXPECT_EQ(brast::gui::AGUIStatusBar::activeStatusBar(), nullptr);
    EXPECT_EQ(bar->parent(), nullptr);
}
