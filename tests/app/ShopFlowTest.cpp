// ctest-label: shop
// The shop and the chest items through the real start-up and flow, driven by a scripted pointer: the
// main menu's shop button, purchases of each kind with their confirmation (an XP bonus, skill points, a
// chest item, an equipment offer), what a reload finds and what the other slots see, a purchase
// refused for lack of axes, a purchase whose save fails, the free-axes item through the advert fake,
// and in a map every chest item's effect and the road of an empty item.
#include <gtest/gtest.h>

#include <memory>

#include "app/StartupServerSync.hpp"
#include "brast/equip/AEquipItem.hpp"
#include "brast/equip/EquipMgr.hpp"
#include "brast/game/AGameContent.hpp"
#include "brast/game/AppFlowMgr.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/gui/AChestItem.hpp"
#include "brast/gui/AMCShopItem.hpp"
#include "brast/gui/AMCShopItemEquip.hpp"
#include "brast/gui/AMCShopItemFreeAxes.hpp"
#include "brast/gui/APopup.hpp"
#include "brast/gui/GUIActionBar.hpp"
#include "brast/gui/GUIChest.hpp"
#include "brast/gui/GUIChestItems.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/gui/GUIMainMenu.hpp"
#include "brast/gui/GUIShop.hpp"
#include "brast/gui/GUISpellButton.hpp"
#include "brast/gui/GUIToast.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/PopupBoughtSuccess.hpp"
#include "brast/gui/PopupWait.hpp"
#include "brast/gui/ShopMgr.hpp"
#include "brast/gui/ShopPurchaseInfoAlt.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/lvld/sprites/spells/SpellMegaBomb.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "db/GlobalSQLData.hpp"
#include "db/SqlDatabase.hpp"
#include "i18n/I18n.hpp"
#include "launcher/AdsMgrVideo.hpp"
#include "platform/input/PointerDriver.hpp"
#include "platform/input/PointerInput.hpp"
#include "platform/runtime/Random.hpp"
#include "platform/text/TextField.hpp"
#include "tests/support/FakeVideoAdSdk.hpp"
#include "tests/support/StartupRun.hpp"
#include "tools/ALoadingScreen.hpp"

using brast::game::AppFlowMgr;
using brast::gui::APopup;
using brast::gui::GUITools;
using brast::gui::ShopMgr;

namespace {

class ShopFlow : public ::testing::Test {
  protected:
    void TearDown() override { close(); }

    // The start-up up to slot `slot`'s main menu, with that balance saved.
    void open(int slot, std::optional<std::int64_t> axes = std::nullopt) {
        close();
        run = std::make_unique<test_support::StartupRun>(storage.path());
        ASSERT_TRUE(run->toMainMenu(slot));
        input = std::make_unique<platform::PointerInput>(run->runtime().stagePtr());
        driver = std::make_unique<platform::PointerDriver>(*input, [this] { run->frames(1); });
        // The comparison with the server copy (no server here) ends first, with its notice.
        ASSERT_TRUE(run->runUntil([&] {
            auto* l = run->launcher();
            return l && l->serverSync() && l->serverSync()->checked() &&
                   !brast::gui::PopupWait::getInstance();
        }));
        run->frames(2);
        for (int i = 0; i < 4 && APopup::topOpen(); ++i) tapPopup(APopup::topOpen());
        if (axes) {
            db::GlobalSQLData::gI()->setAxes(*axes);
            ASSERT_TRUE(db::GlobalSQLData::gI()->saveCommon());
        }
    }
    void close() {
        driver.reset();
        input.reset();
        run.reset();
    }
    AppFlowMgr& flow() { return *run->flow(); }
    brast::game::HumanPlayer& player() { return *flow().humanPlayer(); }
    std::int64_t axes() { return db::GlobalSQLData::gI()->axes(); }

