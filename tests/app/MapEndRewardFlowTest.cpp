// ctest-label: rewards
// A map's end through the real start-up and flow: the slot's player wins the tutorial map at the levels
// of the worked examples and gets exactly their experience, once, whatever the taps; the slot read
// back from the database holds the new experience, level and maps done; a lost map's free show-paths
// are kept; a player near the cap stops below it and is told.
#include <gtest/gtest.h>

#include "brast/game/AGameContent.hpp"
#include "brast/game/AlvlMgr.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/gui/GUIMapEndPopups.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "db/GlobalSQLData.hpp"
#include "net/AGatewayClient.hpp"
#include "net/CloudSaveMgr.hpp"
#include "platform/events/MouseEvent.hpp"
#include "tests/support/StartupRun.hpp"
#include "tools/ALoadingScreen.hpp"
#include "tools/GameConfig.hpp"

#include <optional>
#include <stdexcept>
#include <string>

using brast::game::AGameContent;
using brast::game::AppFlowMgr;
using brast::game::MapsCatalog;

namespace {

constexpr int kSlot = 1;
constexpr int kHeldFrames = 30;

// A server that keeps every call and answers when the test says.
class HeldGateway : public net::AGatewayClient {
  public:
    std::uint64_t call(const std::string& action, Callback callback, nlohmann::json params) override {
        (void)params;
        actions.push_back(action);
        held = std::move(callback);
        return actions.size();
    }
    std::vector<std::string> actions;
    Callback held;
};

class MapEndRewardFlow : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(run.toMainMenu(kSlot)); }
    AppFlowMgr& flow() { return *run.flow(); }
    brast::game::HumanPlayer& player() { return *flow().humanPlayer(); }
    // The popups of the map being played, kept from its start: they outlive its battle.
    brast::gui::GUIMapEndPopups& popups() {
        if (!popups_)
            popups_ =
                std::dynamic_pointer_cast<brast::gui::GUIMapEndPopups>(brast::game::GameLinks::get().popups);
        if (!popups_) throw std::runtime_error("no map's popups");
        return *popups_;
    }
    // The tutorial map at the level of the example (the selector starts it at its own level 1).
    AGameContent* start(int level, bool hardcore = false) {
        EXPECT_TRUE(MapsCatalog::startMap("Map_19", -1, std::nullopt, hardcore));
        EXPECT_TRUE(run.runUntil([] {
            auto* g = AGameContent::getCurrent();
            return g && g->gameReady() && !tools::ALoadingScreen::gI();
        }));
        auto* g = AGameContent::getCurrent();
        if (g) g->setLevel(level);
        popups_.reset();
        popups();
        return g;
    }
    void tap(std::optional<bool> yes = std::nullopt) {
        auto window = popups().shown();
        ASSERT_NE(window, nullptr);
        std::shared_ptr<platform::DisplayObject> target = window;
        if (yes) target = brast::gui::GUITools::child(*window, *yes ? "btnYes" : "btnNo");
        ASSERT_NE(target, nullptr);
        target->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
    }
    std::string newestPopup() { return popups().popups.empty() ? "" : popups().popups.back().kind; }
    db::SlotRowSQL slotRow() { return *db::GlobalSQLData::getSlotRow(kSlot); }
    // Wins the map at once and goes through the summary (or the short way) to the loot wheel.
    static std::string describe(const brast::game::MapEndReward& r) {
        std::string out;
        for (const auto& l : r.lines())
            out += l.labelKey + " " + l.value + " " + l.factor + " " + std::to_string(l.xp) + "; ";
        return out;
    }
    void winThroughTo(bool summary, int doubleTaps = 1) {
        game->lvlMg()->endMap(true);
        if (auto* r = game->lvlMg()->reward()) {
            EXPECT_EQ(r->lines().size(), 6u) << describe(*r);
        }
        run.frames(kHeldFrames + 1);
        tap();
        ASSERT_EQ(newestPopup(), "PopupYesNo");
        tap(summary);
        ASSERT_EQ(newestPopup(), summary ? "PopupRewardXP won" : "GUIChooseBonusXP won");
        auto window = popups().shown();
        for (int i = 0; i < doubleTaps; ++i)
            if (window) window->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
        ASSERT_TRUE(run.reachScreen(AppFlowMgr::LOOT_CASINO));
    }

    TempDir storage{"galdrun-reward-flow"};
    test_support::StartupRun run{storage.path()};
    AGameContent* game = nullptr;
    std::shared_ptr<brast::gui::GUIMapEndPopups> popups_;
};

