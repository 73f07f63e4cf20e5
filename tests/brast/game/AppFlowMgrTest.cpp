// ctest-label: flow
#include "brast/game/AppFlowMgr.hpp"

#include <gtest/gtest.h>

#include "brast/game/MapsCatalog.hpp"
#include "brast/game/PlaceholderScreen.hpp"
#include "db/GlobalSQLData.hpp"
#include "db/SlotPlayer.hpp"
#include "launcher/FileLoader.hpp"
#include "platform/display/Sprite.hpp"
#include "tests/support/StartupRun.hpp"
#include "tools/ALoadingScreen.hpp"

using brast::game::AppFlowMgr;
using brast::game::PlaceholderScreen;

namespace {

// An empty list gives false here and true in allLoaded. A set is gone only when anyLoaded is
// false; allLoaded being false would still let some of its packages remain.
bool anyLoaded(const std::vector<std::string>& names) {
    for (const auto& n : names)
        if (launcher::FileLoader::getLoadedPackage(n)) return true;
    return false;
}
bool allLoaded(const std::vector<std::string>& names) {
    for (const auto& n : names)
        if (!launcher::FileLoader::getLoadedPackage(n)) return false;
    return true;
}

// The game started to its slot choice, with the flow's questions answered by the test.
class AppFlowMgrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        run.start();
        ASSERT_TRUE(run.runStartup());
        ASSERT_NE(run.flow(), nullptr);
        // The hook keeps the question's text and its callback, so the flow stays at the question
        // until the test calls the callback with yes or no.
        flow().setQuestionHook([this](const std::string& text, std::function<void(bool)> answer) {
            questions.push_back(text);
            pending = std::move(answer);
        });
    }
    AppFlowMgr& flow() { return *run.flow(); }
    // Runs frames until the screen of that name is shown (the changes through the loading screen take
    // three frames, the package swaps a few more), checking on every frame that the menu and game
    // package sets are never loaded together.
    bool reach(const std::string& screen) {
        return run.runUntil([&] {
            // Each check sets one whole set against any package of the other, so a single leftover
            // beside a complete set fails, while a swap may pass through frames where neither set
            // is complete.
            EXPECT_FALSE(allLoaded(AppFlowMgr::menuSet()) && anyLoaded(AppFlowMgr::gameSet()));
            EXPECT_FALSE(anyLoaded(AppFlowMgr::menuSet()) && allLoaded(AppFlowMgr::gameSet()));
            return flow().currentScreenName() == screen;
        });
    }
    bool reachMap() {
        // A map is not awaited by screen name, since currentScreen() is null while it runs; its
        // arrival is told by a current game with the loading screen already gone.
        return run.runUntil([&] { return flow().currentGame() != nullptr && !tools::ALoadingScreen::gI(); });
    }
    // One screen at a time in the root container (plus nothing else the flow made).
    int shownInRoot() { return flow().rootContainer()->numChildren(); }

    // Declared before run, which takes its path in the constructor; members are destroyed in
    // reverse order, so the folder outlives the game using it.
    TempDir storage{"galdrun-flowmgr"};
    test_support::StartupRun run{storage.path()};
    std::vector<std::string> questions;
    std::function<void(bool)> pending;
};