    void tap(const std::shared_ptr<platform::DisplayObject>& o) {
        ASSERT_TRUE(o);
        ASSERT_TRUE(o->stage()) << o->name() << " is not on the stage";
        const auto b = o->getBounds(o->stage());
        driver->click(b.x + b.width / 2, b.y + b.height / 2);
        run->frames(1);
    }
    // Taps the Yes or No of the open popup, or its tap line.
    void tapPopup(const std::shared_ptr<APopup>& p, std::optional<bool> yes = std::nullopt) {
        ASSERT_TRUE(p);
        if (yes) {
            tap(GUITools::child(*p, *yes ? "btnYes" : "btnNo"));
        } else {
            auto line = GUITools::child(*p, "mcTapToContinue");
            tap(line ? line : p);
        }
    }
    static std::string text(const std::shared_ptr<APopup>& p) {
        auto tf = p ? GUITools::txt(GUITools::child(*p, "mcText")) : nullptr;
        return tf ? tf->text() : std::string();
    }

    std::shared_ptr<brast::gui::GUIShop> shop() {
        return std::dynamic_pointer_cast<brast::gui::GUIShop>(flow().currentScreen());
    }
    // From the main menu with the pointer.
    void openShop() {
        auto menu = std::dynamic_pointer_cast<brast::gui::GUIMainMenu>(flow().currentScreen());
        ASSERT_TRUE(menu);
        tap(GUITools::child(*menu, "btnShop"));
        ASSERT_TRUE(run->reachScreen(AppFlowMgr::SHOP))
            << flow().currentScreenName()
            << " popup: " << (APopup::topOpen() ? text(APopup::topOpen()) : "none")
            << " wait: " << (brast::gui::PopupWait::getInstance() != nullptr);
        ASSERT_TRUE(shop());
        run->frames(40);  // the lists slide in
    }
    ShopMgr& tabs() { return *shop()->tabs(); }
    // Taps tab `tab`, then item `i` of it, and answers the question.
    void buy(int tab, int i, bool yes = true) {
        tap(tabs().tabButton(tab));
        ASSERT_EQ(tabs().currentTab(), tab);
        run->frames(40);
        auto item = tabs().item(tab, i);
        ASSERT_TRUE(item);
        tap(item->button());
        auto question = APopup::topOpen();
        ASSERT_TRUE(question) << "no confirmation " << tabs().listDragged(tab) << " y "
                              << item->button()->getBounds(item->stage()).y << " list "
                              << tabs().tabItems(tab)->y();
        EXPECT_NE(text(question).find(std::to_string(item->entry()->priceAxes)), std::string::npos)
            << text(question);
        tapPopup(question, yes);
    }
    // Closes the success notice (true when one was open).
    bool closeSuccess() {
        auto success = brast::gui::PopupBoughtSuccess::gI();
        if (!success) return false;
        tapPopup(success);
        return true;
    }

