// ctest-label: rewards
// A map's end through the real start-up and flow: the slot's player wins the tutorial map at the levels
// of the worked examples and gets exactly their experience, once, whatever the taps; the slot read
// back from the database holds the new experience, level and maps done; a lost map's free show-paths
// are kept; a player near the cap stops below it and is told.
#include <gtest/gtest.h>

#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/game/ADevOptions.hpp"
#include "brast/game/AGameContent.hpp"
#include "brast/game/AlvlMgr.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/gui/AxesPurchase.hpp"
#include "brast/gui/GUIChooseBonusXP.hpp"
#include "brast/gui/GUIMainMenu.hpp"
#include "brast/gui/GUIMapEndPopups.hpp"
#include "brast/gui/GUIPlayerLevel.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupLostMap.hpp"
#include "brast/gui/PopupRewardXP.hpp"
#include "brast/gui/PopupRewardXPMulti.hpp"
#include "brast/gui/PopupYesNo.hpp"
#include "brast/gui/equip/LootCasino.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "db/GlobalSQLData.hpp"
#include "i18n/I18n.hpp"
#include "net/AGatewayClient.hpp"
#include "net/CloudSaveMgr.hpp"
#include "platform/events/MouseEvent.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/runtime/Random.hpp"
#include "tests/support/RewardPopupDriver.hpp"
#include "tests/support/StartupRun.hpp"
#include "tools/ALoadingScreen.hpp"
#include "tools/GameConfig.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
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
    // The reward popup on screen counted to its end: taps before it do nothing; at the bonus offer the
    // tile of `category` is tapped (-1: none).
    void countToTheEnd(int category = -1) {
        auto window = popups().shown();
        ASSERT_NE(std::dynamic_pointer_cast<brast::gui::PopupRewardXP>(window), nullptr);
        window->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
        ASSERT_TRUE(window->isOpen()) << "a tap while counting changes nothing";
        ASSERT_TRUE(test_support::countRewardToTheEnd(run, window, category));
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
        countToTheEnd();
        auto window = popups().shown();
        for (int i = 0; i < doubleTaps; ++i)
            if (window) window->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
        ASSERT_TRUE(run.reachScreen(AppFlowMgr::LOOT_CASINO));
    }

    // The stage drawn into screenshots/<name>.png of the build tree; true when it is no blank picture.
    bool screenshot(const std::string& name) {
        platform::Renderer renderer;
        renderer.renderStage(run.runtime().stage());
        const std::filesystem::path dir = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(renderer.writePng((dir / (name + ".png")).string()));
        auto bitmap = renderer.frameBitmap();
        shots[name] = bitmap;
        std::set<std::uint32_t> colours;
        for (int y = 0; y < bitmap->height(); y += 8)
            for (int x = 0; x < bitmap->width(); x += 8) colours.insert(bitmap->getPixel(x, y));
        return colours.size() >= 16;
    }
    bool differ(const std::string& a, const std::string& b) {
        const auto& x = shots.at(a);
        const auto& y = shots.at(b);
        int changed = 0;
        for (int j = 0; j < std::min(x->height(), y->height()); j += 4)
            for (int i = 0; i < std::min(x->width(), y->width()); i += 4)
                changed += x->getPixel(i, j) != y->getPixel(i, j);
        return changed > 100;
    }
    std::shared_ptr<brast::gui::PopupRewardXP> rewardPopup() {
        return std::dynamic_pointer_cast<brast::gui::PopupRewardXP>(popups().shown());
    }
    static void click(const std::shared_ptr<platform::DisplayObject>& o) {
        ASSERT_NE(o, nullptr);
        o->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
    }
    brast::gui::equip::LootCasino* casino() {
        return dynamic_cast<brast::gui::equip::LootCasino*>(flow().currentScreen().get());
    }
    // The road from the inventory to the main menu, whose badge shows the player's (new) level.
    void backToTheMenuShowsTheLevel() {
        flow().gotoMainMenu(false);
        ASSERT_TRUE(run.reachScreen(AppFlowMgr::MAIN_MENU));
        auto* menu = dynamic_cast<brast::gui::GUIMainMenu*>(flow().currentScreen().get());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->playerLevel()->shownLevel(), player().level());
        EXPECT_GT(player().level(), 1);
    }
    // Launches the wheel on screen and runs it to its end (a free choice answered with the bow).
    void spinToTheEnd() {
        ASSERT_NE(casino(), nullptr);
        casino()->tap();
        ASSERT_TRUE(run.runUntil(
            [&] { return casino()->wheel().phase() != brast::equip::LootWheel::Phase::Cursor; }, 600));
        if (casino()->wheel().phase() == brast::equip::LootWheel::Phase::Choosing) {
            EXPECT_TRUE(casino()->choosePopupShown());
            ASSERT_TRUE(casino()->chooseButton("mcBow_0"));
        }
        ASSERT_TRUE(run.runUntil(
            [&] { return casino()->wheel().phase() == brast::equip::LootWheel::Phase::Done; }, 600));
        run.frames(1);
    }

    std::map<std::string, std::shared_ptr<platform::BitmapData>> shots;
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
    // On through the wheel and the inventory to the menu, whose badge shows the new level.
    spinToTheEnd();
    casino()->tap();
    ASSERT_TRUE(run.reachScreen(AppFlowMgr::INVENTORY));
    backToTheMenuShowsTheLevel();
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
    countToTheEnd();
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
    countToTheEnd();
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
    countToTheEnd();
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

