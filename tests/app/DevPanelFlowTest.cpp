// ctest-label: quality
// The developer panel through the real start-up in a developer configuration: every entry that acts
// through a hook of the run's options changes what it names (the table covers all 18 hooks), the map's
// entries are there only while a map is shown, the wave jump lands on the wave asked with the forced
// monster level-up notice, and a configuration that is not a developer one gets no panel at all.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/CheatPanelMgr.hpp"
#include "brast/game/AGameContent.hpp"
#include "brast/game/DevOptions.hpp"
#include "brast/game/GUIMonsterLevelUp.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/gui/AGUIStatusBar.hpp"
#include "brast/gui/ChooseLoadGameDev.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/lvld/Wave.hpp"
#include "db/GlobalSQLData.hpp"
#include "net/AGatewayClient.hpp"
#include "net/CloudSaveMgr.hpp"
#include "net/DebugSaveTools.hpp"
#include "platform/display/DisplayObjectContainer.hpp"
#include "tests/support/AppFolderCopy.hpp"
#include "tests/support/StartupRun.hpp"
#include "tests/support/TempDir.hpp"
#include "tools/ALoadingScreen.hpp"
#include "tools/GameConfig.hpp"
#include "tools/system/ScreenInfo.hpp"

using brast::game::AGameContent;
using brast::game::AppFlowMgr;

namespace {

// The save slot the tests choose, and the one whose stored row is read back.
constexpr int kSlot = 1;
constexpr const char* kMap = "Map_1";

// The shipped configuration with the developer switches of `debugLevel`.
std::string configWith(bool cheats, int debugLevel) {
    // Builds the whole file text; configWith(true, 3) gives a debugLevel of 3 and cheats set to
    // true. startGame() hands it over under the name config_game.xml.
    return "<config><debugLevel type=\"int\">" + std::to_string(debugLevel) +
           "</debugLevel><cheats type=\"Boolean\">" + (cheats ? "true" : "false") + "</cheats></config>";
}

// A server that keeps the actions it is asked and never answers.
class RecordingGateway : public net::AGatewayClient {
  public:
    // The callback is dropped, so a request stays open for good. The returned number is the count
    // of calls so far, which makes it start at 1 and differ for each call.
    std::uint64_t call(const std::string& action, Callback callback, nlohmann::json params) override {
        (void)callback, (void)params;
        actions.push_back(action);
        return actions.size();
    }
    // Looks through all calls since the gateway was made, so it tells that an action was asked at
    // some time, not that it was the latest.
    bool asked(const std::string& action) const {
        return std::find(actions.begin(), actions.end(), action) != actions.end();
    }
    std::vector<std::string> actions;
};

// Searches depth first and returns the first match, testing each child before going down into it.
// The root itself is not tested, and a root that is no container gives null.
template <class T>
std::shared_ptr<T> findOn(const platform::DisplayObject& root) {
    auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&root);
    if (!c) return nullptr;
    for (int i = 0; i < c->numChildren(); ++i) {
        const auto& child = c->getChildAt(i);
        if (auto t = std::dynamic_pointer_cast<T>(child)) return t;
        if (auto t = findOn<T>(*child)) return t;
    }
    return nullptr;
}

