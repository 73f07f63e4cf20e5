// ctest-label: flow
// From a chosen slot into a running map and out again, through the real start-up and flow: the map the
// selector starts is the campaign map played by the slot's player on the game packages; its end shows
// the end popups on screen, whose answers restart it or lead back to the menus with the slot's progress
// in the database; leaving a map clears its saved game.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "app/MapStarter.hpp"
#include "brast/game/AGameContent.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/IngameHud.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/game/PlayersMgr.hpp"
#include "brast/gui/GUIMapEndPopups.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/rules/TowerPriceTable.hpp"
#include "db/GlobalSQLData.hpp"
#include "i18n/I18n.hpp"
#include "launcher/FileLoader.hpp"
#include "platform/assets/AssetLibrary.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tests/support/RewardPopupDriver.hpp"
#include "tests/support/StartupRun.hpp"
#include "tools/ALoadingScreen.hpp"

using brast::game::AGameContent;
using brast::game::AppFlowMgr;
using brast::game::MapsCatalog;

namespace {

constexpr int kSlot = 1;
constexpr int kTutorialGold = 450;  // assets/maps/map_19.txt
constexpr int kHeldFrames = 30;

bool anyLoaded(const std::vector<std::string>& names) {
    return std::any_of(names.begin(), names.end(),
                       [](const auto& n) { return launcher::FileLoader::getLoadedPackage(n) != nullptr; });
}
bool allLoaded(const std::vector<std::string>& names) {
    return std::all_of(names.begin(), names.end(),
                       [](const auto& n) { return launcher::FileLoader::getLoadedPackage(n) != nullptr; });
}
bool anyLoadedStartingBy(const std::string& prefix) {
    for (const auto& [name, package] : launcher::FileLoader::getLoadedPackageInfos())
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

class MapStartFlow : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(run.toMainMenu(kSlot)); }
    AppFlowMgr& flow() { return *run.flow(); }
    brast::gui::GUIMapEndPopups& popups() {
        return dynamic_cast<brast::gui::GUIMapEndPopups&>(*brast::game::GameLinks::get().popups);
    }
    bool reach(const std::string& screen) { return run.reachScreen(screen); }
    // The map the selector starts, run until it plays, at a high speed.
    AGameContent* startTutorial() {
        EXPECT_TRUE(MapsCatalog::startMap(flow(), "Map_19"));
        const bool ready = run.runUntil([] {
            auto* game = AGameContent::getCurrent();
            return game && game->gameReady() && !tools::ALoadingScreen::gI();
        });
        EXPECT_TRUE(ready);
        auto* game = AGameContent::getCurrent();
        if (game) game->lvlD()->ticksPerFrame = 40;
        return game;
    }
    // Calls every wave as soon as none runs, with no defence, until an end popup is on screen.
    bool playUntilPopup(bool* monsterArtLoaded = nullptr) {
        return run.runUntil(
            [&] {
                if (monsterArtLoaded && launcher::FileLoader::getLoadedPackage("mons_skullred"))
                    *monsterArtLoaded = true;
                if (popups().shown()) return true;
                auto* game = AGameContent::getCurrent();
                if (!game || !game->gameReady() || game->destroying()) return false;
                auto& m = *game->lvlMg();
                if (!brast::lvld::Wave::isWaveRunning() && !m.waveLoading() &&
                    m.currentWave() < m.nbWaves() - 1)
                    m.launchNextWave();
                return false;
            },
            4000);
    }
    // A tap on the popup on screen: on Yes or No when it asks, on the popup itself otherwise; a reward
    // popup is first counted to its end.
    void tap(std::optional<bool> yes = std::nullopt) {
        auto window = popups().shown();
        ASSERT_NE(window, nullptr);
        test_support::countRewardToTheEnd(run, window);
        std::shared_ptr<platform::DisplayObject> target = window;
        if (yes) target = brast::gui::GUITools::child(*window, *yes ? "btnYes" : "btnNo");
        ASSERT_NE(target, nullptr);
        target->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
    }
    std::string newestPopup() { return popups().popups.empty() ? "" : popups().popups.back().kind; }
    db::SlotRowSQL slotRow() { return *db::GlobalSQLData::getSlotRow(kSlot); }

