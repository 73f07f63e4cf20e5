// ctest-label: hud
// The main menu inside the whole game, driven by a scripted pointer: from the slot choice to the menu,
// through its roads and the multiplayer level rule, and from the strip and the difficulty question into
// a map, which is paused, resumed, restarted and left for the menu again. Pictures of the menu, of the
// map and of the question are written into the build tree and compared.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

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
#include "brast/gui/PopupChooseMode.hpp"
#include "brast/gui/PopupIngameMenu.hpp"
#include "brast/gui/PopupWait.hpp"
#include "db/GlobalSQLData.hpp"
#include "db/SlotPlayer.hpp"
#include "i18n/I18n.hpp"
#include "platform/input/PointerDriver.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/render/Renderer.hpp"
#include "tests/support/StartupRun.hpp"
#include "tools/ALoadingScreen.hpp"
#include "tools/query/DisplayQuery.hpp"
#include "tools/system/ScreenInfo.hpp"

using brast::game::AppFlowMgr;
using brast::game::MapsCatalog;
using brast::gui::GUIMainMenu;
using brast::gui::GUIMapSelector;
using brast::gui::GUITools;
using brast::gui::PopupChooseMode;
namespace fs = std::filesystem;

namespace {

class MainMenuFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        run.start();
        ASSERT_TRUE(run.runStartup());
        ASSERT_NE(run.flow(), nullptr);
        input = std::make_unique<platform::PointerInput>(run.runtime().stagePtr());
        driver = std::make_unique<platform::PointerDriver>(*input, [this] { run.frames(1); });
        ASSERT_TRUE(reach(AppFlowMgr::CHOOSE_SLOT));
        // The start-up's comparison with the server copy (no server here) ends with the change log over
        // the slots: it is read and tapped away first.
        ASSERT_TRUE(run.runUntil([&] {
            auto* l = run.launcher();
            return l && l->serverSync() && l->serverSync()->checked() &&
                   !brast::gui::PopupWait::getInstance();
        }));
        if (auto changelog = openPopup()) tap(changelog);
        ASSERT_FALSE(openPopup());
    }
    void TearDown() override {
        driver.reset();
        input.reset();
        run.stop();
    }

    AppFlowMgr& flow() { return *run.flow(); }
    // Runs frames until that screen is shown and the loading screen gone.
    bool reach(const std::string& screen) {
        return run.runUntil(
            [&] { return flow().currentScreenName() == screen && !tools::ALoadingScreen::gI(); });
    }
    // Runs frames until the map started plays (its game ready, the loading screen gone).
    bool reachMap() {
        return run.runUntil([] {
            auto* game = brast::game::AGameContent::getCurrent();
            return game && game->gameReady() && !tools::ALoadingScreen::gI();
        });
    }
    std::shared_ptr<GUIMainMenu> menu() {
        return std::dynamic_pointer_cast<GUIMainMenu>(flow().currentScreen());
    }
    void tap(const std::shared_ptr<platform::DisplayObject>& o) {
        ASSERT_TRUE(o);
        ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
        const auto b = o->getBounds(o->stage());
        driver->click(b.x + b.width / 2, b.y + b.height / 2);
        run.frames(1);
    }
    void tapAt(const platform::Point& p) {
        driver->click(p.x, p.y);
        run.frames(1);
    }
    std::shared_ptr<brast::gui::APopup> openPopup() { return brast::gui::APopup::topOpen(); }
    std::string popupText(const std::shared_ptr<brast::gui::APopup>& p) {
        auto tf = GUITools::txt(GUITools::child(*p, "mcText"));
        return tf ? tf->text() : std::string();
    }
    // Slot i of the slot choice, chosen with the pointer, up to its main menu.
    void chooseSlot(int i) {
        tap(GUITools::child(*flow().currentScreen(), "mcSlots.mcSlot" + std::to_string(i) + ".btnSlot"));
        ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
        ASSERT_TRUE(menu());
        ASSERT_EQ(menu()->slot(), i);
    }
    // The stage drawn into a PNG of the build tree; true when it shows a picture (many colours).
    bool screenshot(const std::string& name) {
        platform::Renderer renderer;
        renderer.renderStage(run.runtime().stage());
        const fs::path dir = fs::current_path() / "screenshots";
        fs::create_directories(dir);
        const fs::path file = dir / (name + ".png");
        EXPECT_TRUE(renderer.writePng(file.string()));
        EXPECT_GT(fs::file_size(file), 2000u);
        auto bitmap = renderer.frameBitmap();
        shots[name] = bitmap;
        std::set<std::uint32_t> colours;
        for (int y = 0; y < bitmap->height(); y += 8)
            for (int x = 0; x < bitmap->width(); x += 8) colours.insert(bitmap->getPixel(x, y));
        return colours.size() >= 16;
    }

    // Whether two pictures written by screenshot() differ in more than a few pixels.
    bool differ(const std::string& a, const std::string& b) {
        const auto& x = shots.at(a);
        const auto& y = shots.at(b);
        if (x->width() != y->width() || x->height() != y->height()) return true;
        int changed = 0;
        for (int j = 0; j < x->height(); j += 4)
            for (int i = 0; i < x->width(); i += 4) changed += x->getPixel(i, j) != y->getPixel(i, j);
        return changed > 100;
    }

    std::map<std::string, std::shared_ptr<platform::BitmapData>> shots;
    TempDir storage{"galdrun-mainmenu"};
    test_support::StartupRun run{storage.path()};
    std::unique_ptr<platform::PointerInput> input;
    std::unique_ptr<platform::PointerDriver> driver;
};