// Drives a whole game from start-up to a running map and reaches the panel through the launcher's
// options, as the game does. The helpers build on each other: startGame() stops at the slot
// choice, toMainMenu() goes on from there, and startMap() needs a flow that has got that far.
class DevPanelFlow : public ::testing::Test {
  public:
    // A failed ASSERT leaves only this function, so the tests wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void startGame(bool cheats = true, int debugLevel = 3) {
        // The configuration must be in the folder before run.start(), because start-up works from
        // that folder.
        test_support::linkAppFolder(appCopy.path(), {},
                                    {{"config_game.xml", configWith(cheats, debugLevel)}});
        run.start();
        ASSERT_TRUE(run.runStartup());
        ASSERT_NE(run.flow(), nullptr);
        // A developer's debug level makes the flow's assertions throw: the slot is chosen as a player
        // does, once the slot choice is up.
        ASSERT_TRUE(run.reachScreen(AppFlowMgr::CHOOSE_SLOT));
    }
    void toMainMenu() {
        startGame();
        run.flow()->chooseSlot(kSlot);
        ASSERT_TRUE(run.reachScreen(AppFlowMgr::MAIN_MENU));
    }
    // Returns a value, so it can use only EXPECT checks, as ASSERT needs a void function; callers
    // test the returned pointer instead.
    AGameContent* startMap(const std::string& map = kMap) {
        EXPECT_TRUE(brast::game::MapsCatalog::startMap(*run.flow(), map));
        EXPECT_TRUE(run.runUntil([] {
            auto* g = AGameContent::getCurrent();
            // A current game is not enough: it must report itself ready and the loading screen
            // must be gone before entries are pressed.
            return g && g->gameReady() && !tools::ALoadingScreen::gI();
        }));
        return AGameContent::getCurrent();
    }
    // Null when there are no options, when they hold no panel, or when the panel is of another
    // type. It is looked up anew on each call, so no test keeps a stale pointer.
    app::CheatPanelMgr* panel() {
        const auto& dev = run.launcher()->devOptions();
        return dev ? dynamic_cast<app::CheatPanelMgr*>(dev->panel().get()) : nullptr;
    }
    // False without a panel as well as without the entry, so a negative check alone does not prove
    // that a panel exists.
    bool shows(const std::string& label) { return panel() && panel()->entry(label); }
    void press(const std::string& label, const std::string& text = {}) {
        ASSERT_NE(panel(), nullptr);
        ASSERT_TRUE(panel()->press(label, text)) << "no entry " << label;
    }
    // Dereferences the current game, so it may be called only while a map is running.
    brast::game::LvlMg& lvlMg() { return *AGameContent::getCurrent()->lvlMg(); }
    brast::game::HumanPlayer& human() { return *run.flow()->humanPlayer(); }

    // Both folders are declared before run, which takes their paths when it is built, and so they
    // also outlive it: members are destroyed in reverse order.
    TempDir storage{"galdrun-dev-panel"};
    TempDir appCopy{"galdrun-dev-panel-app"};
    test_support::StartupRun run{storage.path(), appCopy.path()};
};

// One entry of the panel: the hooks it acts through, the state it is shown in, what comes before the
// press, and what the press must have changed.
struct EntryCase {
    // The names are gathered over all cases and compared with the full list at the end. One name
    // may stand in several cases, as "player" does.
    std::vector<std::string> hooks;
    // A map is started for the first case that has this set and is not left again by the loop, so
    // the menu cases must come before it in the table.
    bool inMap;
    std::string label;
    std::string text;
    // May be left empty; check may not, since the loop calls it without testing it.
    std::function<void(DevPanelFlow&)> before;
    std::function<void(DevPanelFlow&)> check;
};

class DevPanelEntries : public DevPanelFlow {
  protected:
    void TearDown() override {
        // The save manager is a singleton that outlives the test, so the recording gateway is
        // taken out of it again.
        net::CloudSaveMgr::gI().setGateway(nullptr);
        mailTools.reset();
    }
    // These two live in this class, while the case functions receive a DevPanelFlow&; the cases
    // that need them therefore capture this.
    std::shared_ptr<RecordingGateway> gateway = std::make_shared<RecordingGateway>();
    std::unique_ptr<net::DebugSaveTools> mailTools;
};

