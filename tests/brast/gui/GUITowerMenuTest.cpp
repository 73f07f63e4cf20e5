// ctest-label: hud
// The tower menu on the switchback map played headless, with the slot's human player and the English
// texts: taps on towers and walls built by code open it, its buttons upgrade, sell, move and place a mini
// ballista as the player sees them priced, and its stats blocks show the figures of each level.
#include "tests/support/MapRunner.hpp"

#include <gtest/gtest.h>

#include "brast/game/GameLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/gui/GUICurrentTower.hpp"
#include "brast/gui/GUIMonsterStats.hpp"
#include "brast/gui/GUISellBtn.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/GUITowerMenu.hpp"
#include "brast/gui/GUITowerStats.hpp"
#include "brast/gui/GUIUpgradeBtn.hpp"
#include "brast/gui/GUIUpgradeStats.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/sprites/ballista/ABaseShooter.hpp"
#include "brast/lvld/sprites/monsters/AMonsterBossFreezer.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"
#include "brast/rules/MonsterKindTable.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "brast/rules/TowerPrice.hpp"
#include "i18n/I18n.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/input/PointerDriver.hpp"
#include "platform/input/PointerInput.hpp"
#include "tests/support/DbTestSupport.hpp"
#include "tests/support/StaticStateReset.hpp"

#include <cmath>
#include <filesystem>

namespace {

using brast::gui::GUITowerMenu;
using brast::gui::GUITowerMenuBtn;
using brast::gui::GUIUpgradeBtn;
using brast::gui::GUIUpgradeStats;
using brast::lvld::sprites::ABuilding;
using brast::lvld::sprites::towers::ATower;
using brast::rules::SpritesData;
using map_runner::MapRunner;

// Fixture that plays a whole map without a window. The tests build by code through the runner,
// then act as a player would, by taps that go through the pointer input to the stage. The runner,
// the menu and its prices share static state, which is why set-up and tear-down follow a strict
// order.
class TowerMenu : public ::testing::Test {
  protected:
    void SetUp() override {
        // The factory is static and has to be in place before the runner starts its game. One test
        // relies on a human player, whose gold changes refresh the open menu.
        brast::game::PlayersMgr::makePlayer = [] {
            return std::make_shared<brast::game::HumanPlayer>("", -1);
        };
        runner = std::make_unique<MapRunner>(map_runner::Options::map(22));
        runner->start();
        i18n::I18n::resetForTests();
        // The texts load through this fetcher, which answers at once from the assets folder, so it
        // must be set after the reset and before loadFile. Without the texts the title checks
        // would have nothing to compare with.
        i18n::I18n::setFetcher([](const std::string& url, auto done) {
            done(dbtest::readText(std::filesystem::path(GALDRUN_SOURCE_DIR) / "assets" / url), "");
        });
        i18n::I18n::loadFile("i18n/lang.en.xml");
        runner->frames(2);
        ASSERT_TRUE(i18n::I18n::instance().isLoaded());
        input = std::make_unique<platform::PointerInput>(runner->stage);
        // Each frame the driver lets pass runs one frame of the game, so a tap and the game's
        // answer to it advance together.
        driver = std::make_unique<platform::PointerDriver>(*input, [this] { runner->frame(); });
        menu = &GUITowerMenu::gI();
        setGold(5000);
    }
    // The menu goes first, while the stage it was shown on still exists. The driver holds a
    // reference to the input, so it is released before the input, and the runner that owns the
    // game goes last. The static factory is cleared so that the next test starts without it.
    void TearDown() override {
        GUITowerMenu::destroyAll();
        driver.reset();
        input.reset();
        runner.reset();
        brast::game::PlayersMgr::makePlayer = nullptr;
    }

    brast::lvld::APlayer& player() const { return *runner->player(); }
    int gold() const { return player().wood(); }
    // changeResources takes a difference, not a total: going from 40 to 80 passes 40, and from 80
    // to 74 passes -6. The game's wood is what these tests call gold.
    void setGold(int g) { player().changeResources(g - gold(), 0, false, ""); }