// The whole road of a won map through the summary: the lines counted one after another into the total
// (pictured mid-count), the bonus chooser (pictured), a +100 % item bought on the spot for axes and used,
// the XP handed over, the loot wheel (pictured mid-spin) giving its item to the bag, the inventory, and
// the main menu whose badge shows the new level.
TEST_F(MapEndRewardFlow, AWonMapCountsItsLinesBuysABonusOnTheSpotAndTheWheelFillsTheBag) {
    ASSERT_TRUE(brast::gui::AxesPurchase::earn(500));
    game = start(2);
    ASSERT_NE(game, nullptr);
    game->lvlMg()->endMap(true);
    run.frames(kHeldFrames + 1);
    tap();
    tap(true);
    auto popup = rewardPopup();
    ASSERT_NE(popup, nullptr);
    const auto reward = popup->reward();
    // Each pause between two lines shows the sum of the lines shown so far.
    std::int64_t sum = 0;
    int checked = 0;
    for (int frame = 0; frame < 200 && popup->stage() == brast::gui::PopupRewardXP::Stage::Counting;
         ++frame) {
        run.frames(1);
        const int shown = popup->linesShown();
        std::int64_t expected = 0;
        for (int i = 0; i < shown; ++i) expected += reward->lines()[static_cast<std::size_t>(i)].xp;
        if (popup->shownXp() == expected && shown > checked) checked = shown, sum = expected;
        if (shown == 3 && !shots.count("reward_mid_count")) {
            EXPECT_TRUE(screenshot("reward_mid_count"));
        }
    }
    EXPECT_EQ(checked, 6) << "every line counted after the one before";
    EXPECT_EQ(sum, 1615);
    ASSERT_EQ(popup->stage(), brast::gui::PopupRewardXP::Stage::Choosing);
    EXPECT_TRUE(screenshot("reward_chooser"));
    // None held: the +100 % tile offers one for axes; Yes buys it and the tile shows it held.
    ASSERT_EQ(player().getXpBonusQty(1), 0);
    click(brast::gui::GUITools::child(*popup, "mcChooseBonusXP.mcBonus1"));
    auto offer = brast::gui::APopup::topOpen();
    ASSERT_NE(offer, popup) << "the purchase is asked";
    click(brast::gui::GUITools::child(*offer, "btnYes"));
    EXPECT_EQ(player().getXpBonusQty(1), 1);
    EXPECT_EQ(
        brast::gui::GUITools::txt(brast::gui::GUITools::child(*popup, "mcChooseBonusXP.mcBonus1.mcLeft"))
            ->text(),
        i18n::I18n::replaceFirst(i18n::I18n::tr("_X_LEFT"), "$X", "1"));
    click(brast::gui::GUITools::child(*popup, "mcChooseBonusXP.mcBonus1"));
    ASSERT_TRUE(run.runUntil([&] { return popup->stage() == brast::gui::PopupRewardXP::Stage::Done; }));
    EXPECT_EQ(popup->shownXp(), 3230);
    EXPECT_EQ(player().xpTotal(), 3230);
    EXPECT_EQ(player().getXpBonusQty(1), 0);
    EXPECT_EQ(slotRow().getInt("xpTotal"), 3230);
    EXPECT_FALSE(popup->notices().empty()) << "the level-ups are told";
    EXPECT_TRUE(differ("reward_mid_count", "reward_chooser"));

    flow().setNextLootSeed(21);
    tap();
    ASSERT_TRUE(run.reachScreen(AppFlowMgr::LOOT_CASINO));
    ASSERT_NE(casino(), nullptr);
    EXPECT_EQ(casino()->levelItem(), 2);
    const auto itemsBefore = player().equipment()->equipItems().size();
    casino()->tap();
    ASSERT_TRUE(run.runUntil(
        [&] { return casino()->wheel().phase() != brast::equip::LootWheel::Phase::Cursor; }, 600));
    if (casino()->wheel().phase() == brast::equip::LootWheel::Phase::Choosing) {
        ASSERT_TRUE(casino()->chooseButton("mcBow_0"));
    }
    run.frames(20);
    EXPECT_TRUE(screenshot("loot_wheel"));
    EXPECT_TRUE(differ("reward_chooser", "loot_wheel"));
    ASSERT_TRUE(
        run.runUntil([&] { return casino()->wheel().phase() == brast::equip::LootWheel::Phase::Done; }, 600));
    run.frames(1);
    const auto& given = casino()->given();
    ASSERT_TRUE(given.placed);
    EXPECT_EQ(given.item->itemLvl(), 2);
    EXPECT_EQ(given.item->itemQuality(), casino()->wheel().quality())
        << "the quality shown is the quality given";
    EXPECT_EQ(player().equipment()->equipItems().size(), itemsBefore + 1);
    casino()->tap();
    ASSERT_TRUE(run.reachScreen(AppFlowMgr::INVENTORY));
    backToTheMenuShowsTheLevel();
}