// All cases run in order within one game, so each sees what the earlier ones left behind. Menu
// entries come first, the wave jump brings up the map, and the two cases that end the map or
// replace the saved tables come last.
TEST_F(DevPanelEntries, EachHookedEntryChangesWhatItNames) {
    ASSERT_NO_FATAL_FAILURE(toMainMenu());
    // In place before any case runs, so the save requests are recorded here.
    net::CloudSaveMgr::gI().setGateway(gateway);
    ASSERT_NE(panel(), nullptr);
    // Taken before any press: the scale case compares the shown text with it and later uses it to
    // go back.
    const double scaleBefore = tools::system::ScreenInfo::root.lock()->scaleX();

    const std::vector<EntryCase> cases = {
        {{"player"},
         false,
         "Unlock Maps",
         "99",
         {},
         [](DevPanelFlow& t) { EXPECT_EQ(t.human().mapReached, brast::game::MapsCatalog::NB_MAPS); }},
        {{"player", "saveSlotPlayer"},
         false,
         "Add XP",
         "10000",
         {},
         [](DevPanelFlow&) {
             // Reads the stored row, not the player in memory, which shows that the press also
             // saved. At least 10000 is asked because experience the slot already had would add to
             // it.
             EXPECT_GE(db::GlobalSQLData::getSlotRow(kSlot)->getInt("xpTotal"), 10000) << "saved at once";
         }},
        {{"slotLoaded", "loadDevMap"},
         false,
         "Load DEV map",
         "",
         {},
         [](DevPanelFlow& t) {
             auto chooser = findOn<brast::gui::ChooseLoadGameDev>(t.run.runtime().stage());
             ASSERT_NE(chooser, nullptr);
             EXPECT_TRUE(chooser->isOpen());
             // Closed again so that the chooser does not stay open over the cases that follow.
             chooser->close();
         }},
        {{"gameScale", "setGameScale"},
         false,
         "Game Scale",
         "0.75",
         [scaleBefore](DevPanelFlow& t) {
             EXPECT_EQ(std::stod(t.panel()->entry("Game Scale")->text), scaleBefore)
                 << "the root's scale shown";
         },
         [scaleBefore](DevPanelFlow& t) {
             auto root = tools::system::ScreenInfo::root.lock();
             EXPECT_DOUBLE_EQ(root->scaleX(), 0.75);
             EXPECT_DOUBLE_EQ(root->scaleY(), 0.75);
             // Goes back through the entry itself, and the 0 pressed next must leave that value
             // alone. std::to_string writes six decimals, so the final comparison relies on a
             // starting scale that fits in them, such as 0.75.
             t.press("Game Scale", std::to_string(scaleBefore));
             t.press("Game Scale", "0");
             EXPECT_DOUBLE_EQ(root->scaleX(), scaleBefore) << "back, and a scale of 0 is refused";
         }},
        {{"copySavesToServer"},
         false,
         "Send WholeSave To Server",
         "",
         {},
         [this](DevPanelFlow&) { EXPECT_TRUE(gateway->asked("Saveuser_saveToServer")); }},
        {{"restoreSavesFromServer"},
         false,
         "Restore WholeSave from Server",
         "",
         {},
         [this](DevPanelFlow&) { EXPECT_TRUE(gateway->asked("Saveuser_restoreFromServer")); }},
        // The map's entries.
        {{"goToWave"},
         true,
         "Current Wave",
         "4",
         {},
         [](DevPanelFlow& t) {
             EXPECT_TRUE(t.run.runUntil([&t] { return !t.lvlMg().skippingWaves(); }));
             // currentWave() counts from 0: asking for wave 4 plays waves 1, 2 and 3, whose
             // indexes are 0, 1 and 2, and so stops at 2.
             EXPECT_EQ(t.lvlMg().currentWave(), 2) << "waves 1 to 3 were played through";
         }},
        {{"setLives"},
         true,
         "Set X lives",
         "1000",
         {},
         [](DevPanelFlow& t) { EXPECT_EQ(t.lvlMg().livesLeft(), 1000); }},
        {{"saveDevMap", "slotLoaded", "waveRunning"},
         true,
         "Save DEV map",
         "",
         [](DevPanelFlow& t) {
             // The save is expected only between waves, so a wave still running from the jump has
             // to end before the press.
             ASSERT_TRUE(t.run.runUntil([] { return !brast::lvld::Wave::isWaveRunning(); }, 600));
         },
         [](DevPanelFlow&) {
             auto row = db::GlobalSQLData::gI()->getCurrentSlotRowDev();
             ASSERT_TRUE(row);
             EXPECT_TRUE(row->getOptText("savedGame_dev0").has_value()) << "no wave ran: the save is written";
         }},
        {{"nightDay"},
         true,
         "AnimNightDay",
         "",
         {},
         [](DevPanelFlow& t) {
             // The cycle needs some frames to move the blue offset away from 0.
             t.run.frames(10);
             EXPECT_NE(AGameContent::getCurrent()->nightDayBlueOffset(), 0) << "the colour cycle runs";
         }},
        {{"toggleActionBar"},
         true,
         "Show/Hide GUIBottom",
         "",
         {},
         [](DevPanelFlow& t) {
             auto* hud = dynamic_cast<brast::gui::GUIIngame*>(AGameContent::getCurrent()->getGui().get());
             ASSERT_TRUE(hud && hud->actionBar());
             // Hidden means an alpha of 0: the bar itself stays in the interface, which is why the
             // second press can bring it back.
             EXPECT_EQ(hud->actionBar()->alpha(), 0);
             t.press("Show/Hide GUIBottom");
             EXPECT_EQ(hud->actionBar()->alpha(), 1) << "and back";
         }},
        {{"winCurrentWave", "waveRunning"},
         true,
         "Win wave",
         "",
         [](DevPanelFlow& t) {
             // Lets any earlier wave end and launches a fresh one, so the press surely has a
             // running wave to win. Without this the check could pass just because no wave was
             // there.
             ASSERT_TRUE(t.run.runUntil([] { return !brast::lvld::Wave::isWaveRunning(); }, 600));
             t.lvlMg().launchNextWave();
             t.run.frames(2);
             ASSERT_TRUE(brast::lvld::Wave::isWaveRunning());
         },
         [](DevPanelFlow& t) {
             EXPECT_TRUE(t.run.runUntil([] { return !brast::lvld::Wave::isWaveRunning(); }, 60))
                 << "every monster of the wave came and died at once";
         }},
        {{"regenerateWaves"},
         true,
         "Nb Waves",
         "5",
         {},
         [](DevPanelFlow& t) { EXPECT_EQ(t.lvlMg().nbWaves(), 5) << "the waves made anew by default"; }},
        {{"endMap"},
         true,
         "Win map",
         "",
         {},
         [](DevPanelFlow&) {
             const auto& shown = brast::game::GameLinks::get().popups->popups;
             ASSERT_FALSE(shown.empty());
             // The newest popup is the last in the list, so others may lie beneath it.
             EXPECT_EQ(shown.back().kind, "PopupWonMap");
         }},
        // Last: the developers' tools put their test save in place of the tables.
        {{"mailSaves"},
         true,
         "Mail Saves To Pelu",
         "",
         [this](DevPanelFlow&) { mailTools = std::make_unique<net::DebugSaveTools>(gateway); },
         [this](DevPanelFlow&) { EXPECT_TRUE(gateway->asked(net::DebugSaveTools::MAIL_ACTION)); }},
    };

    std::set<std::string> covered;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Only the first map case pays for a start; later ones find the current game and go on in
        // it.
        if (c.inMap && !AGameContent::getCurrent()) {
            ASSERT_NE(startMap(), nullptr);
        }
        // Checked before the case's own preparation, so an entry must be shown by the menu or map
        // state alone.
        ASSERT_TRUE(shows(c.label));
        if (c.before) c.before(*this);
        press(c.label, c.text);
        // Runs even when press() failed, since a fatal failure there returns only from press().
        c.check(*this);
        covered.insert(c.hooks.begin(), c.hooks.end());
    }
    const std::set<std::string> all = {"player",
                                       "slotLoaded",
                                       "waveRunning",
                                       "saveSlotPlayer",
                                       "regenerateWaves",
                                       "winCurrentWave",
                                       "endMap",
                                       "setLives",
                                       "goToWave",
                                       "saveDevMap",
                                       "loadDevMap",
                                       "setGameScale",
                                       "gameScale",
                                       "nightDay",
                                       "toggleActionBar",
                                       "copySavesToServer",
                                       "restoreSavesFromServer",
                                       "mailSaves"};
    // Comparing whole sets finds a hook that no case covers as well as a misspelt name in a case.
    EXPECT_EQ(covered, all);
    // Every hook the table names is set on the run's options.
    const auto& h = run.launcher()->devOptions()->hooks;
    // The set above compares only names; this list looks at the hook members themselves, so one
    // left unset brings the count below 18.
    const std::vector<bool> set = {bool(h.player),
                                   bool(h.slotLoaded),
                                   bool(h.waveRunning),
                                   bool(h.saveSlotPlayer),
                                   bool(h.regenerateWaves),
                                   bool(h.winCurrentWave),
                                   bool(h.endMap),
                                   bool(h.setLives),
                                   bool(h.goToWave),
                                   bool(h.saveDevMap),
                                   bool(h.loadDevMap),
                                   bool(h.setGameScale),
                                   bool(h.gameScale),
                                   bool(h.nightDay),
                                   bool(h.toggleActionBar),
                                   bool(h.copySavesToServer),
                                   bool(h.restoreSavesFromServer),
                                   bool(h.mailSaves)};
    EXPECT_EQ(std::count(set.begin(), set.end(), true), 18);
}