    // Builds without the bar, so the menu's prices are refreshed by hand to count the new
    // building. A failed build is reported here but still returned as null, because a helper that
    // returns a value cannot use ASSERT.
    std::shared_ptr<ABuilding> tower(const char* kind, int column, int row) {
        auto b = runner->tower(kind, column, row);
        EXPECT_TRUE(b) << kind << " at " << column << "," << row;
        GUITowerMenu::refreshAllPrices();
        return b;
    }
    std::shared_ptr<ABuilding> wall(int column, int row) {
        auto b = runner->build("Wall1", "com.quorl.brast.parseid.Wall_wall1", column, row);
        EXPECT_TRUE(b) << "wall at " << column << "," << row;
        GUITowerMenu::refreshAllPrices();
        return b;
    }
    // The building standing on a cell, or none.
    std::shared_ptr<ABuilding> buildingAt(int column, int row) const {
        // A cell outside the map, an empty cell and a placeable that is not a building all give
        // null. Otherwise the result shares ownership with the game's own pointer, so tests can
        // compare it with a building they kept and see whether the same object still stands there.
        auto* cell = runner->game->civMap()->cellAt(column, row);
        auto* b = cell && cell->hasPlaceable() ? dynamic_cast<ABuilding*>(cell->getPlaceable()) : nullptr;
        return b ? std::static_pointer_cast<ABuilding>(b->shared_from_this()) : nullptr;
    }

    // The extra frame after the click lets the game react before the test looks at the result.
    void tapAt(const platform::Point& p) {
        driver->click(p.x, p.y);
        driver->frames(1);
    }
    void tapOn(const ABuilding& b) {
        // The centre is given in the coordinates of the content's parent, so that parent converts
        // it to stage coordinates. A failed ASSERT leaves only this helper; the calling test goes
        // on.
        const auto& content = b.content();
        ASSERT_TRUE(content && content->parent());
        tapAt(content->parent()->localToGlobal({b.centerX(), b.centerY()}));
    }
    void tapOn(GUITowerMenuBtn& button) {
        auto face = button.face();
        ASSERT_TRUE(face && face->stage()) << "the button is not on the stage";
        // Bounds are asked for in stage coordinates, the ones the driver clicks in. For a face at
        // x 100 that is 40 wide, the tap lands at x 120.
        const auto r = face->getBounds(runner->stage.get());
        tapAt({r.x + r.width / 2, r.y + r.height / 2});
    }
    // The width of a circle on the ground layer (0 when it is not shown there).
    double circleWidth(const std::shared_ptr<platform::DisplayObject>& c) const {
        // A circle that is missing, or that hangs on another parent, counts as width 0. The tests
        // can therefore use one number for both its size and its absence.
        return c && c->parent() == runner->game->groundContainer().get() ? c->width() : 0;
    }

    // Declared first, so it is constructed before the runner, input and driver and destroyed after
    // them.
    test_support::StaticStateReset clean;
    std::unique_ptr<MapRunner> runner;
    std::unique_ptr<platform::PointerInput> input;
    std::unique_ptr<platform::PointerDriver> driver;
    // Points at the menu's single instance and does not own it. It is taken again for each test,
    // since TearDown destroys that instance.
    GUITowerMenu* menu = nullptr;
};

TEST_F(TowerMenu, ATapOnATowerOpensItsMenuAndALaterTapElsewhereClosesIt) {
    auto footman = tower("Footman", 8, 9);
    tapOn(*footman);
    ASSERT_TRUE(menu->isShown()) << "the tap that opened the menu does not close it";
    EXPECT_EQ(menu->building(), footman);
    EXPECT_EQ(menu->shownButtons(), std::vector<int>{0});
    EXPECT_EQ(menu->textKey(), "FOOTMAN1_0");
    EXPECT_EQ(menu->panelText("mcTitle"), "Footman");
    EXPECT_FALSE(menu->panelText("mcText").empty());
    EXPECT_EQ(menu->getUpgradeButton(0)->plateText(), "75");
    EXPECT_EQ(menu->getUpgradeButton(0)->iconFrame(), 2);
    EXPECT_EQ(menu->getUpgradeButton(0)->textKey(), "FOOTMAN1_1");
    EXPECT_EQ(menu->sellButton()->plateText(), "50");
    auto& live = static_cast<ATower&>(*footman);
    // The circle's width is a diameter, hence twice the range; the tolerance of 2 leaves room for
    // rounding in the drawn shape.
    EXPECT_NEAR(circleWidth(menu->rangeCircle()), 2.0 * live.getRange(), 2.0);
    EXPECT_EQ(runner->game->groundContainer()->getChildIndex(menu->rangeCircle()), 0)
        << "below the ground's art";
    EXPECT_EQ(circleWidth(menu->previewCircle()), 0);

    tapOn(*tower("Archer", 12, 12));  // another tower: the menu moves to it
    ASSERT_TRUE(menu->isShown());
    EXPECT_EQ(menu->textKey(), "ARCHER1_0");

    // Map point 0,0 turned into stage coordinates. Other tests use the same spot when they need a
    // tap that only closes the menu.
    const auto empty = runner->game->civMap()->localToGlobal({0, 0});  // the rocky corner of the map
    tapAt(empty);
    EXPECT_FALSE(menu->isShown());
    EXPECT_EQ(circleWidth(menu->rangeCircle()), 0);
}

TEST_F(TowerMenu, UpgradingToLevel3OfBranchBTakesTwoTapsPerStepAndPaysTheListedPrice) {
    struct Step {
        int place;
        const char* cls;
        int level;
        const char* title;
        int price;
    };
    // From level 1 the choice of branch lies on places 1 and 2, so branch b is place 2; a step
    // without a branch is on place 0. TowerMage3b covers both level 2 and level 3, which is why
    // class and level are checked separately.
    const Step steps[] = {{0, "TowerMage1", 1, "Adept Mage", 75},
                          {2, "TowerMage3b", 2, "Fire Mage", 175},
                          {0, "TowerMage3b", 3, "Fire Lord", 225}};
    tower("Mage", 8, 6);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.title);
        // Looked up anew at each step, because an upgrade can leave a different object on the cell
        // than the one held before.
        auto before = buildingAt(8, 6);
        ASSERT_TRUE(before);
        tapOn(*before);
        ASSERT_TRUE(menu->isShown());
        auto* button = menu->buttonAt(s.place);
        ASSERT_TRUE(button && button->visible());
        EXPECT_EQ(button->plateText(), std::to_string(s.price));
        const int goldBefore = gold();
        tapOn(*button);
        EXPECT_TRUE(menu->isShown()) << "the first tap only chooses";
        EXPECT_EQ(menu->panelText("mcTitle"), s.title);
        EXPECT_TRUE(button->selected());
        // Both the object on the cell and the gold must be untouched here, so an upgrade that acts
        // on the first tap is caught before the second one.
        EXPECT_EQ(buildingAt(8, 6), before);
        EXPECT_EQ(gold(), goldBefore);
        tapOn(*button);
        auto after = buildingAt(8, 6);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->className(), SpritesData::className(s.cls));
        EXPECT_EQ(after->level, s.level);
        EXPECT_EQ(gold(), goldBefore - s.price);
        EXPECT_FALSE(menu->isShown()) << "the tap that acts closes the menu";
    }
    tapOn(*buildingAt(8, 6));
    EXPECT_TRUE(menu->shownButtons().empty()) << "the last level offers no upgrade";
    EXPECT_TRUE(menu->sellButton()->visible());
}