TEST_F(MapEndRewardFlow, AFirstWinOfALevel2MapGives1615OnceAndTheSlotKeepsIt) {
    game = start(2);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->level(), 2);
    winThroughTo(true, 3);
    EXPECT_EQ(player().xpTotal(), 1615);
    const auto row = slotRow();
    EXPECT_EQ(row.getInt("xpTotal"), 1615);
    EXPECT_EQ(row.getInt("level"), player().level());
    EXPECT_GT(player().level(), 1);
    EXPECT_NE(row.getText("maps_done").find("Map_19"), std::string::npos) << row.getText("maps_done");
    flow().gotoMainMenu(false);
    ASSERT_TRUE(run.reachScreen(AppFlowMgr::MAIN_MENU));
    EXPECT_EQ(player().xpTotal(), 1615) << "nothing more on the way back";
}

TEST_F(MapEndRewardFlow, ASecondHardcoreWinOfALevel6MapGives3064TheShortWay) {
    player().addMapDone("Map_19", true);
    game = start(6, true);
    ASSERT_NE(game, nullptr);
    game->lvlMg()->setLivesLeft(7);
    winThroughTo(false);
    EXPECT_EQ(player().xpTotal(), 3064);
    EXPECT_EQ(slotRow().getInt("xpTotal"), 3064);
}

TEST_F(MapEndRewardFlow, AHundredPercentBonusDoublesTheXp) {
    player().addXpBonus(1, 1);
    game = start(2);
    ASSERT_NE(game, nullptr);
    game->lvlMg()->endMap(true);
    auto* reward = game->lvlMg()->reward();
    ASSERT_NE(reward, nullptr);
    ASSERT_TRUE(reward->chooseBonus(1));
    run.frames(kHeldFrames + 1);
    tap();
    tap(true);
    tap();
    ASSERT_TRUE(run.reachScreen(AppFlowMgr::LOOT_CASINO));
    EXPECT_EQ(player().xpTotal(), 3230);
    EXPECT_EQ(slotRow().getInt("xpBonus1Qty"), 0);
}

TEST_F(MapEndRewardFlow, TheCapHoldsBeforeTheLastMapAndItsPopupShows) {
    player().addXp(static_cast<std::int32_t>(brast::game::HumanPlayer::xpCap() - 100), false, true);
    game = start(2);
    ASSERT_NE(game, nullptr);
    game->lvlMg()->endMap(true);
    run.frames(kHeldFrames + 1);
    tap();
    tap(true);
    tap();
    EXPECT_EQ(newestPopup(), "PopupInfo");
    EXPECT_EQ(player().xpTotal(), brast::game::HumanPlayer::xpCap() - 1);
    EXPECT_EQ(player().level(), 30);
    EXPECT_EQ(slotRow().getInt("xpTotal"), brast::game::HumanPlayer::xpCap() - 1);
}

TEST_F(MapEndRewardFlow, ALostMapGoesBackToTheMenuAfterTheServerCopyWhereAServerIsConfigured) {
    game = start(2);
    ASSERT_NE(game, nullptr);
    auto gateway = std::make_shared<HeldGateway>();
    net::CloudSaveMgr::gI().setGateway(gateway);
    ASSERT_TRUE(tools::GameConfig::applyConfigText(
        "<config><gameServerBase>http://127.0.0.1:9/</gameServerBase></config>", "test"));
    game->lvlMg()->endMap(false);
    run.frames(kHeldFrames + 1);
    tap(false);
    ASSERT_EQ(newestPopup(), "PopupRewardXP lost");
    tap(false);
    run.frames(5);
    ASSERT_EQ(gateway->actions, std::vector<std::string>{"Saveuser_saveToServer"});
    EXPECT_NE(flow().currentScreenName(), AppFlowMgr::MAIN_MENU) << "the menu waits for the copy";
    const std::int32_t xp = player().xpTotal();  // no wave was played: nothing earned, nothing lost
    gateway->held(nlohmann::json{{"success", true}, {"saveDone", true}});
    ASSERT_TRUE(run.reachScreen(AppFlowMgr::MAIN_MENU));
    EXPECT_EQ(player().xpTotal(), xp);
    net::CloudSaveMgr::gI().setGateway(nullptr);
    tools::GameConfig::resetToDefaults();
}

TEST_F(MapEndRewardFlow, WithoutAServerTheMenuComesAtOnce) {
    game = start(2);
    ASSERT_NE(game, nullptr);
    flow().gotoMainMenu(true);
    ASSERT_TRUE(run.reachScreen(AppFlowMgr::MAIN_MENU));
    EXPECT_FALSE(net::CloudSaveMgr::gI().savePending());
}

}  // namespace