TEST_F(MainMenuFlow, APointerRunGoesFromTheSlotChoiceIntoTheMapChosenInNormal) {
    chooseSlot(0);
    EXPECT_TRUE(screenshot("main_menu")) << "the main menu's picture is blank";
    // A new slot: the strip rests on the first tutorial, the only map open.
    auto strip = menu()->mapSelector();
    auto play = GUITools::child(*menu(), "mcPlay.btn");
    const auto& maps = MapsCatalog::MAPS();
    ASSERT_EQ(strip->selectedIndex(), 0);
    EXPECT_TRUE(GUIMapSelector::isPlayActive(*play));
    // Dragged onto the locked map after it, Play is dimmed and deaf; back, it is bright again.
    const auto& area = strip->tapArea();
    const platform::Point centre{area.x + area.width / 2, area.y + area.height / 2};
    const int page = strip->scroller()->pageWidth;
    driver->drag(centre, {centre.x - page, centre.y}, 6, 1);
    run.frames(3);
    EXPECT_EQ(strip->selectedIndex(), 1);
    EXPECT_EQ(play->alpha(), GUIMapSelector::DIMMED_ALPHA);
    tap(play);
    EXPECT_FALSE(PopupChooseMode::getInstance());
    EXPECT_EQ(flow().currentScreenName(), AppFlowMgr::MAIN_MENU);
    driver->drag(centre, {centre.x + page, centre.y}, 6, 1);
    run.frames(3);
    ASSERT_EQ(strip->selectedIndex(), 0);
    ASSERT_TRUE(GUIMapSelector::isPlayActive(*play));
    // Play on a tutorial asks nothing: the map starts in normal mode, the menu gone first.
    tap(play);
    EXPECT_FALSE(PopupChooseMode::getInstance());
    EXPECT_EQ(brast::gui::AGUIScreen::getInstance(), nullptr) << "the menu is taken down before the map";
    ASSERT_TRUE(reachMap());
    EXPECT_EQ(MapsCatalog::numberOf(flow().currentMap()->map), maps[0].number);
    EXPECT_FALSE(flow().currentMap()->hardcore);
    EXPECT_EQ(flow().history().back(), "map:" + flow().currentMap()->map);
    // Inside the map: its head-up display is up, on the stage.
    ASSERT_NE(brast::gui::GUIIngame::gI(), nullptr);
    EXPECT_NE(brast::gui::GUIIngame::gI()->stage(), nullptr);
    EXPECT_TRUE(screenshot("first_map")) << "the map's picture is blank";
    EXPECT_TRUE(differ("main_menu", "first_map"));

    // The pause menu from the bar's menu button: the ticks stand still until Resume.
    auto* game = brast::game::AGameContent::getCurrent();
    auto hudMenu = [&] {
        tap(brast::gui::GUIIngame::gI()->actionBar()->btnMenu());
        EXPECT_NE(brast::gui::PopupIngameMenu::gI(), nullptr);
        return brast::gui::PopupIngameMenu::gI();
    };
    game->lvlMg()->launchNextWave();
    run.frames(3);
    auto* pause = hudMenu();
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(game->lvlD()->paused());
    const auto ticks = game->lvlD()->tickCount();
    run.frames(10);
    EXPECT_EQ(game->lvlD()->tickCount(), ticks);
    tap(pause->button("btnResume"));
    EXPECT_EQ(brast::gui::PopupIngameMenu::gI(), nullptr);
    run.frames(10);
    EXPECT_GT(game->lvlD()->tickCount(), ticks);
    // Restart: the same map from its start, with a new HUD, running.
    auto* hudBefore = brast::gui::GUIIngame::gI();
    pause = hudMenu();
    ASSERT_NE(pause, nullptr);
    tap(pause->button("mcRestart"));
    ASSERT_TRUE(run.runUntil([&] {
        return game->gameReady() && brast::gui::GUIIngame::gI() && brast::gui::GUIIngame::gI() != hudBefore;
    }));
    EXPECT_EQ(game->lvlMg()->currentWave(), -1);
    EXPECT_FALSE(game->lvlD()->paused());
    // Quit (no saved game yet: nothing asked): back on the main menu and its map strip.
    pause = hudMenu();
    ASSERT_NE(pause, nullptr);
    tap(pause->button("btnQuit"));
    ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
    EXPECT_EQ(brast::game::AGameContent::getCurrent(), nullptr);
    ASSERT_TRUE(menu()->mapSelector());
    EXPECT_EQ(menu()->mapSelector()->selectedIndex(), 0);

    // Back in the menus with two maps won (saved), the slot chosen again: the strip rests on the third
    // map, whose question offers Normal only until it is won.
    flow().gotoMainMenu(false);
    ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
    auto* player = flow().currentPlayer();
    ASSERT_NE(player, nullptr);
    player->mapReached = 2;
    ASSERT_TRUE(db::GlobalSQLData::gI()->save(false, true, false, false));
    tap(GUITools::child(*menu(), "mcBack.btn"));
    ASSERT_TRUE(reach(AppFlowMgr::CHOOSE_SLOT));
    chooseSlot(0);
    strip = menu()->mapSelector();
    ASSERT_EQ(strip->selectedIndex(), 2);
    // This time a tap on the centred thumbnail stands for Play.
    tapAt(centre);
    ASSERT_TRUE(PopupChooseMode::getInstance());
    auto popup = openPopup();
    ASSERT_TRUE(popup);
    EXPECT_FALSE(PopupChooseMode::getInstance()->hardcoreEnabled());
    EXPECT_EQ(tools::query::DisplayQuery::text(*popup, "mcLockMsg.mcText.txt"),
              i18n::I18n::tr("_NEED_WIN_MAP"));
    EXPECT_TRUE(screenshot("choose_difficulty")) << "the difficulty popup's picture is blank";
    EXPECT_TRUE(differ("choose_difficulty", "main_menu"));
    EXPECT_TRUE(differ("choose_difficulty", "first_map"));
    tap(GUITools::child(*popup, "btnNo"));  // greyed: nothing
    ASSERT_TRUE(PopupChooseMode::getInstance());
    tap(GUITools::child(*popup, "btnYes"));
    ASSERT_TRUE(reachMap());
    EXPECT_EQ(MapsCatalog::numberOf(flow().currentMap()->map), maps[2].number);
    EXPECT_FALSE(flow().currentMap()->hardcore);
    EXPECT_EQ(flow().currentMap()->level, MapsCatalog::getMapLevelOrNumber(maps[2].number));
    EXPECT_EQ(flow().history().back(), "map:" + flow().currentMap()->map);
}

