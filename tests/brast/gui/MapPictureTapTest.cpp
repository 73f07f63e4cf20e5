// ctest-label: newcomer
// The main menu's map picture acts as Play: on a tutorial map the release of that tap takes the menu
// down and starts the map, while the strip's scroller is still handling the release. The whole game is
// driven by a scripted pointer, on a fresh slot and again after leaving a map by its pause menu.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/StartupServerSync.hpp"
#include "brast/game/AGameContent.hpp"
#include "brast/game/AppFlowMgr.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/gui/AGUIScreen.hpp"
#include "brast/gui/AGUIStatusBar.hpp"
#include "brast/gui/APopup.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/gui/GUIMainMenu.hpp"
#include "brast/gui/GUIMapSelector.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupIngameMenu.hpp"
#include "brast/gui/PopupWait.hpp"
#include "platform/input/PointerDriver.hpp"
#include "platform/input/PointerInput.hpp"
#include "tests/support/StartupRun.hpp"
#include "tools/ALoadingScreen.hpp"

using brast::game::AppFlowMgr;
using brast::gui::GUIMainMenu;
using brast::gui::GUITools;

namespace {

class MapPictureTap : public ::testing::Test {
  protected:
    void SetUp() override {
        run.start();
        ASSERT_TRUE(run.runStartup());
        input = std::make_unique<platform::PointerInput>(run.runtime().stagePtr());
        driver = std::make_unique<platform::PointerDriver>(*input, [this] { run.frames(1); });
        ASSERT_TRUE(run.reachScreen(AppFlowMgr::CHOOSE_SLOT));
        ASSERT_TRUE(run.runUntil([&] {
            auto* l = run.launcher();
            return l && l->serverSync() && l->serverSync()->checked() &&
                   !brast::gui::PopupWait::getInstance();
        }));
        while (auto shown = brast::gui::APopup::topOpen()) shown->close();
        tap(GUITools::child(*flow().currentScreen(), "mcSlots.mcSlot0.btnSlot"));
        ASSERT_TRUE(run.reachScreen(AppFlowMgr::MAIN_MENU));
    }
    void TearDown() override {
        driver.reset();
        input.reset();
        run.stop();
    }

    AppFlowMgr& flow() { return *run.flow(); }
    std::shared_ptr<GUIMainMenu> menu() {
        return std::dynamic_pointer_cast<GUIMainMenu>(flow().currentScreen());
    }
    void tap(const std::shared_ptr<platform::DisplayObject>& o) {
        ASSERT_TRUE(o && o->stage());
        const auto b = o->getBounds(o->stage());
        driver->click(b.x + b.width / 2, b.y + b.height / 2);
        run.frames(1);
    }
    // The centre of the strip's tap area, released there: the map of the centred thumbnail starts.
    void tapThePicture() {
        ASSERT_TRUE(menu());
        auto strip = menu()->mapSelector();
        ASSERT_TRUE(strip);
        ASSERT_EQ(strip->selectedIndex(), 0) << "a new slot rests on the first tutorial";
        const std::weak_ptr<GUIMainMenu> old = menu();
        const auto& area = strip->tapArea();
        driver->click(area.x + area.width / 2, area.y + area.height / 2);
        run.frames(1);
        EXPECT_TRUE(old.expired() || old.lock()->isDestroyed()) << "the menu is taken down by the tap";
        ASSERT_TRUE(run.runUntil([] {
            auto* game = brast::game::AGameContent::getCurrent();
            return game && game->gameReady() && !tools::ALoadingScreen::gI();
        }));
        EXPECT_EQ(brast::game::MapsCatalog::numberOf(flow().currentMap()->map),
                  brast::game::MapsCatalog::MAPS().front().number);
        // The map runs on: its first wave is called and ticks go by.
        auto* game = brast::game::AGameContent::getCurrent();
        game->lvlMg()->launchNextWave();
        const auto ticks = game->lvlD()->tickCount();
        run.frames(20);
        EXPECT_GT(game->lvlD()->tickCount(), ticks);
    }
    // The pause menu's Quit, back to the main menu.
    void quitTheMap() {
        ASSERT_TRUE(brast::gui::GUIIngame::gI());
        tap(brast::gui::GUIIngame::gI()->actionBar()->btnMenu());
        auto* pause = brast::gui::PopupIngameMenu::gI();
        ASSERT_TRUE(pause);
        tap(pause->button("btnQuit"));
        while (auto asked = brast::gui::APopup::topOpen()) {
            if (auto yes = GUITools::child(*asked, "btnYes")) {
                tap(yes);
            } else {
                asked->close();
            }
        }
        ASSERT_TRUE(run.reachScreen(AppFlowMgr::MAIN_MENU));
    }

    TempDir storage{"galdrun-map-picture"};
    test_support::StartupRun run{storage.path()};
    std::unique_ptr<platform::PointerInput> input;
    std::unique_ptr<platform::PointerDriver> driver;
};

TEST_F(MapPictureTap, TheTapStartsTheMapOnAFreshSlotAndAgainAfterQuittingIt) {
    tapThePicture();
    quitTheMap();
    tapThePicture();
    quitTheMap();
    EXPECT_EQ(flow().currentScreenName(), AppFlowMgr::MAIN_MENU);
}

}  // namespace