TEST_F(TowerMenu, SellingRefundsHalfOfWhatWasPaidAndFreesTheCell) {
    struct Case {
        int upgrades;
        int refund;  // round(0.5 x (100 + 75))
    };
    // The second round builds on the same cell, so it also depends on the first sale having freed
    // it. With the first Archer gone the base price is 100 again.
    for (const Case c : {Case{0, 50}, Case{1, 88}}) {
        SCOPED_TRACE(c.upgrades);
        auto archer = tower("Archer", 8, 12);
        for (int k = 0; k < c.upgrades; ++k) archer = runner->upgrade(*archer);
        // The upgrade above bypasses the helper that refreshes prices, so the sell plate is
        // brought up to date here.
        GUITowerMenu::refreshAllPrices();
        const auto paid = GUITowerMenu::getTotalPaid(archer->className(), archer->level);
        // Adding 0.5 and cutting down rounds halves up: one upgrade gives 175 x 0.5 = 87.5, then
        // 88.
        EXPECT_EQ(static_cast<int>(std::floor(paid.wood() * 0.5 + 0.5)), c.refund);
        tapOn(*archer);
        ASSERT_TRUE(menu->isShown());
        EXPECT_EQ(menu->sellButton()->plateText(), std::to_string(c.refund));
        const int goldBefore = gold();
        tapOn(*menu->sellButton());
        EXPECT_EQ(menu->panelText("mcTitle"), "Sell") << "the sale has a title: a first tap only chooses";
        EXPECT_EQ(buildingAt(8, 12), archer);
        tapOn(*menu->sellButton());
        EXPECT_EQ(gold(), goldBefore + c.refund);
        EXPECT_EQ(buildingAt(8, 12), nullptr);
        // The test's own pointer keeps the sold tower alive long enough to read why it was
        // destroyed.
        EXPECT_EQ(archer->destroyReason, brast::lvld::sprites::DestroyReason::Sold);
        EXPECT_FALSE(menu->isShown());
    }
}