TEST_F(MainMenuFlow, MultiplayerWaitsForLevelTwoAndWarnsBelowLevelFive) {
    chooseSlot(0);
    auto* player = flow().currentPlayer();
    ASSERT_NE(player, nullptr);
    // Level 1: a notice only; a tap closes it and the menu stays.
    player->level = 1;
    tap(GUITools::child(*menu(), "mcMultiplayer.btn"));
    auto notice = openPopup();
    ASSERT_TRUE(notice);
    EXPECT_EQ(popupText(notice),
              "\n" + i18n::I18n::replaceFirst(i18n::I18n::tr("_MULTI_WARNING_TOOLOWLEVEL"), "$X", "2"));
    EXPECT_FALSE(GUITools::child(*notice, "btnYes"));
    tap(notice);
    EXPECT_FALSE(openPopup());
    EXPECT_EQ(flow().currentScreenName(), AppFlowMgr::MAIN_MENU);
    // Level 4: a question; No stays, Yes goes to the lobby.
    player->level = 4;
    tap(GUITools::child(*menu(), "mcMultiplayer.btn"));
    auto question = openPopup();
    ASSERT_TRUE(question);
    EXPECT_EQ(popupText(question),
              "\n" + i18n::I18n::replaceFirst(i18n::I18n::tr("_MULTI_WARNING_LOWLEVEL"), "$X", "5"));
    tap(GUITools::child(*question, "btnNo"));
    EXPECT_FALSE(openPopup());
    EXPECT_EQ(flow().currentScreenName(), AppFlowMgr::MAIN_MENU);
    tap(GUITools::child(*menu(), "mcMultiplayer.btn"));
    ASSERT_TRUE(openPopup());
    tap(GUITools::child(*openPopup(), "btnYes"));
    ASSERT_TRUE(reach(AppFlowMgr::MULTI_MENU));
    // Level 5: straight to the lobby.
    flow().gotoMainMenu(false);
    ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
    player->level = 5;
    tap(GUITools::child(*menu(), "mcMultiplayer.btn"));
    EXPECT_FALSE(openPopup());
    ASSERT_TRUE(reach(AppFlowMgr::MULTI_MENU));
}

TEST_F(MainMenuFlow, EveryButtonTakesTheMenuDownAndTheFlowsRoad) {
    chooseSlot(0);
    const struct {
        const char* button;
        const char* screen;
    } roads[] = {{"btnShop", AppFlowMgr::SHOP},
                 {"btnSkills", AppFlowMgr::SKILLS},
                 {"btnInventory", AppFlowMgr::INVENTORY},
                 {"mcBack.btn", AppFlowMgr::CHOOSE_SLOT}};
    for (const auto& road : roads) {
        SCOPED_TRACE(road.button);
        std::weak_ptr<GUIMainMenu> old = menu();
        tap(GUITools::child(*menu(), road.button));
        ASSERT_TRUE(reach(road.screen));
        EXPECT_TRUE(old.expired() || old.lock()->isDestroyed());
        EXPECT_EQ(flow().rootContainer()->numChildren(), 1) << "one screen at a time";
        if (road.screen != std::string(AppFlowMgr::CHOOSE_SLOT)) {
            flow().gotoMainMenu(false);
            ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
        }
    }
    EXPECT_FALSE(flow().shopTab());
}

}  // namespace