    TempDir storage{"galdrun-mapstart"};
    test_support::StartupRun run{storage.path()};
};

}  // namespace

TEST_F(MapStartFlow, TheSelectorsMapRunsWithTheSlotsPlayerOnTheGamePackages) {
    AGameContent* game = startTutorial();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->mapId(), "com.quorl.brast.parseid.Map_19");
    EXPECT_EQ(flow().currentGame().get(), game);
    EXPECT_EQ(game->parent(), flow().rootContainer().get());
    // The HUD stands beside the map in the root, above it (it neither scrolls nor zooms).
    ASSERT_NE(game->getGui(), nullptr);
    EXPECT_EQ(game->getGui()->parent(), flow().rootContainer().get());
    EXPECT_EQ(flow().rootContainer()->numChildren(), 2);
    EXPECT_TRUE(game->getGui()->isUp());
    // The slot's player plays: the one the slot store loaded, with the map's start gold.
    auto player = brast::game::PlayersMgr::gI()->currentPlayer();
    EXPECT_EQ(player, std::static_pointer_cast<brast::lvld::APlayer>(flow().humanPlayer()));
    EXPECT_EQ(game->lvlD()->currentPlayer(), player);
    EXPECT_EQ(player->wood(), kTutorialGold);
    EXPECT_EQ(game->level(), 1);
    EXPECT_EQ(flow().currentMap()->level, 1);
    EXPECT_FALSE(flow().currentMap()->hardcore);
    EXPECT_NE(brast::rules::TowerPriceTable::getCurrent(), nullptr) << "the tower menu's prices";
    EXPECT_EQ(game->lvlMg()->nbWaves(), 4);
    EXPECT_TRUE(allLoaded(AppFlowMgr::gameSet()));
    EXPECT_TRUE(launcher::FileLoader::getLoadedPackage("map_19_gfx"));
    EXPECT_FALSE(anyLoaded(AppFlowMgr::menuSet()));
    // Its background, the map's own ground, is there to be drawn.
    EXPECT_TRUE(platform::AssetLibrary::gI().hasSymbol("com.quorl.brast.parseid.MapContainer_content19"));
    // An autosave tells the player in a notice over the map, closed by a tap.
    game->autoSave();
    auto saved = std::dynamic_pointer_cast<brast::gui::PopupYesNo>(brast::gui::APopup::topOpen());
    ASSERT_NE(saved, nullptr);
    auto text = brast::gui::GUITools::txt(brast::gui::GUITools::child(*saved, "mcText"));
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text().find(i18n::I18n::tr("_SOLO_INGAME_SAVED")), std::string::npos) << text->text();
    EXPECT_EQ(brast::gui::GUITools::child(*saved, "btnYes"), nullptr);
}