TEST_F(AppFlowMgrTest, EveryScreenChangeTearsDownTheScreenBefore) {
    flow().chooseSlot(0);
    ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
    EXPECT_EQ(flow().currentSlot(), 0);
    ASSERT_NE(flow().currentPlayer(), nullptr);
    // The order matters: each step leaves the screen the one before it reached, beginning at the
    // main menu, and the last returns there.
    struct Step {
        std::function<void()> go;
        const char* screen;
    } steps[] = {
        {[&] { flow().gotoInventory(); }, AppFlowMgr::INVENTORY},
        {[&] { flow().gotoSkills(); }, AppFlowMgr::SKILLS},
        {[&] { flow().gotoShop(std::string("skills")); }, AppFlowMgr::SHOP},
        {[&] { flow().gotoMultiMenu(false); }, AppFlowMgr::MULTI_MENU},
        {[&] { flow().gotoMultiRanking(); }, AppFlowMgr::MULTI_RANKING},
        {[&] { flow().gotoMultiHistory(); }, AppFlowMgr::MULTI_HISTORY},
        {[&] { flow().gotoServerTests(); }, AppFlowMgr::SERVER_TESTS},
        {[&] { flow().gotoLootCasino(2); }, AppFlowMgr::LOOT_CASINO},
        {[&] { flow().gotoMainMenu(true); }, AppFlowMgr::MAIN_MENU},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.screen);
        // Holding the old screen keeps it alive past the change, so its parent can still be read
        // once it has left the root.
        auto before = flow().currentScreen();
        s.go();
        ASSERT_TRUE(reach(s.screen));
        EXPECT_EQ(shownInRoot(), 1);
        EXPECT_EQ(before->parent(), nullptr) << "the screen before is gone";
    }
    // Both values were set some steps earlier, by gotoShop and gotoLootCasino, and outlast the
    // screens that followed.
    EXPECT_EQ(flow().shopTab(), "skills");
    EXPECT_EQ(flow().lootLevel(), 2);
    // The placeholders' Back buttons take the roads back: the server tests' goes to the main menu (a
    // real screen now), and leaving that for the slot choice forgets the slot.
    flow().gotoServerTests();
    ASSERT_TRUE(reach(AppFlowMgr::SERVER_TESTS));
    auto serverTests = std::dynamic_pointer_cast<PlaceholderScreen>(flow().currentScreen());
    ASSERT_TRUE(serverTests);
    serverTests->pressBack();
    ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
    flow().launchChooseSlot();
    ASSERT_TRUE(reach(AppFlowMgr::CHOOSE_SLOT));
    EXPECT_EQ(flow().currentSlot(), -1);
    EXPECT_EQ(flow().currentPlayer(), nullptr);
}

TEST_F(AppFlowMgrTest, AMapSwapsTheMenuPackagesForTheGamePackagesAndBack) {
    AppFlowMgr::MapStart asked;
    // Puts a bare sprite in place of the battle and records what the flow asked for, so the
    // package swap is tested without playing a map.
    flow().setMapStarter([&](AppFlowMgr&, const AppFlowMgr::MapStart& m) {
        asked = m;
        auto game = std::make_shared<platform::Sprite>();
        game->setName("game");
        return game;
    });
    flow().chooseSlot(1);
    ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
    // Saved before the map starts so that the end of the test can show it lost: a save still there
    // would bring up the continue question when slot 1 is chosen again.
    ASSERT_TRUE(db::GlobalSQLData::gI()->setSavedGame(std::string("20$12$3$0$0$100")));
    flow().startMap("Map_12", "MapBg_12", 3, std::nullopt, true);
    ASSERT_TRUE(reachMap());
    EXPECT_EQ(asked.map, "Map_12");
    EXPECT_EQ(asked.background, "MapBg_12");
    EXPECT_EQ(asked.level, 3);
    EXPECT_TRUE(asked.hardcore);
    EXPECT_EQ(flow().currentScreen(), nullptr);
    EXPECT_EQ(shownInRoot(), 1);
    EXPECT_TRUE(allLoaded(AppFlowMgr::gameSet()));
    // The map's own graphics are loaded besides the game set, under a name that follows from the
    // background: MapBg_12 gives map_12_gfx. They must go too when the map is left.
    EXPECT_TRUE(launcher::FileLoader::getLoadedPackage("map_12_gfx"));
    EXPECT_FALSE(anyLoaded(AppFlowMgr::menuSet()));

    flow().gotoMainMenu(false);
    ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
    EXPECT_EQ(flow().currentGame(), nullptr);
    EXPECT_TRUE(allLoaded(AppFlowMgr::menuSet()));
    EXPECT_FALSE(anyLoaded(AppFlowMgr::gameSet()));
    EXPECT_FALSE(launcher::FileLoader::getLoadedPackage("map_12_gfx"));
    // Leaving a map by any road loses its saved game: the slot loads again without a question.
    flow().launchChooseSlot();
    ASSERT_TRUE(reach(AppFlowMgr::CHOOSE_SLOT));
    flow().chooseSlot(1);
    ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
    EXPECT_TRUE(questions.empty());
}