TEST_F(TowerMenu, PricesRiseByATenthOfTheBaseForEachCountedBuilding) {
    for (int n = 0; n <= 3; ++n) {
        // The first round prices an empty map. Later rounds add one Archer each, at columns 4, 6
        // and 8, so the level 0 price runs 100, 110, 120, 130.
        if (n > 0) tower("Archer", 2 + 2 * n, 12);
        EXPECT_EQ(GUITowerMenu::priceFor("TowerArcher1", 0).cost().wood(), 100 + 10 * n) << n << " Archers";
        // Buildings are counted per class and level: Archers at level 0 leave the price of level 1
        // alone.
        EXPECT_EQ(GUITowerMenu::priceFor("TowerArcher1", 1).cost().wood(), 75) << "none stands at level 1";
    }
    // A Mage to level 2a while one other 2a Mage stands: 175 + 17.5, cut.
    for (int column : {4, 6}) {
        auto mage = tower("Mage", column, 6);
        mage = runner->upgrade(*mage);
        // The second argument picks the branch, 0 for a, as the class name checked below confirms.
        mage = runner->upgrade(*mage, 0);
        ASSERT_TRUE(mage);
        EXPECT_EQ(mage->className(), SpritesData::className("TowerMage3a"));
    }
    // This Mage stops at level 1, so it is offered both branches and is not itself one of the 2a
    // Mages that raise the price.
    auto third = runner->upgrade(*tower("Mage", 8, 6));
    tapOn(*third);
    ASSERT_TRUE(menu->isShown());
    EXPECT_EQ(menu->buttonAt(1)->textKey(), "MAGE3A_2");
    EXPECT_EQ(menu->buttonAt(1)->plateText(), "210") << "two 2a Mages stand: 175 + 2 x 17.5";
    EXPECT_EQ(menu->buttonAt(2)->plateText(), "175") << "no 2b Mage stands";
    // The previous cost is the price with one building fewer standing: 175 + 17.5 = 192.5, cut to
    // 192.
    EXPECT_EQ(GUITowerMenu::priceFor("TowerMage3a", 2).previousCost().wood(), 192);
}

TEST_F(TowerMenu, AChoiceTheGoldCannotPayIsGreyChangesNothingAndTurnsColouredWhenGoldComes) {
    auto footman = tower("Footman", 8, 9);
    // The upgrade costs 75, so 40 is too little; 80 and 74 further down test both sides of that
    // price.
    setGold(40);
    tapOn(*footman);
    auto* button = menu->getUpgradeButton(0);
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->showsAffordable());
    tapOn(*button);
    // The second tap is the one that would buy, so only after it do the unchanged tower and gold
    // prove anything.
    tapOn(*button);
    EXPECT_EQ(buildingAt(8, 9), footman);
    EXPECT_EQ(gold(), 40);
    // Opens the menu on the tower again before the gold changes. The button fetched earlier is
    // read once more, so the test relies on the menu keeping the same button object from one
    // opening to the next.
    tapOn(*footman);
    setGold(80);  // the human player's gold change refreshes the menu
    EXPECT_TRUE(button->showsAffordable());
    setGold(74);
    EXPECT_FALSE(button->showsAffordable());
}

TEST_F(TowerMenu, TheMoveButtonIsOfferedWhileMovesAreLeft) {
    struct Case {
        int moves;
        std::vector<int> shown;
    };
    auto footman = tower("Footman", 8, 9);
    auto& live = static_cast<ATower&>(*footman);
    for (const auto& c : {Case{0, {0}}, Case{2, {0, 1}}}) {
        SCOPED_TRACE(c.moves);
        // Set before the tap, since the menu decides what to offer when it opens. With no moves
        // only the upgrade on place 0 is shown; with 2 the move button joins it on place 1.
        ATower::battleState().reallocationLeft = c.moves;
        tapOn(*footman);
        ASSERT_TRUE(menu->isShown());
        EXPECT_EQ(menu->shownButtons(), c.shown);
        if (c.moves == 0) {
            // Closes the menu so that the next round opens it afresh with the new number of moves.
            tapAt(runner->game->civMap()->localToGlobal({0, 0}));
            continue;
        }
        auto* move = menu->buttonAt(1);
        EXPECT_TRUE(move->isReallocate);
        EXPECT_EQ(move->iconFrame(), GUIUpgradeBtn::REALLOCATE_FRAME);
        // For a move the plate shows how many are left rather than a price in gold.
        EXPECT_EQ(move->plateText(), "2");
        EXPECT_TRUE(move->showsAffordable());
        tapOn(*move);
        EXPECT_EQ(menu->panelText("mcTitle"), "Move");
        EXPECT_FALSE(live.isReallocating());
        tapOn(*move);
        EXPECT_TRUE(live.isReallocating());
        // Ends the move without choosing a cell, so the tower does not stay in that mode when the
        // test finishes.
        live.endReallocate();
    }
}