TEST_F(MapStartFlow, ALostMapRestartsAndLeavingItClearsTheSavedGame) {
    AGameContent* game = startTutorial();
    ASSERT_NE(game, nullptr);
    bool monsterArt = false;
    ASSERT_TRUE(playUntilPopup(&monsterArt));
    EXPECT_TRUE(monsterArt) << "the waves' monsters came with their art";
    EXPECT_EQ(newestPopup(), "PopupLostMap");
    EXPECT_EQ(game->lvlMg()->livesLeft(), 0);
    // Its buttons are held back for a while, then No (no example defence) asks to play again.
    EXPECT_EQ(brast::gui::GUITools::child(*popups().shown(), "btnNo"), nullptr);
    run.frames(kHeldFrames + 1);
    tap(false);
    ASSERT_EQ(newestPopup(), "PopupRewardXP lost");
    tap(true);
    ASSERT_TRUE(run.runUntil([&] { return game->gameReady(); }));
    EXPECT_EQ(AGameContent::getCurrent(), game);
    EXPECT_EQ(game->parent(), flow().rootContainer().get());
    EXPECT_EQ(game->lvlMg()->currentWave(), -1);
    EXPECT_EQ(game->lvlMg()->livesLeft(), 10);
    EXPECT_EQ(flow().humanPlayer()->wood(), kTutorialGold);
    EXPECT_EQ(popups().shown(), nullptr);

    // A restart from the pause menu rebuilds the map while it runs.
    game->lvlMg()->launchNextWave();
    run.frames(5);
    game->restartGame();
    ASSERT_TRUE(run.runUntil([&] { return game->gameReady(); }));
    EXPECT_EQ(game->lvlMg()->currentWave(), -1);
    EXPECT_EQ(flow().humanPlayer()->wood(), kTutorialGold);

    // Leaving by the pause menu: the saved game goes, the menus come back without the game's packages.
    ASSERT_TRUE(db::GlobalSQLData::gI()->setSavedGame(std::string("saved")));
    flow().gotoMainMenu(false);
    ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
    EXPECT_EQ(AGameContent::getCurrent(), nullptr);
    EXPECT_EQ(flow().currentGame(), nullptr);
    EXPECT_TRUE(slotRow().isNull("savedGame") || slotRow().getText("savedGame").empty());
    EXPECT_TRUE(allLoaded(AppFlowMgr::menuSet()));
    EXPECT_FALSE(anyLoaded(AppFlowMgr::gameSet()));
    EXPECT_FALSE(anyLoadedStartingBy("map_"));
    EXPECT_FALSE(anyLoadedStartingBy("mons_"));
    EXPECT_EQ(slotRow().getInt("map_reached"), 0) << "a lost map opens nothing";
    EXPECT_EQ(brast::rules::TowerPriceTable::getCurrent(), nullptr) << "the map's prices went with it";
    EXPECT_EQ(brast::game::PlayersMgr::gI(), nullptr) << "no map, no players of a map";
    ASSERT_NE(flow().players(), nullptr);
    EXPECT_EQ(flow().players()->currentPlayer(),
              std::static_pointer_cast<brast::lvld::APlayer>(flow().humanPlayer()))
        << "the slot's player stays";
}

TEST_F(MapStartFlow, AWonMapMovesTheCampaignOnAndEndsOnTheLootWheel) {
    AGameContent* game = startTutorial();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(flow().humanPlayer()->mapReached, 0);
    // The developer panel's "win" ends the map at once.
    game->lvlMg()->endMap(true);
    ASSERT_NE(popups().shown(), nullptr);
    EXPECT_EQ(newestPopup(), "PopupWonMap");
    EXPECT_EQ(slotRow().getInt("map_reached"), 1) << "saved as soon as the map is won";
    run.frames(kHeldFrames + 1);
    tap();
    ASSERT_EQ(newestPopup(), "PopupYesNo");
    tap(true);
    ASSERT_EQ(newestPopup(), "PopupRewardXP won");
    tap();
    ASSERT_TRUE(reach(AppFlowMgr::LOOT_CASINO));
    EXPECT_EQ(flow().lootLevel(), 1);
    EXPECT_EQ(AGameContent::getCurrent(), nullptr);
    EXPECT_TRUE(allLoaded(AppFlowMgr::menuSet()));
    EXPECT_FALSE(anyLoaded(AppFlowMgr::gameSet()));
    flow().gotoMainMenu(false);
    ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
    EXPECT_EQ(slotRow().getInt("map_reached"), 1);
    EXPECT_EQ(flow().humanPlayer()->mapReached, 1);
    // The next campaign map is now open to the selector.
    EXPECT_TRUE(MapsCatalog::startMap(flow(), "Map_58"));
    ASSERT_TRUE(
        run.runUntil([] { return AGameContent::getCurrent() && AGameContent::getCurrent()->gameReady(); }));
    EXPECT_EQ(AGameContent::getCurrent()->mapId(), "com.quorl.brast.parseid.Map_58");
    EXPECT_TRUE(launcher::FileLoader::getLoadedPackage("map_47_gfx"))
        << "the second lesson is drawn on map 47's ground";
}
