// ctest-label: hud
// The pause menu's roads out of a map through the real start-up and flow: a campaign map started from the
// slot's main menu, its HUD made by the application, Quit back to the main menu (asking first only when
// the map has a saved game) and Restart.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/MapStarter.hpp"
#include "brast/game/AGameContent.hpp"
#include "brast/game/AppFlowMgr.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/gui/AGUIStatusBar.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupIngameMenu.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "db/GlobalSQLData.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tests/support/StartupRun.hpp"
#include "tools/ALoadingScreen.hpp"
#include "tools/Tools.hpp"

using brast::game::AGameContent;
using brast::game::AppFlowMgr;
using brast::gui::GUIIngame;
using brast::gui::GUITools;
using brast::gui::PopupIngameMenu;

namespace {

// Starts a campaign map through the application's own flow, then leaves or restarts it from the
// pause menu. The fixture brings every test to the same point: main menu reached, Map_19 ready,
// loading screen gone and HUD present. Tests then click objects directly, run frames until the
// flow has moved on, and check the static instances and the slot's database row. Start-up and row
// lookup share this slot number, so they must stay the same.
constexpr int kSlot = 1;

class IngameMenuFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(run.toMainMenu(kSlot));
        ASSERT_TRUE(brast::game::MapsCatalog::startMap("Map_19"));
        // gameReady alone is not enough: the loading screen may still be up. Waiting for both
        // means the tests begin on a map that can be used.
        ASSERT_TRUE(run.runUntil([] {
            auto* game = AGameContent::getCurrent();
            return game && game->gameReady() && !tools::ALoadingScreen::gI();
        }));
        ASSERT_NE(GUIIngame::gI(), nullptr) << "the application makes the map's HUD";
    }
    AppFlowMgr& flow() { return *run.flow(); }
    bool reach(const std::string& screen) { return run.reachScreen(screen); }
    // Sends the event straight to the object, so position and overlap play no part. A null object
    // fails here, but the ASSERT returns only from this helper and the calling test goes on.
    static void click(const std::shared_ptr<platform::DisplayObject>& o) {
        ASSERT_NE(o, nullptr);
        o->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
    }
    void openMenu() {
        click(GUIIngame::gI()->actionBar()->btnMenu());
        ASSERT_NE(PopupIngameMenu::gI(), nullptr);
    }
    // The question popup on screen, if any.
    std::shared_ptr<platform::DisplayObject> question() {
        std::shared_ptr<platform::DisplayObject> found;
        auto* stage = flow().rootContainer()->stage();
        if (!stage) return found;
        // Walks the whole tree, since the popup need not be a direct child of the stage. The
        // isOpen check leaves out a popup that is closed but still attached.
        tools::Tools::visitTree(*stage, {}, [&](platform::DisplayObject& d, std::any&) {
            if (auto* p = dynamic_cast<brast::gui::PopupYesNo*>(&d);
                p && p->isOpen() && GUITools::child(d, "btnYes"))
                found = d.sharedFromThis();
        });
        return found;
    }
    // A missing row and a null column both read as an empty string, so "no saved game" has a
    // single form for the tests.
    std::string savedGame() {
        auto row = db::GlobalSQLData::getSlotRow(kSlot);
        return row && !row->isNull("savedGame") ? row->getText("savedGame") : "";
    }

    // Must be declared before run: members are built in order and destroyed in reverse, so the
    // directory exists before the application starts and outlives it.
    TempDir storage{"galdrun-ingame-menu"};
    test_support::StartupRun run{storage.path()};
};

}  // namespace

TEST_F(IngameMenuFlow, QuitWithoutASavedGameGoesStraightToTheMainMenu) {
    ASSERT_FALSE(AGameContent::getCurrent()->hasSavedGame());
    openMenu();
    EXPECT_TRUE(AGameContent::getCurrent()->lvlD()->paused());
    click(PopupIngameMenu::gI()->button("btnQuit"));
    EXPECT_EQ(question(), nullptr) << "nothing is asked";
    ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
    EXPECT_EQ(AGameContent::getCurrent(), nullptr);
    EXPECT_EQ(GUIIngame::gI(), nullptr);
    EXPECT_EQ(PopupIngameMenu::gI(), nullptr);
}

TEST_F(IngameMenuFlow, QuitAfterAnAutosaveAsksAndYesLeavesTheMapAndItsSave) {
    auto* game = AGameContent::getCurrent();
    game->autoSave();
    ASSERT_TRUE(game->hasSavedGame());
    ASSERT_FALSE(savedGame().empty());
    openMenu();
    click(PopupIngameMenu::gI()->button("btnQuit"));
    auto popup = question();
    ASSERT_NE(popup, nullptr);
    auto tf = GUITools::txt(GUITools::child(*popup, "mcText"));
    ASSERT_NE(tf, nullptr);
    // Only "wave" and the number are looked for, so the rest of the question may change without
    // breaking this test.
    EXPECT_NE(tf->text().find("wave " + std::to_string(game->savedWave())), std::string::npos) << tf->text();
    click(GUITools::child(*popup, "btnYes"));
    ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
    EXPECT_EQ(AGameContent::getCurrent(), nullptr);
    EXPECT_EQ(savedGame(), "") << "a map left loses its saved game";
}

TEST_F(IngameMenuFlow, RestartPlaysTheMapAgainWithANewHud) {
    auto* game = AGameContent::getCurrent();
    game->lvlMg()->launchNextWave();
    run.frames(5);
    auto* before = GUIIngame::gI();
    openMenu();
    click(PopupIngameMenu::gI()->button("mcRestart"));
    // The game object survives a restart while its HUD is replaced, so the wait asks for both a
    // ready game and a HUD before anything is compared.
    ASSERT_TRUE(run.runUntil([&] { return game->gameReady() && GUIIngame::gI(); }));
    EXPECT_EQ(AGameContent::getCurrent(), game);
    EXPECT_NE(GUIIngame::gI(), before);
    EXPECT_EQ(game->lvlMg()->currentWave(), -1);
    EXPECT_EQ(GUIIngame::gI()->actionBar()->waveText(), "0/" + std::to_string(game->lvlMg()->nbWaves()));
    EXPECT_FALSE(game->lvlD()->paused());
}