// The jump: the waves before the one asked are played through at once, the monster level-up notice is
// shown (forced), and the next wave launched is the number entered.
TEST_F(DevPanelFlow, TheWaveJumpLandsOnTheWaveAskedWithTheLevelUpNotice) {
    ASSERT_NO_FATAL_FAILURE(toMainMenu());
    ASSERT_NE(startMap(), nullptr);
    auto* clock = brast::game::LvlD::getCurrentLvlD();
    ASSERT_NE(clock, nullptr);
    // Notices may have been shown before the jump, so the test asks for exactly one more, not for
    // a total.
    const auto noticesBefore = clock->levelUpsShown().size();
    EXPECT_EQ(panel()->entry("Current Wave")->text, "40");
    press("Current Wave", "6");
    EXPECT_TRUE(run.runUntil([this] { return !lvlMg().skippingWaves(); }));
    // Waves 1 to 5 are played through, and the fifth has index 4.
    EXPECT_EQ(lvlMg().currentWave(), 4);
    EXPECT_FALSE(lvlMg().skippingWaves());
    ASSERT_EQ(clock->levelUpsShown().size(), noticesBefore + 1) << "the notice, forced";
    ASSERT_NE(clock->lastLevelUp(), nullptr);
    // The notice must hang in the running map's interface, not merely have been created.
    EXPECT_EQ(clock->lastLevelUp()->parent(), AGameContent::getCurrent()->getGui().get());
    EXPECT_EQ(panel()->entry("Current Wave")->text, "6") << "the entry shows the next wave";
    // The result is not checked: this only gives a running wave time to end before the next
    // launch.
    run.runUntil([] { return !brast::lvld::Wave::isWaveRunning(); }, 120);
    lvlMg().launchNextWave();
    // The launch moves the index from 4 to 5, and index 5 is wave number 6, the number entered.
    EXPECT_EQ(lvlMg().currentWaveObject()->waveNumber(), 6) << "the next wave launched is the one asked";
    // Backwards and past the last wave: refused, nothing moves.
    run.runUntil([] { return !brast::lvld::Wave::isWaveRunning(); }, 2000);
    // The three texts stand for a wave already passed, one beyond the end, and text that is no
    // number; after each the index must still be 5.
    for (const char* refused : {"3", "999", "not a number"}) {
        press("Current Wave", refused);
        EXPECT_EQ(lvlMg().currentWave(), 5) << refused;
    }
}