    TempDir storage{"galdrun-shop"};
    std::unique_ptr<test_support::StartupRun> run;
    std::unique_ptr<platform::PointerInput> input;
    std::unique_ptr<platform::PointerDriver> driver;
};

TEST_F(ShopFlow, PointerPurchasesOfEachKindAreSavedWithTheAxesAndSharedByTheSlots) {
    open(0, 3000);
    openShop();
    EXPECT_EQ(shop()->axesShown(), "3000");
    EXPECT_EQ(tabs().currentTab(), 0) << "without a tab the shop opens on the axes tab";

    // An XP bonus +100%: a double tap asks once and buys once.
    tap(tabs().tabButton(3));
    run->frames(5);
    auto xp = tabs().item(3, 1);
    tap(xp->button());
    auto question = APopup::topOpen();
    tap(xp->button());
    EXPECT_EQ(APopup::topOpen(), question) << "a second tap opens no second question";
    tapPopup(question, true);
    ASSERT_TRUE(closeSuccess());
    EXPECT_EQ(axes(), 3000 - 19);
    EXPECT_EQ(player().getXpBonusQty(1), 1);
    EXPECT_EQ(shop()->axesShown(), "2981");

    // Five skill points.
    const auto points = player().skills()->pointsLeft();
    buy(2, 1);
    ASSERT_TRUE(closeSuccess());
    EXPECT_EQ(player().skills()->pointsLeft(), points + 5);
    EXPECT_EQ(axes(), 2981 - 352);

    // Ten bombs, at the foot of the list: dragged up first, and the drag that ends on an item buys nothing.
    tap(tabs().tabButton(4));
    run->frames(40);
    const auto from = tabs().item(4, 4)->button()->getBounds(tabs().stage());
    const platform::Point start{from.x + from.width / 2, from.y + from.height / 2};
    driver->drag(start, {start.x, start.y - 260}, 8, 1);
    run->frames(2);
    EXPECT_FALSE(APopup::topOpen()) << "a drag opens no question";
    EXPECT_LT(tabs().tabItems(4)->y(), 300);
    run->frames(60);
    buy(4, 9);
    ASSERT_TRUE(closeSuccess());
    EXPECT_EQ(player().getCItemQty("Bomb"), 10);
    EXPECT_EQ(axes(), 2629 - 257);
    EXPECT_EQ(tabs().chestItems()->item("Bomb")->shownCount(), 10) << "the chest panel follows the purchase";

    // The equipment tab: its stat panel slides in the first time only.
    auto panel = GUITools::child(tabs(), "mcEquipFixed.btnChangeItems");
    const double rest = panel->y();
    tap(tabs().tabButton(1));
    EXPECT_TRUE(tabs().panelSliding());
    EXPECT_GT(panel->y(), rest);
    ASSERT_TRUE(run->runUntil([&] { return !tabs().panelSliding(); }, 200));
    EXPECT_EQ(panel->y(), rest);
    tap(tabs().tabButton(0));
    tap(tabs().tabButton(1));
    EXPECT_FALSE(tabs().panelSliding());
    // A stat chosen with the pointer: the offers carry it.
    tap(tabs().statButton("rangePct"));
    EXPECT_TRUE(tabs().statSelected("rangePct"));
    EXPECT_EQ(tabs().chosenStats(), (std::vector<std::string>{"dmgPct", "rangePct"}));
    tap(tabs().statButton("dmgPct"));
    EXPECT_EQ(tabs().chosenStats(), std::vector<std::string>{"rangePct"});
    for (int i = 0; i < 18; ++i) {
        auto shown = std::dynamic_pointer_cast<brast::gui::AMCShopItemEquip>(tabs().item(1, i));
        ASSERT_TRUE(shown) << i;
        EXPECT_TRUE(shown->offered()->equipStats().rangePct.isPresent());
        EXPECT_FALSE(shown->offered()->equipStats().dmgPct.isPresent());
    }
    auto first = std::dynamic_pointer_cast<brast::gui::AMCShopItemEquip>(tabs().item(1, 0))->offered();
    tap(tabs().changeItemsButton());
    EXPECT_NE(std::dynamic_pointer_cast<brast::gui::AMCShopItemEquip>(tabs().item(1, 0))->offered(), first);

    // The first equipment offer: into the bag, and a new offer of its kind and quality in its place.
    auto offer = std::dynamic_pointer_cast<brast::gui::AMCShopItemEquip>(tabs().item(1, 0));
    ASSERT_TRUE(offer);
    const auto offered = offer->offered();
    const int price = offer->price();
    const auto bagBefore = player().equipment()->bagCount();
    buy(1, 0);
    ASSERT_TRUE(closeSuccess());
    EXPECT_EQ(player().equipment()->bagCount(), bagBefore + 1);
    EXPECT_EQ(axes(), 2372 - price);
    ASSERT_NE(offer->offered(), offered);
    EXPECT_EQ(offer->offered()->slotKind(), offered->slotKind());
    EXPECT_EQ(offer->offered()->itemQuality(), offered->itemQuality());
    EXPECT_EQ(offer->price(), price);
    const auto boughtId = offered->id;

    // A skill reset: every point, spent or not, is unspent again.
    const auto total = player().skills()->totalPoints();
    buy(2, 4);
    ASSERT_TRUE(closeSuccess());
    EXPECT_EQ(player().skills()->pointsLeft(), total);
    EXPECT_EQ(axes(), 2372 - price - 86);
    const auto left = axes();

    // Everything survives a restart; the other slots see the same axes.
    open(0);
    EXPECT_EQ(axes(), left);
    EXPECT_EQ(player().getXpBonusQty(1), 1);
    EXPECT_EQ(player().skills()->pointsLeft(), total);
    EXPECT_EQ(player().getCItemQty("Bomb"), 10);
    bool found = false;
    for (auto* item : player().equipment()->equipItems()) found = found || item->id == boughtId;
    EXPECT_TRUE(found) << "the bought item is in the saved bag";
    open(2);
    EXPECT_EQ(axes(), left);
    openShop();
    EXPECT_EQ(shop()->axesShown(), std::to_string(left));
    EXPECT_EQ(player().getCItemQty("Bomb"), 0) << "chest items belong to their slot";
    // The skill screen's road opens the shop on its tab.
    flow().gotoShop(std::string("skills"));
    ASSERT_TRUE(run->reachScreen(AppFlowMgr::SHOP));
    EXPECT_EQ(tabs().currentTab(), 2);
    tap(shop()->backButton());
    EXPECT_TRUE(run->reachScreen(AppFlowMgr::MAIN_MENU));
}

TEST_F(ShopFlow, AShortBalanceOrAFailedSaveChangesNothing) {
    open(1, 9);
    openShop();
    // 10 axes asked, 9 held: the missing axe is told and the axes tab shown.
    buy(3, 0);
    auto error = APopup::topOpen();
    ASSERT_TRUE(error);
    EXPECT_NE(text(error).find(
                  i18n::I18n::replaceFirst(i18n::I18n::tr("_SHOP_PURCHASE_NOT_ENOUGH_AXES"), "$X", "1")),
              std::string::npos);
    tapPopup(error);
    EXPECT_EQ(tabs().currentTab(), 0);
    EXPECT_EQ(axes(), 9);
    EXPECT_EQ(player().getXpBonusQty(0), 0);
    EXPECT_FALSE(brast::gui::PopupBoughtSuccess::gI());

    // A balance equal to the price buys and leaves 0.
    db::GlobalSQLData::gI()->setAxes(10);
    buy(3, 0);
    ASSERT_TRUE(closeSuccess());
    EXPECT_EQ(axes(), 0);
    EXPECT_EQ(player().getXpBonusQty(0), 1);

    // A full bag: the bag says so and no axes are taken.
    db::GlobalSQLData::gI()->setAxes(500);
    std::shared_ptr<brast::equip::AEquipItem> filler;
    {
        platform::Random stream(3);
        while (player().equipment()->hasRoom()) {
            filler = brast::equip::AEquipItem::make(brast::equip::EquipSlot::Head);
            filler->create(1, 0, stream);
            ASSERT_TRUE(player().equipment()->addItem(filler, true, false));
            while (APopup::topOpen()) tapPopup(APopup::topOpen());
        }
    }
    const auto full = player().equipment()->bagCount();
    buy(1, 0);
    auto bagFull = APopup::topOpen();
    ASSERT_TRUE(bagFull);
    EXPECT_NE(text(bagFull).find(i18n::I18n::tr("_EQUIP_BAG_FULL")), std::string::npos) << text(bagFull);
    tapPopup(bagFull);
    EXPECT_EQ(axes(), 500);
    EXPECT_EQ(player().equipment()->bagCount(), full);
    EXPECT_FALSE(brast::gui::PopupBoughtSuccess::gI());
    player().equipment()->destroyItem(*filler, false);

    // A file that refuses writes: nothing is taken, nothing given, and the player is told.
    db::GlobalSQLData::gI()->setAxes(500);
    ASSERT_TRUE(db::GlobalSQLData::gI()->saveCommon());
    const auto points = player().skills()->pointsLeft();
    const auto bag = player().equipment()->bagCount();
    db::SqlDatabase::query("PRAGMA query_only = ON");
    struct Case {
        int tab, index;
    };
    for (const Case c : {Case{3, 0}, Case{2, 0}, Case{4, 0}, Case{1, 0}, Case{2, 4}}) {
        SCOPED_TRACE(testing::Message() << "tab " << c.tab << " entry " << c.index);
        buy(c.tab, c.index);
        auto told = APopup::topOpen();
        ASSERT_TRUE(told);
        EXPECT_NE(text(told).find(i18n::I18n::tr("_DB_SAVE_FAILED")), std::string::npos) << text(told);
        EXPECT_FALSE(brast::gui::PopupBoughtSuccess::gI());
        tapPopup(told);
        EXPECT_EQ(axes(), 500);
        EXPECT_EQ(player().getXpBonusQty(0), 1);
        EXPECT_EQ(player().skills()->pointsLeft(), points);
        EXPECT_EQ(player().getCItemQty("Lives"), 0);
        EXPECT_EQ(player().equipment()->bagCount(), bag);
    }
    db::SqlDatabase::query("PRAGMA query_only = OFF");
    open(1);
    EXPECT_EQ(axes(), 500);
    EXPECT_EQ(player().getXpBonusQty(0), 1);
    EXPECT_EQ(player().getCItemQty("Lives"), 0);
}

TEST_F(ShopFlow, FreeAxesComeOnceForASeenAdvertAndTheWaitRunsEitherWay) {
    open(0, 0);
    // A device with rewarded videos: the test's advert stands in for the SDK.
    auto sdk = std::make_shared<test_support::FakeVideoAdSdk>();
    launcher::AdsMgr::resetForTests();
    auto ads = std::make_unique<launcher::AdsMgrVideo>(run->entry(), sdk);
    ads->initVideoAds("a", "b");
    openShop();
    auto item = tabs().freeAxesItem();
    ASSERT_TRUE(item);
    EXPECT_FALSE(item->counting());
    tap(item->button());
    EXPECT_EQ(sdk->shown, 1);
    ASSERT_TRUE(brast::gui::PopupWait::getInstance());
    EXPECT_TRUE(item->requestOpen());
    EXPECT_TRUE(item->counting());
    EXPECT_EQ(item->labelText(), "\n00:00:31");
    item->onClickBuy();
    EXPECT_EQ(sdk->shown, 1) << "a second request while one runs is refused";
    sdk->viewed(30, 30);
    ASSERT_TRUE(run->runUntil([] { return brast::gui::PopupBoughtSuccess::gI() != nullptr; }, 600));
    EXPECT_EQ(axes(), 3);
    EXPECT_EQ(shop()->axesShown(), "3");
    closeSuccess();
    run->frames(100);
    EXPECT_EQ(axes(), 3) << "given once";
    EXPECT_TRUE(item->counting());
    ASSERT_TRUE(run->runUntil([&] { return !item->counting(); }, 1200));
    EXPECT_EQ(item->labelText(),
              i18n::I18n::replaceFirst(i18n::I18n::tr("_SHOP_TAB_FREEAXES_ICON"), "$X", "3"));

    // Back on the wait: no axes, and a reward reported afterwards is dropped; the wait runs on, also
    // across closing and opening the shop.
    tap(item->button());
    ASSERT_EQ(sdk->shown, 2);
    auto wait = brast::gui::PopupWait::getInstance();
    ASSERT_TRUE(wait);
    tap(GUITools::child(*wait, "mcBack.btn"));
    EXPECT_FALSE(item->requestOpen());
    sdk->viewed(30, 30);
    run->frames(500);
    EXPECT_EQ(axes(), 3);
    EXPECT_FALSE(brast::gui::PopupBoughtSuccess::gI());
    tap(shop()->backButton());
    ASSERT_TRUE(run->reachScreen(AppFlowMgr::MAIN_MENU));
    openShop();
    auto again = tabs().freeAxesItem();
    EXPECT_TRUE(again->counting()) << "the wait outlives the screen";
    EXPECT_GT(again->msLeft(), 0);
    EXPECT_LT(again->msLeft(), 31000 - 10000);

    // A video not watched to its end gives nothing.
    ASSERT_TRUE(run->runUntil([&] { return !again->counting(); }, 1200));
    tap(again->button());
    sdk->viewed(5, 30);
    ASSERT_TRUE(run->runUntil([] { return !brast::gui::PopupWait::getInstance(); }, 1000));
    EXPECT_EQ(axes(), 3);
    EXPECT_TRUE(again->counting());
    flow().gotoMainMenu(false);
    run->frames(2);
    ads.reset();
}

TEST_F(ShopFlow, InAMapEachChestItemActsOnTheMapAndAnEmptyOneIsBoughtOnTheSpot) {
    open(0, 100);
    static_cast<db::SlotPlayer&>(player()).level = 12;  // every spell open
    ASSERT_TRUE(flow().saveSlot());
    open(0);
    auto& me = player();
    ASSERT_EQ(me.level(), 12);
    for (const auto& kind : {"Lives", "Gold", "Path", "ResetSpells"}) me.addCItem(kind, 1);
    me.addCItem("Bomb", 2);
    ASSERT_TRUE(db::GlobalSQLData::gI()->saveConsumables());
    ASSERT_TRUE(brast::game::MapsCatalog::startMap("Map_19"));
    ASSERT_TRUE(run->runUntil([] {
        auto* game = brast::game::AGameContent::getCurrent();
        return game && game->gameReady() && !tools::ALoadingScreen::gI();
    }));
    auto* game = brast::game::AGameContent::getCurrent();
    auto* bar = brast::gui::GUIActionBar::current();
    ASSERT_TRUE(bar && bar->chest());
    tap(bar->chest()->button());
    ASSERT_TRUE(bar->chest()->isOpened());
    auto panel = bar->chest()->panel();
    auto itemOf = [&](const std::string& kind) { return panel->item(kind); };
    auto use = [&](const std::string& kind) { tap(GUITools::child(*itemOf(kind), "mcInner.mcButton")); };
    auto toast = [&] { return brast::gui::GUIIngame::gI()->toast()->text(); };
    auto tr = [](const char* key) { return i18n::I18n::tr(key); };
    EXPECT_EQ(itemOf("Bomb")->shownCount(), 2);

    // Lives and gold, between waves.
    const int lives = game->lvlMg()->livesLeft();
    use("Lives");
    EXPECT_EQ(game->lvlMg()->livesLeft(), lives + 3);
    EXPECT_EQ(bar->livesText(), std::to_string(lives + 3)) << "the status bar shows the new lives";
    EXPECT_EQ(me.getCItemQty("Lives"), 0);
    EXPECT_TRUE(itemOf("Lives")->isEmptyLook());
    const int gold = me.wood();
    use("Gold");
    EXPECT_EQ(me.wood(), gold + 400);
    EXPECT_EQ(bar->goldText(), std::to_string(gold + 400));
    // The path preview, between waves only.
    const auto paths = me.getCItemQty("Path");
    if (bar->isPathShown()) {
        use("Path");
        EXPECT_EQ(toast(), tr("_CHESTITEMS_PATH_ALREADY_DONE"));
        EXPECT_EQ(me.getCItemQty("Path"), paths);
    } else {
        use("Path");
        EXPECT_TRUE(bar->isPathShown());
        EXPECT_EQ(me.getCItemQty("Path"), paths - 1);
        use("Path");
        EXPECT_EQ(toast(), tr("_CHESTITEMS_PATH_ALREADY_DONE"));
        EXPECT_EQ(me.getCItemQty("Path"), paths - 1);
    }
    // Spells and the bomb need a wave.
    use("ResetSpells");
    EXPECT_EQ(toast(), tr("_CHESTITEMS_RESETSPELLS_ONLY_INWAVE"));
    use("Bomb");
    EXPECT_EQ(toast(), tr("_CHESTITEMS_BOMB_ONLY_WITHMONSTERS"));
    EXPECT_EQ(me.getCItemQty("ResetSpells"), 1);
    EXPECT_EQ(me.getCItemQty("Bomb"), 2);
    game->lvlMg()->launchNextWave();
    ASSERT_TRUE(
        run->runUntil([] { return !brast::lvld::sprites::monsters::AMonster::livingMonsters().empty(); }));
    use("ResetSpells");
    EXPECT_EQ(toast(), tr("_CHESTITEMS_RESETSPELLS_ALREADY_DONE"));
    bar->setCooldownsLeft(200, 90, 0);
    use("ResetSpells");
    EXPECT_EQ(bar->cooldownsText(), "0$0$0");
    EXPECT_EQ(me.getCItemQty("ResetSpells"), 0);
    use("Bomb");
    EXPECT_NE(brast::lvld::sprites::spells::SpellMegaBomb::gI(), nullptr);
    EXPECT_EQ(me.getCItemQty("Bomb"), 1);
    use("Bomb");
    EXPECT_EQ(toast(), tr("_CHESTITEMS_BOMB_ONLY_ONEATATIME"));
    EXPECT_EQ(me.getCItemQty("Bomb"), 1);

    // An empty item: the map pauses, one unit is offered for axes, then "use now?".
    ASSERT_FALSE(game->lvlD()->paused());
    use("Lives");
    EXPECT_TRUE(game->lvlD()->paused());
    auto offer = APopup::topOpen();
    ASSERT_TRUE(offer);
    EXPECT_NE(text(offer).find("86"), std::string::npos) << text(offer);  // 100 - 14 left
    tapPopup(offer, true);
    EXPECT_EQ(axes(), 86);
    EXPECT_EQ(me.getCItemQty("Lives"), 1);
    EXPECT_FALSE(itemOf("Lives")->isEmptyLook()) << "the update event refreshed the item";
    auto useNow = APopup::topOpen();
    ASSERT_TRUE(useNow);
    EXPECT_NE(text(useNow).find(tr("_USE_NOW_QUESTION")), std::string::npos);
    EXPECT_TRUE(game->lvlD()->paused());
    const int before = game->lvlMg()->livesLeft();
    tapPopup(useNow, false);
    EXPECT_FALSE(game->lvlD()->paused());
    EXPECT_EQ(game->lvlMg()->livesLeft(), before);
    EXPECT_EQ(me.getCItemQty("Lives"), 1);
    // Used, then bought again and used at once.
    use("Lives");
    EXPECT_EQ(me.getCItemQty("Lives"), 0);
    use("Lives");
    tapPopup(APopup::topOpen(), true);
    tapPopup(APopup::topOpen(), true);
    EXPECT_FALSE(game->lvlD()->paused());
    EXPECT_EQ(game->lvlMg()->livesLeft(), before + 6);
    EXPECT_EQ(me.getCItemQty("Lives"), 0);
    EXPECT_EQ(axes(), 72);
    // Declined: nothing bought, the map resumes.
    use("Gold");
    EXPECT_TRUE(game->lvlD()->paused());
    tapPopup(APopup::topOpen(), false);
    EXPECT_FALSE(game->lvlD()->paused());
    EXPECT_EQ(axes(), 72);
    EXPECT_EQ(me.getCItemQty("Gold"), 0);
    // Too few axes: told, nothing bought, the map resumes once the notice is closed.
    db::GlobalSQLData::gI()->setAxes(5);
    use("ResetSpells");
    tapPopup(APopup::topOpen());
    EXPECT_FALSE(game->lvlD()->paused());
    EXPECT_EQ(axes(), 5);
    EXPECT_EQ(me.getCItemQty("ResetSpells"), 0);
    // What was bought and spent is stored.
    tap(bar->chest()->button());
    EXPECT_FALSE(bar->chest()->isOpened());
    flow().gotoMainMenu(false);
    ASSERT_TRUE(run->reachScreen(AppFlowMgr::MAIN_MENU));
    open(0);
    EXPECT_EQ(axes(), 72);
    EXPECT_EQ(player().getCItemQty("Lives"), 0);
    EXPECT_EQ(player().getCItemQty("Bomb"), 1);
}

}  // namespace