TEST_F(AppFlowMgrTest, ASavedGameAsksToContinue) {
    // A saved game of map 6 at its second wave, with its towers.
    const std::string saved = *brast::game::MapsCatalog::getHelpScreenData("Map_6", 0);
    // No comes first and clears the save, so each pass writes it anew. It is written while the
    // slot is loaded, hence the trip to the main menu and back before the slot is chosen again.
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        flow().chooseSlot(2);
        ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
        ASSERT_TRUE(db::GlobalSQLData::gI()->setSavedGame(saved));
        flow().launchChooseSlot();
        ASSERT_TRUE(reach(AppFlowMgr::CHOOSE_SLOT));
        questions.clear();
        flow().chooseSlot(2);
        // No screen change can be awaited while the question is open, so a fixed number of frames
        // runs instead of reach().
        run.frames(2);
        ASSERT_EQ(questions.size(), 1u);
        EXPECT_NE(questions[0].find("continue"), std::string::npos) << questions[0];
        // Moved out first, because the hook assigns to pending and must not replace the function
        // while it is running.
        auto answer = std::move(pending);
        answer(yes);
        if (yes) {
            ASSERT_TRUE(reachMap());
            EXPECT_EQ(flow().currentMap()->map, "com.quorl.brast.parseid.Map_6");
            EXPECT_EQ(flow().currentMap()->savedGame, saved);
        } else {
            ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
            EXPECT_FALSE(flow().currentPlayer()->savedGame) << "cleared on no";
            flow().launchChooseSlot();
            ASSERT_TRUE(reach(AppFlowMgr::CHOOSE_SLOT));
            flow().chooseSlot(2);
            ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
            // The list was cleared before the slot was chosen with the save in place, so 1 counts
            // that earlier question alone.
            EXPECT_EQ(questions.size(), 1u) << "no question for a cleared save";
        }
        flow().launchChooseSlot();
        ASSERT_TRUE(reach(AppFlowMgr::CHOOSE_SLOT));
    }
}

TEST_F(AppFlowMgrTest, TheQuitQuestionIsAskedOnceAndWarnsDuringAMap) {
    flow().confirmQuit();
    // The second call comes while the first question is unanswered and adds nothing. Once that is
    // answered no, a later call asks again, which gives the second entry below.
    flow().confirmQuit();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0], "Exit game?");
    pending(false);
    EXPECT_EQ(run.quits, 0);

    flow().chooseSlot(0);
    ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
    flow().startMap("Map_1", "MapBg_1", 1);
    ASSERT_TRUE(reachMap());
    flow().confirmQuit();
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[1], "Exit game?\nThe map being played will be lost.");
    pending(true);
    EXPECT_EQ(run.quits, 1);
}

TEST_F(AppFlowMgrTest, ChoosingASecondSlotIsIgnored) {
    flow().chooseSlot(0);
    ASSERT_TRUE(reach(AppFlowMgr::MAIN_MENU));
    flow().chooseSlot(1);  // a developer assertion, silent in release
    EXPECT_EQ(flow().currentSlot(), 0);
}

TEST(AppFlowMgrNames, MapGraphicsPackageOfABackground) {
    // The number after the first underscore names the package, whatever follows it: 12 in
    // MapBg_12, 5 in Map_5_bg. A name without a number has no package.
    EXPECT_EQ(AppFlowMgr::mapGraphicsPackage("MapBg_12"), "map_12_gfx");
    EXPECT_EQ(AppFlowMgr::mapGraphicsPackage("Map_5_bg"), "map_5_gfx");
    EXPECT_EQ(AppFlowMgr::mapGraphicsPackage("MapBg"), std::nullopt);
}

}  // namespace