// A lost map: the lost popup (its own class; this map offers its help, so No goes on), then the reward
// popup counted to its end, No back to the menus; the badge shows the level.
TEST_F(MapEndRewardFlow, ALostMapShowsThePopupLostMapThenTheRewardPopup) {
    game = start(2);
    ASSERT_NE(game, nullptr);
    game->lvlMg()->endMap(false);
    ASSERT_NE(std::dynamic_pointer_cast<brast::gui::PopupLostMap>(popups().shown()), nullptr);
    ASSERT_TRUE(popups().popups.back().yesNo) << "the help is offered";
    EXPECT_EQ(brast::gui::GUITools::child(*popups().shown(), "btnNo"), nullptr)
        << "its buttons wait for their held frames";
    run.frames(kHeldFrames + 1);
    tap(false);
    ASSERT_EQ(newestPopup(), "PopupRewardXP lost");
    ASSERT_NE(rewardPopup(), nullptr);
    EXPECT_FALSE(rewardPopup()->reward()->won());
    countToTheEnd();
    tap(false);
    ASSERT_TRUE(run.reachScreen(AppFlowMgr::MAIN_MENU));
    auto* menu = dynamic_cast<brast::gui::GUIMainMenu*>(flow().currentScreen().get());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->playerLevel()->shownLevel(), player().level());
}