// The map's entries come with a shown map and go with it; outside developer configurations there is
// no panel at all.
TEST_F(DevPanelFlow, TheMapEntriesAreShownOnlyWhileAMapIsShown) {
    ASSERT_NO_FATAL_FAILURE(toMainMenu());
    // The same labels are checked three times: absent in the menu, present on the map, absent
    // again after leaving it.
    const std::vector<std::string> mapOnly = {"Save DEV map", "Nb Waves", "Win wave", "Current Wave",
                                              "Show/Hide GUIBottom"};
    for (const auto& label : mapOnly) EXPECT_FALSE(shows(label)) << label;
    EXPECT_TRUE(shows("Unlock Maps"));
    ASSERT_NE(startMap(), nullptr);
    for (const auto& label : mapOnly) EXPECT_TRUE(shows(label)) << label;
    EXPECT_FALSE(shows("Unlock Maps")) << "the menus' entries go";
    // The number shown comes from the level manager of this map, so the expected text is built
    // from it and not written out.
    EXPECT_EQ(panel()->entry("Nb Waves")->text, std::to_string(lvlMg().defaultNbWaves))
        << "the level manager's values are shown";
    // panel() goes through the options; this search shows that the panel is also part of the
    // display tree.
    EXPECT_NE(findOn<app::CheatPanelMgr>(run.runtime().stage()), nullptr) << "the panel is on the stage";
    run.flow()->gotoMainMenu(false);
    ASSERT_TRUE(run.reachScreen(AppFlowMgr::MAIN_MENU));
    for (const auto& label : mapOnly) EXPECT_FALSE(shows(label)) << label;
    EXPECT_TRUE(shows("Unlock Maps"));
}

TEST_F(DevPanelFlow, NoPanelOutsideADeveloperConfiguration) {
    // Each pair fails one of the two conditions: the first has the debug level but no cheats, the
    // second has cheats but too low a level.
    for (auto [cheats, level] : {std::pair{false, 3}, std::pair{true, 1}}) {
        SCOPED_TRACE(level);
        ASSERT_NO_FATAL_FAILURE(startGame(cheats, level));
        run.flow()->chooseSlot(kSlot);
        ASSERT_TRUE(run.reachScreen(AppFlowMgr::MAIN_MENU));
        ASSERT_NE(startMap(), nullptr);
        // Looks both ways, through the options and over the whole stage, so a panel shown but not
        // handed over would be found too.
        EXPECT_EQ(panel(), nullptr);
        EXPECT_EQ(findOn<app::CheatPanelMgr>(run.runtime().stage()), nullptr);
        // The options exist without a panel, and here their switches must be off and their wave
        // count that of the level manager.
        const auto& dev = *run.launcher()->devOptions();
        EXPECT_FALSE(dev.WALLS_DURING_WAVE);
        EXPECT_FALSE(dev.NO_SPELL_COOLDOWN);
        EXPECT_EQ(dev.NB_WAVES, lvlMg().defaultNbWaves)
            << "the level manager's values are taken all the same";
        // The run must stop before its folder is removed. The folder is then made again, empty,
        // for the next pass to fill with its own configuration; the storage folder is kept, so the
        // second pass starts on what the first one saved.
        run.stop();
        std::filesystem::remove_all(appCopy.path());
        std::filesystem::create_directories(appCopy.path());
    }
}

}  // namespace