TEST_F(TowerMenu, AWallTakesAMiniBallistaWithTheSkillAndOnlyOne) {
    auto w = wall(8, 9);
    tapOn(*w);
    ASSERT_TRUE(menu->isShown());
    EXPECT_EQ(menu->shownButtons(), std::vector<int>{0}) << "without the skill";
    tapAt(runner->game->civMap()->localToGlobal({0, 0}));

    // The rank is written straight into the slot's skill data, while the menu is closed; the next
    // tap on the wall then opens it with the extra button.
    player().skills()->slotData().ranks["miniBaliste"] = 2;
    tapOn(*w);
    ASSERT_EQ(menu->shownButtons(), (std::vector<int>{0, 1}));
    auto* mini = menu->buttonAt(1);
    EXPECT_TRUE(mini->isMiniBallista);
    EXPECT_EQ(mini->iconFrame(), GUIUpgradeBtn::MINI_BALLISTA_FRAME);
    EXPECT_EQ(mini->plateText(), std::to_string(GUITowerMenu::miniBallistaeLeft()));
    const int goldBefore = gold();
    tapOn(*mini);
    tapOn(*mini);
    EXPECT_TRUE(brast::lvld::sprites::ballista::ABaseShooter::miniAt(8, 9));
    EXPECT_EQ(gold(), goldBefore) << "free";
    // The acting tap closed the menu, so the wall is tapped again to see what it offers now that
    // it carries a mini ballista.
    tapOn(*w);
    EXPECT_EQ(menu->shownButtons(), std::vector<int>{0}) << "a wall carries one";

    // A level-1 wall on a free cell: its two branches on places 1 and 2, the mini ballista on place 0.
    auto second = runner->upgrade(*wall(10, 9));
    tapOn(*second);
    // The list is in order of offering, not of place: upgrades first, then the extra button on a
    // place they left free. With a single upgrade on place 0 the extra goes to place 1; with
    // branches on 1 and 2 it goes to place 0.
    ASSERT_EQ(menu->shownButtons(), (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(menu->buttonAt(0)->isMiniBallista);
    EXPECT_EQ(menu->buttonAt(1)->iconFrame(), 21);  // wall 2a
    EXPECT_EQ(menu->buttonAt(2)->iconFrame(), 23);  // wall 2b
}

// A tutorial that keeps the b branches locked and runs a guided step.
struct GuidedTutorial : brast::game::TutorialLink {
    // Locks a class by its last two characters: TowerMage3b is refused and TowerMage3a allowed,
    // whatever the level. The name must have at least two characters, because the start position
    // is the size minus 2 in unsigned arithmetic.
    bool isUpgradeAllowed(const std::string& cls, int) const override {
        return cls.compare(cls.size() - 2, 2, "3b") != 0;
    }
    bool stepRunning() const override { return true; }
    // Counts the calls, so a test can tell one finished step from none or several.
    void tutorialNext() override { ++steps; }
    int steps = 0;
};

TEST_F(TowerMenu, ATutorialLockedChoiceShowsWhyAndDoesNothingAndAGuidedStepKeepsTheMenuOpen) {
    auto guide = std::make_shared<GuidedTutorial>();
    brast::game::GameLinks::get().tutorial = guide;
    auto mage = runner->upgrade(*tower("Mage", 8, 6));
    tapOn(*mage);
    ASSERT_EQ(menu->shownButtons(), (std::vector<int>{1, 2}));
    auto* locked = menu->buttonAt(2);
    EXPECT_TRUE(locked->locked);
    EXPECT_FALSE(menu->buttonAt(1)->locked);
    auto lock = brast::gui::GUITools::child(*locked, "mcLock");
    ASSERT_TRUE(lock && lock->visible());
    EXPECT_FALSE(locked->face()->visible());
    // A locked button hides its face, which is what tapOn aims at, so the taps go to the middle of
    // the lock instead.
    const auto r = lock->getBounds(runner->stage.get());
    const int goldBefore = gold();
    // Two taps, as for a purchase: the first may choose the button and show the reason, the second
    // must not build.
    for (int k = 0; k < 2; ++k) tapAt({r.x + r.width / 2, r.y + r.height / 2});
    EXPECT_TRUE(locked->selected());
    EXPECT_TRUE(brast::gui::GUITools::child(*menu->infoPanel(), "mcLocked")->visible());
    EXPECT_EQ(menu->panelText("mcLocked"), "Locked");
    EXPECT_EQ(buildingAt(8, 6), mage);
    EXPECT_EQ(gold(), goldBefore);
    tapOn(*menu->buttonAt(1));
    tapOn(*menu->buttonAt(1));
    EXPECT_EQ(buildingAt(8, 6)->className(), SpritesData::className("TowerMage3a"));
    // The count covers the whole test, so it also shows that the taps on the locked button did not
    // advance the tutorial.
    EXPECT_EQ(guide->steps, 1) << "the guided step is told";
    EXPECT_TRUE(menu->isShown()) << "no stage tap closes the menu while a guided step runs";
}

TEST_F(TowerMenu, AFrozenTowersMenuCloses) {
    auto open = tower("Footman", 8, 9);
    auto other = tower("Archer", 8, 12);
    tapOn(*open);
    ASSERT_TRUE(menu->isShown());
    // The hook must be installed before it can be called below. The test calls it directly with
    // each tower, so no boss has to be brought onto the map.
    ASSERT_TRUE(brast::lvld::sprites::monsters::AMonsterBossFreezer::closeMenuOn);
    static_cast<ATower&>(*other).launchFrozenTroll();
    brast::lvld::sprites::monsters::AMonsterBossFreezer::closeMenuOn(*other);
    EXPECT_TRUE(menu->isShown()) << "another tower froze";
    static_cast<ATower&>(*open).launchFrozenTroll();
    brast::lvld::sprites::monsters::AMonsterBossFreezer::closeMenuOn(*open);
    EXPECT_FALSE(menu->isShown());
}

TEST_F(TowerMenu, ButtonsNearTheTopCornersTakeTheSparePlaces) {
    struct Case {
        int column;
        // Entry p is the index into the menu's positions where the button of place p must stand.
        // At column 1 place 0 moves to position 6 and place 1 to 4, while place 2 keeps 2; at
        // column 18 place 1 keeps its own and the other two move.
        int positions[3];  // of places 0, 1, 2
        bool panelOnTheRight;
    };
    // One move left puts a button on place 0 as well, so all three places are filled for a level 1
    // tower with two branches.
    ATower::battleState().reallocationLeft = 1;
    for (const auto& c : {Case{1, {6, 4, 2}, true}, Case{18, {5, 1, 3}, false}}) {
        SCOPED_TRACE(c.column);
        auto t = runner->upgrade(*tower("Footman", c.column, 1));
        ASSERT_TRUE(t);
        tapOn(*t);
        ASSERT_TRUE(menu->isShown());
        ASSERT_EQ(menu->shownButtons(), (std::vector<int>{1, 2, 0}));
        for (int p = 0; p < 3; ++p) {
            const auto& want = menu->positions()[static_cast<std::size_t>(c.positions[p])];
            EXPECT_EQ(menu->buttonAt(p)->x(), want.x) << "place " << p;
            EXPECT_EQ(menu->buttonAt(p)->y(), want.y) << "place " << p;
        }
        EXPECT_TRUE(menu->buttonAt(0)->isReallocate);
        // The panel opens towards the middle of the map: a positive x at the left edge, not at the
        // right one.
        EXPECT_EQ(menu->infoPanel()->x() > 0, c.panelOnTheRight);
        EXPECT_GE(menu->infoPanel()->y(), menu->minPanelY());
        tapAt(runner->game->civMap()->localToGlobal({0, 0}));
    }
}

TEST_F(TowerMenu, TheBuildPreviewShowsTheRangeWithoutButtons) {
    const std::string cls = SpritesData::className("TowerArcher1");
    auto ghost = brast::lvld::sprites::SpriteFactory::make(cls, "com.quorl.brast.parseid.monster.Archer1", 8,
                                                           12, runner->player(), true);
    ASSERT_TRUE(ghost);
    ghost->init();
    auto& t = static_cast<ATower&>(*ghost);
    // Build mode is static and is set before the menu is given the ghost; it has to be cleared
    // again at the end, or taps on towers would go on opening nothing.
    GUITowerMenu::buildMode = true;
    GUITowerMenu::initBuildTower(t);
    EXPECT_TRUE(menu->isShown());
    EXPECT_FALSE(menu->buttonsClip()->visible());
    EXPECT_FALSE(menu->infoPanel()->visible());
    EXPECT_NEAR(circleWidth(menu->rangeCircle()), 2.0 * t.getRange(), 2.0);
    // The ghost's moves carry the menu and its circle along.
    const double menuX = menu->x(), circleX = menu->rangeCircle()->x();
    t.setCell(10, 12, true);
    // Moving the ghost does not by itself tell the menu, so the link is called as well. From
    // column 8 to 10 both the menu and its circle must shift by two cell widths.
    brast::lvld::sprites::TowerMenuLink::get().followSprite(t, false);
    const int cell = brast::lvld::AMapContainer::cellWidth;
    EXPECT_NEAR(menu->x() - menuX, 2.0 * cell, 1.0);
    EXPECT_NEAR(menu->rangeCircle()->x() - circleX, 2.0 * cell, 1.0);
    tapOn(*tower("Footman", 8, 9));
    EXPECT_EQ(menu->building(), nullptr) << "no menu opens while a build button is dragged";
    GUITowerMenu::remove();
    GUITowerMenu::buildMode = false;
    EXPECT_FALSE(menu->isShown());
    EXPECT_EQ(circleWidth(menu->rangeCircle()), 0);
    // The ghost was made by the factory and never built on the map, so the test ends its life
    // itself.
    ghost->destroy(brast::lvld::sprites::DestroyReason::Cleared);
}

// ---- the stats blocks

TEST_F(TowerMenu, TheStatsBlockShowsTheFiguresOfEachKey) {
    struct Case {
        const char* key;
        int iconFrame;     // 0: no damage group
        const char* txt1;  // "": hidden
        const char* txt2;
        const char* area;
        const char* range;
        const char* life;
    };
    const Case cases[] = {
        {"FOOTMAN1_0", 1, "29", "", "", "152", ""},       {"ARCHER3B_3", 3, "", " 50\n+100", "", "352", ""},
        {"ARCHER3B_2", 3, "", " 36\n+72", "", "326", ""}, {"MAGE3A_2", 2, "", "29\nx4", "", "321", ""},
        {"MAGE1_0", 2, "15", "", "90", "250", ""},        {"WALL3B_2", 2, "", "", "160", "", "1260"},
        {"WALL1_0", 0, "", "", "", "", "1000"},           {"FOOTMAN3B_3", 1, "73", "", "70", "161", ""},
    };
    // The block leaves its parent for a key without figures and returns to it for the next one, so
    // it needs a real parent that outlives both steps.
    auto home = std::make_shared<platform::Sprite>();
    auto block = std::make_shared<GUIUpgradeStats>();
    home->addChild(block);
    // Read before the first init, because a wall's key moves the damage group. The Footman row
    // after the walls then proves that init puts it back.
    const double authoredDamageX = brast::gui::GUITools::child(*block, "mcDamage")->x();
    const auto shown = [&](const char* path) {
        // The loop runs at most once; it only keeps the lookup's result in scope. A child that
        // does not exist counts as hidden.
        for (auto o = brast::gui::GUITools::child(*block, path); o; o = nullptr) return o->visible();
        return false;
    };
    const auto text = [&](const char* path) {
        auto tf = brast::gui::GUITools::txt(brast::gui::GUITools::child(*block, path));
        // A missing text field gives a marker instead of an empty string, so it cannot pass for a
        // field that is there but blank.
        return tf ? tf->text() : std::string("<none>");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_TRUE(block->init(c.key));
        EXPECT_EQ(block->parent(), home.get());
        EXPECT_EQ(shown("mcDamage"), c.iconFrame != 0);
        if (c.iconFrame) {
            EXPECT_EQ(
                brast::gui::GUITools::childAs<platform::MovieClip>(*block, "mcDamage.mcIcon")->currentFrame(),
                c.iconFrame);
        }
        // The first character is zero only for an empty string, so this expects the field to show
        // exactly when the table has a text for it.
        EXPECT_EQ(shown("mcDamage.mcTxt1"), *c.txt1 != 0);
        if (*c.txt1) {
            EXPECT_EQ(text("mcDamage.mcTxt1"), c.txt1);
        }
        EXPECT_EQ(shown("mcDamage.mcTxt2"), *c.txt2 != 0);
        if (*c.txt2) {
            EXPECT_EQ(text("mcDamage.mcTxt2"), c.txt2);
        }
        for (const auto& [group, want] :
             {std::pair{"mcArea", c.area}, {"mcRange", c.range}, {"mcLife", c.life}}) {
            EXPECT_EQ(shown(group), *want != 0) << group;
            if (*want) {
                EXPECT_EQ(text((std::string(group) + ".mcTxt").c_str()), want) << group;
            }
        }
        const double damageX = brast::gui::GUITools::child(*block, "mcDamage")->x();
        // Rows with a life are the walls. WALL1_0 has no damage group to see, yet its position is
        // checked too.
        EXPECT_EQ(damageX, *c.life ? brast::gui::GUITools::child(*block, "mcRange")->x() : authoredDamageX)
            << "a wall's damage stands where the range would";
    }
    EXPECT_EQ(block->init("SELL"), nullptr);
    EXPECT_EQ(block->parent(), nullptr) << "a key without figures hides the block";
    EXPECT_TRUE(block->init("ARCHER1_0"));
    EXPECT_EQ(block->parent(), home.get()) << "and the next key brings it back";
}

TEST_F(TowerMenu, TheChosenUpgradeShowsTheCurrentAndNextFiguresAndItsRangeFromTheLiveTower) {
    auto archer = tower("Archer", 8, 12);
    auto& live = static_cast<ATower&>(*archer);
    tapOn(*archer);
    ASSERT_TRUE(menu->isShown());
    EXPECT_EQ(menu->currentStats()->shownKey(), "ARCHER1_0");
    // The next block is hidden through its parent, so the parent's visibility is what tells
    // whether a comparison is on show.
    EXPECT_FALSE(menu->nextStats()->parent() && menu->nextStats()->parent()->visible()) << "no choice yet";
    tapOn(*menu->getUpgradeButton(0));
    EXPECT_EQ(menu->currentStats()->shownKey(), "ARCHER1_0");
    EXPECT_EQ(menu->nextStats()->shownKey(), "ARCHER1_1");
    EXPECT_TRUE(menu->nextStats()->parent()->visible());
    // The preview scales the live tower's range by 302/280 instead of using a fixed figure: a live
    // range of 280 gives a circle 604 wide.
    EXPECT_NEAR(circleWidth(menu->previewCircle()), 302.0 * 2 * live.getRange() / 280.0, 2.0);
    EXPECT_NEAR(circleWidth(menu->rangeCircle()), 2.0 * live.getRange(), 2.0);

    // The panel of the live tower: its damage per hit, attack speed and range.
    brast::gui::GUICurrentTower panel;
    EXPECT_FALSE(panel.visible());
    panel.setTower(live);
    EXPECT_TRUE(panel.visible());
    EXPECT_TRUE(panel.isSameTower(live));
    EXPECT_EQ(panel.stats()->text("mcAttack"),
              std::to_string(static_cast<int>(std::trunc(-live.getShotDamage()))));
    EXPECT_EQ(panel.stats()->text("mcSpeed"), brast::gui::GUITowerStats::numberText(live.attackSpeed));
    EXPECT_EQ(panel.stats()->text("mcRange"), std::to_string(live.getRange()));
    // Guards the sign assumed above; with zero damage the text check could pass without showing
    // anything useful.
    EXPECT_GT(-live.getShotDamage(), 0);
    EXPECT_EQ(panel.picture()->numChildren(), 1);
}

TEST_F(TowerMenu, AMonstersPanelShowsItsLifeDamagePerSecondAndSpeed) {
    runner->launchNextWave();
    std::shared_ptr<brast::lvld::sprites::monsters::AMonster> monster;
    // Monsters come some frames after the wave is launched, so the game runs until one appears,
    // for at most 600 frames. The list holds weak pointers, and an entry counts only while it is
    // alive and has its content.
    for (int f = 0; f < 600 && !monster; ++f) {
        runner->frame();
        for (const auto& w : brast::lvld::sprites::monsters::AMonster::monsters())
            if (auto m = w.lock(); m && m->content()) monster = m;
    }
    ASSERT_TRUE(monster) << "the first wave sends a monster";
    brast::gui::GUIMonsterStats panel;
    panel.setMonster(*monster);
    const std::string& kind = monster->kindName();
    EXPECT_EQ(panel.text("mcTitle"), kind);
    EXPECT_EQ(panel.text("mcLife"), "Life: " + std::to_string(monster->maxLife()));
    EXPECT_EQ(panel.text("mcDps"), "Damage per second: " + brast::gui::GUITowerStats::numberText(
                                                               GUIUpgradeStats::monsterDps(kind)));
    EXPECT_NEAR(GUIUpgradeStats::monsterDps("Skeleton"), 5.048484848, 1e-6);
    // Numbers are shown with up to two decimals, rounded, and whole ones without a decimal point.
    EXPECT_EQ(brast::gui::GUITowerStats::numberText(5.048484848), "5.05");
    EXPECT_EQ(brast::gui::GUITowerStats::numberText(4), "4");
}

// Needs no map, as the key comes from the class name and level alone: the Tower prefix is dropped,
// the rest put in capitals and the level added after an underscore. A full class name gives the
// same form of key as a short one, and SELL stays as it is, whatever the level.
TEST(TowerMenuKeys, KeysAndIconFramesOfTheClasses) {
    EXPECT_EQ(GUITowerMenu::textKeyOf("TowerArcher3a", 2), "ARCHER3A_2");
    EXPECT_EQ(GUITowerMenu::textKeyOf(SpritesData::className("TowerFootman1"), 0), "FOOTMAN1_0");
    EXPECT_EQ(GUITowerMenu::textKeyOf("Wall1", 0), "WALL1_0");
    EXPECT_EQ(GUITowerMenu::textKeyOf("SELL", 4), "SELL");
}

}  // namespace