// A level-up on the way: its skill points are given and it is told, with the spell it unlocks.
TEST_F(MapEndRewardFlow, ALevelUpOnTheWayGivesItsSkillPointsAndTellsTheUnlock) {
    player().addXp(static_cast<std::int32_t>(brast::rules::MathGdrValues::xpTotalForLeveling(2) - 10), false,
                   true);
    ASSERT_EQ(player().level(), 2);
    const auto points = player().skills()->pointsLeft();
    game = start(2);
    ASSERT_NE(game, nullptr);
    game->lvlMg()->endMap(true);
    run.frames(kHeldFrames + 1);
    tap();
    tap(true);
    auto popup = rewardPopup();
    ASSERT_NE(popup, nullptr);
    countToTheEnd();
    const int gained = player().level() - 2;
    ASSERT_GE(gained, 1);
    EXPECT_EQ(player().skills()->pointsLeft() - points, gained);
    const auto& n = popup->notices();
    ASSERT_FALSE(n.empty());
    EXPECT_NE(n.front().find(std::to_string(player().level())), std::string::npos) << n.front();
    EXPECT_NE(std::find(n.begin(), n.end(), i18n::I18n::tr("_POPUP_UNLOCK_FIREBALL_TITLE")), n.end());
}

// The loot wheel: the same seed draws the same kind and quality; with a full bag the item is kept in the
// bag (saved, without a place) and the screen says so.
TEST_F(MapEndRewardFlow, TheWheelDrawsTheSameForASeedAndAFullBagKeepsTheItem) {
    auto& equipment = *player().equipment();
    platform::Random fill(3);
    for (int k = 0; k < brast::equip::EquipMgr::BAG_CAPACITY; ++k) {
        auto filler = brast::equip::AEquipItem::make(brast::equip::EquipSlot::Feet, 1);
        filler->create(3, 0, fill);
        ASSERT_TRUE(equipment.addItem(filler, true, k + 1 == brast::equip::EquipMgr::BAG_CAPACITY));
    }
    std::string kind;
    int quality = -1;
    for (int round = 0; round < 2; ++round) {
        flow().setNextLootSeed(99);
        flow().gotoLootCasino(4);
        ASSERT_TRUE(run.reachScreen(AppFlowMgr::LOOT_CASINO));
        spinToTheEnd();
        const auto& given = casino()->given();
        ASSERT_NE(given.item, nullptr);
        EXPECT_FALSE(given.placed);
        EXPECT_TRUE(given.waitsForRoom) << "a full bag keeps the won item";
        EXPECT_EQ(given.item->itemLvl(), 4);
        EXPECT_EQ(brast::gui::GUITools::txt(brast::gui::GUITools::child(*casino(), "mcMessage"))->text(),
                  i18n::I18n::tr("_LOOT_KEPT_UNTIL_ROOM"));
        if (round == 0) {
            kind = casino()->wheel().kind();
            quality = casino()->wheel().quality();
        } else {
            EXPECT_EQ(casino()->wheel().kind(), kind);
            EXPECT_EQ(casino()->wheel().quality(), quality);
        }
    }
    EXPECT_EQ(equipment.bagCount(), brast::equip::EquipMgr::BAG_CAPACITY + 2);
}

// The developer's casino test: a slot without a game in progress opens the wheel of a level 2 item,
// waiting for a tap.
TEST_F(MapEndRewardFlow, TheCasinoTestOpensTheWheelAtLevel2WhenASlotIsLoaded) {
    run.start();
    ASSERT_TRUE(run.runStartup());
    brast::game::ADevOptions::CASINO_TEST = true;
    flow().chooseSlot(kSlot);
    ASSERT_TRUE(run.reachScreen(AppFlowMgr::LOOT_CASINO)) << flow().currentScreenName();
    ASSERT_NE(casino(), nullptr);
    EXPECT_EQ(casino()->levelItem(), 2);
    EXPECT_EQ(casino()->wheel().phase(), brast::equip::LootWheel::Phase::Waiting) << "it waits for a tap";
}

// The reward of a match, opened from a record a test gives: the new ladder score's pulse adds the
// ladder's XP, the total is the ladder's XP and the monsters', every bonus is offered and the cap plays
// no part; a score that did not rise gives no ladder XP.
TEST_F(MapEndRewardFlow, AMatchRewardCountsTheLadderAndTheMonstersAndIgnoresTheCap) {
    using brast::rules::MathGdrValues;
    EXPECT_EQ(MathGdrValues::xpForElo(1200, 1200), 0);
    EXPECT_EQ(MathGdrValues::xpForElo(1260, 1200), 0);
    EXPECT_EQ(MathGdrValues::xpForElo(1197, 1250),
              static_cast<std::int64_t>(MathGdrValues::xpForLeveling(25) * 0.2 * 53 / 57))
        << "within one band";
    const std::int64_t across = MathGdrValues::xpForElo(1190, 1260);
    EXPECT_EQ(across,
              static_cast<std::int64_t>(0.2 * (std::trunc(MathGdrValues::xpForLeveling(24) * 7 / 57.0) +
                                               std::trunc(MathGdrValues::xpForLeveling(26) * 6 / 57.0) +
                                               MathGdrValues::xpForLeveling(25))));

    player().addXp(static_cast<std::int32_t>(brast::game::HumanPlayer::xpCap() - 100), false, true);
    ASSERT_LT(player().mapReached, 34);
    const std::int32_t before = player().xpTotal();
    brast::game::MapEndReward::Match record;
    record.oldElo = 1190;
    record.newElo = 1260;
    record.kills = {{"Golem", 10}};
    record.kindInfo = [](const std::string&) { return brast::game::MapEndXp::KindInfo{5, false}; };
    int saves = 0;
    bool closed = false;
    auto popup = brast::gui::PopupRewardXPMulti::openMatch(
        record, player(), [&](std::optional<bool>) { closed = true; },
        [&] {
            ++saves;
            return true;
        });
    const auto reward = popup->reward();
    EXPECT_TRUE(reward->ignoresXpCap());
    EXPECT_EQ(reward->totalXp(), across + 30);
    std::int64_t shownBeforeLadder = -1;
    ASSERT_TRUE(run.runUntil([&] {
        if (popup->linesShown() == 4 && shownBeforeLadder < 0) shownBeforeLadder = popup->shownXp();
        return popup->stage() == brast::gui::PopupRewardXP::Stage::Choosing;
    }));
    EXPECT_EQ(shownBeforeLadder, 0) << "nothing counted before the new score";
    EXPECT_EQ(popup->shownXp(), across + 30);
    for (int c = 0; c < 3; ++c)
        EXPECT_TRUE(popup->chooser()->tileShown(c)) << "every bonus offered in a match";
    ASSERT_TRUE(test_support::countRewardToTheEnd(run, popup));
    EXPECT_EQ(player().xpTotal(), before + across + 30) << "the cap plays no part in a match";
    EXPECT_EQ(saves, 1);
    click(popup);
    EXPECT_TRUE(closed);

    record.newElo = 1100;
    auto lower = brast::game::MapEndReward::forMatch(record, player(), {});
    EXPECT_EQ(lower->totalXp(), 30) << "a score that fell gives the monsters' XP only";
    EXPECT_EQ(lower->lines().front().xp, 0);
}

// The map left while its reward popup counts (the road to the menus, as a closed window takes it): the
// XP is given and saved once, the popup goes with the map, and nothing more comes after.
TEST_F(MapEndRewardFlow, TheMapLeftMidCountGivesAndSavesTheXpOnce) {
    game = start(2);
    ASSERT_NE(game, nullptr);
    game->lvlMg()->endMap(true);
    run.frames(kHeldFrames + 1);
    tap();
    tap(true);
    auto popup = rewardPopup();
    ASSERT_NE(popup, nullptr);
    run.frames(20);
    ASSERT_EQ(popup->stage(), brast::gui::PopupRewardXP::Stage::Counting);
    const auto reward = popup->reward();
    flow().gotoMainMenu(false);
    ASSERT_TRUE(run.reachScreen(AppFlowMgr::MAIN_MENU));
    EXPECT_TRUE(reward->done());
    EXPECT_FALSE(popup->isOpen());
    EXPECT_EQ(player().xpTotal(), 1615);
    EXPECT_EQ(slotRow().getInt("xpTotal"), 1615);
    run.frames(30);
    EXPECT_EQ(player().xpTotal(), 1615);
    EXPECT_EQ(std::count(popups().calls.begin(), popups().calls.end(), std::string("saveSlot")), 1)
        << "saved once";
}

}  // namespace
