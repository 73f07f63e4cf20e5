// ctest-label: tutorial
// The guided lessons inside the whole game, driven by a scripted pointer from a fresh slot: the first
// lesson followed step by step to its win (each pointer stands on what the next tap must reach, the shade
// catches every other tap, the buildings land on the tutorial cells), the lesson's limits (no Archer, no
// level 2), the other guided maps to their last step (the branch lesson on the Footman its map places), the
// start-of-map hints (once, and a restart during one leaves no flag behind) and the tips with the tips
// setting.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/MapStarter.hpp"
#include "brast/game/AGameContent.hpp"
#include "brast/game/AppFlowMgr.hpp"
#include "brast/game/GameLinks.hpp"
#include "brast/game/HumanPlayer.hpp"
#include "brast/game/LvlD.hpp"
#include "brast/game/LvlMg.hpp"
#include "brast/game/MapsCatalog.hpp"
#include "brast/gui/APopup.hpp"
#include "brast/gui/GUIActionBar.hpp"
#include "brast/gui/GUIHelpInGame.hpp"
#include "brast/gui/GUIIngame.hpp"
#include "brast/gui/GUIMapEndPopups.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/GUITowerButton.hpp"
#include "brast/gui/GUITowerMenu.hpp"
#include "brast/gui/GUITutorialPointer.hpp"
#include "brast/gui/GUIUpgradeBtn.hpp"
#include "brast/gui/PopupIngameMenu.hpp"
#include "brast/gui/PopupTuto.hpp"
#include "brast/gui/PopupTutoFootman.hpp"
#include "brast/gui/PopupTutoHint.hpp"
#include "brast/gui/PopupTutoTip.hpp"
#include "brast/gui/TutorialMgr.hpp"
#include "brast/gui/almanach/Almanach_GuidePage.hpp"
#include "brast/gui/almanach/Almanach_MonstersPage.hpp"
#include "brast/gui/almanach/Almanach_TipsPage.hpp"
#include "brast/gui/almanach/Almanach_TowersPage.hpp"
#include "brast/gui/almanach/GUIAlmanach.hpp"
#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "brast/rules/SpritesData.hpp"
#include "launcher/FileLoader.hpp"
#include "platform/input/PointerDriver.hpp"
#include "platform/input/PointerInput.hpp"
#include "tests/support/BarPointer.hpp"
#include "tests/support/StartupRun.hpp"
#include "tools/ALoadingScreen.hpp"
#include "tools/gui/TutorialSpotlight.hpp"

using brast::game::AGameContent;
using brast::game::AppFlowMgr;
using brast::gui::GUIActionBar;
using brast::gui::GUIIngame;
using brast::gui::TutorialMgr;
using platform::Point;

namespace {

class TutorialFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        run.start();
        ASSERT_TRUE(run.runStartup());
        input = std::make_unique<platform::PointerInput>(run.runtime().stagePtr());
        driver = std::make_unique<platform::PointerDriver>(*input, [this] { run.frames(1); });
        ASSERT_TRUE(run.reachScreen(AppFlowMgr::CHOOSE_SLOT));
        run.frames(30);
        while (auto shown = brast::gui::APopup::topOpen()) shown->close();
        app::MapStarter::fixedSeed = 11;
        tapOn(brast::gui::GUITools::child(*run.flow()->currentScreen(), "mcSlots.mcSlot0.btnSlot"));
        ASSERT_TRUE(run.reachScreen(AppFlowMgr::MAIN_MENU));
    }
    void TearDown() override {
        driver.reset();
        input.reset();
        run.stop();
    }

    AGameContent* start(const std::string& map) {
        EXPECT_TRUE(brast::game::MapsCatalog::startMap(*run.flow(), map));
        EXPECT_TRUE(run.runUntil([] {
            auto* game = AGameContent::getCurrent();
            return game && game->gameReady() && !tools::ALoadingScreen::gI();
        }));
        return AGameContent::getCurrent();
    }
    TutorialMgr& tutorial() {
        auto* t = dynamic_cast<TutorialMgr*>(brast::game::GameLinks::get().tutorial.get());
        EXPECT_NE(t, nullptr) << "the game hands its tutorial to the map";
        return *t;
    }
    GUIActionBar& bar() { return dynamic_cast<GUIActionBar&>(*GUIIngame::gI()->actionBar()); }
    std::shared_ptr<brast::gui::GUITowerButton> button(int k) { return bar().towerButtons()[k]; }

    void tapAt(Point p) {
        driver->click(p.x, p.y);
        run.frames(1);
    }
    void tapOn(const std::shared_ptr<platform::DisplayObject>& o) {
        ASSERT_TRUE(o && o->stage());
        tapAt(bar_pointer::centreOf(*o));
    }
    Point cellPoint(const brast::lvld::GridPoint& c) {
        return bar_pointer::cellPoint(*AGameContent::getCurrent(), c.x, c.y);
    }
    // The step's popup is read and tapped away.
    void closePopup(const char* why) {
        auto popup = tutorial().popup();
        ASSERT_TRUE(popup && popup->isOpen()) << why;
        tapOn(popup);
        EXPECT_FALSE(popup->isOpen()) << why;
    }
    void drag(const std::shared_ptr<platform::DisplayObject>& from, Point to) {
        bar_pointer::drag(*driver, *from, to);
        run.frames(2);
    }
    brast::lvld::sprites::ABuilding* buildingAt(const brast::lvld::GridPoint& c) {
        auto* map = brast::lvld::MapContainer::getCurrent();
        auto* cell = map ? map->cellAt(c.x, c.y) : nullptr;
        return cell ? dynamic_cast<brast::lvld::sprites::ABuilding*>(cell->getPlaceable()) : nullptr;
    }
    // The pointer of a hole of the shade stands over the object (its tip inside the object's bounds,
    // grown by a few pixels for the circle's edge).
    void expectPointerOn(int hole, const platform::DisplayObject& target, const char* what) {
        ASSERT_TRUE(tutorial().shade()) << what;
        auto pointer = tutorial().shade()->pointerOf(hole);
        ASSERT_TRUE(pointer && pointer->stage()) << what;
        const auto tip = pointer->localToGlobal({0, 0});
        auto b = target.getBounds(target.stage());
        EXPECT_TRUE(tip.x >= b.x - 3 && tip.x <= b.right() + 3 && tip.y >= b.y - 3 && tip.y <= b.bottom() + 3)
            << what << ": the pointer at " << tip.x << "," << tip.y << " is off " << b.x << "," << b.y << " "
            << b.width << "x" << b.height;
    }
    void expectCellPointer(const brast::lvld::GridPoint& cell, const char* what) {
        ASSERT_EQ(tutorial().targetCell(), std::optional<brast::lvld::GridPoint>(cell)) << what;
        const Point want = cellPoint(cell);
        bool found = false;
        auto* map = brast::lvld::MapContainer::getCurrent();
        for (int i = 0; map && i < map->numChildren(); ++i)
            if (auto p = std::dynamic_pointer_cast<brast::gui::GUITutorialPointer>(map->getChildAt(i))) {
                const auto tip = p->localToGlobal({0, 0});
                found = found || (std::abs(tip.x - want.x) < 2 && std::abs(tip.y - want.y) < 30);
            }
        EXPECT_TRUE(found) << what << ": no pointer on the cell";
    }
    // The next-wave button tapped where its pointer points; the wave played fast to its end.
    void playWave(int finished) {
        expectPointerOn(0, *bar().btnNextWave(), "the next wave");
        tapOn(bar().btnNextWave());
        ASSERT_TRUE(brast::lvld::Wave::isWaveRunning() || AGameContent::getCurrent()->lvlMg()->waveLoading())
            << "the next-wave tap goes through the shade";
        EXPECT_EQ(tutorial().step(), finished);
        playWaveOut();
    }
    // The wave called runs fast to its end (or to the map's end).
    void playWaveOut() {
        AGameContent::getCurrent()->lvlD()->ticksPerFrame = 40;
        ASSERT_TRUE(run.runUntil(
            [&] {
                auto* game = AGameContent::getCurrent();
                return endShown() ||
                       (game && !brast::lvld::Wave::isWaveRunning() && !game->lvlMg()->waveLoading());
            },
            4000));
        run.frames(2);
    }
    bool endShown() {
        auto* popups = dynamic_cast<brast::gui::GUIMapEndPopups*>(brast::game::GameLinks::get().popups.get());
        return popups && popups->shown();
    }
    int buildingsCount() {
        auto clock = AGameContent::getCurrent()->lvlD();
        int n = 0;
        for (const auto& s : clock->currentPlayer()->sprites())
            if (dynamic_cast<brast::lvld::sprites::ABuilding*>(s.get())) ++n;
        return n;
    }

    TempDir storage{"galdrun-tutorial-flow"};
    test_support::StartupRun run{storage.path()};
    std::unique_ptr<platform::PointerInput> input;
    std::unique_ptr<platform::PointerDriver> driver;
};

}  // namespace

TEST_F(TutorialFlow, ANewSlotWinsTheFirstLessonByFollowingItsPointers) {
    // The main menu's picture starts the first lesson.
    ASSERT_NE(start("Map_19"), nullptr);
    auto& t = tutorial();
    EXPECT_TRUE(t.isGuidedMap());
    EXPECT_EQ(t.step(), 0);
    EXPECT_EQ(t.subStep(), 0);
    closePopup("the first step tells about the Footman");
    ASSERT_TRUE(t.shade());
    const auto cell0 = *t.tutorialCell(0);
    expectPointerOn(0, *button(0), "the Footman button");
    expectCellPointer(cell0, "step 0");
    // The shade catches the taps elsewhere: the next-wave button does nothing yet.
    tapOn(bar().btnNextWave());
    EXPECT_FALSE(brast::lvld::Wave::isWaveRunning());
    EXPECT_FALSE(AGameContent::getCurrent()->lvlMg()->waveLoading());
    // A Footman dragged onto another cell is refused; onto the tutorial cell it stands and the step goes on.
    const int before = buildingsCount();
    drag(button(0), cellPoint({cell0.x + 3, cell0.y}));
    EXPECT_EQ(buildingsCount(), before) << "only the tutorial cell takes the building";
    drag(button(0), cellPoint(cell0));
    ASSERT_NE(buildingAt(cell0), nullptr);
    EXPECT_EQ(t.subStep(), 1);
    EXPECT_FALSE(t.isLevelAllowed(brast::rules::SpritesData::className("TowerFootman1"), 0));
    playWave(1);
    ASSERT_EQ(t.step(), 1);
    ASSERT_EQ(t.subStep(), 0);
    closePopup("two more Footmen");
    for (int k : {1, 2}) {
        const auto cell = *t.tutorialCell(k);
        expectPointerOn(0, *button(0), "the Footman button");
        expectCellPointer(cell, "step 1");
        drag(button(0), cellPoint(cell));
        ASSERT_NE(buildingAt(cell), nullptr) << k;
    }
    EXPECT_EQ(t.subStep(), 2);
    playWave(2);
    ASSERT_EQ(t.step(), 2);
    closePopup("the ballista");
    playWave(3);
    ASSERT_EQ(t.step(), 3);
    closePopup("free play");
    EXPECT_FALSE(t.shade()) << "from step 3 on no shade stops the player";
    tapOn(bar().btnNextWave());
    AGameContent::getCurrent()->lvlD()->ticksPerFrame = 40;
    ASSERT_TRUE(run.runUntil([&] { return endShown(); }, 4000));
    auto* popups = dynamic_cast<brast::gui::GUIMapEndPopups*>(brast::game::GameLinks::get().popups.get());
    bool won = false;
    for (const auto& p : popups->popups) won = won || p.kind == "PopupWonMap";
    EXPECT_TRUE(won) << "the first lesson is won";
    EXPECT_GE(AGameContent::getCurrent()->lvlMg()->livesLeft(), 6) << "with lives to spare";
}

TEST_F(TutorialFlow, TheFirstLessonRefusesAnArcherAndALevelTwoFootman) {
    ASSERT_NE(start("Map_19"), nullptr);
    auto& t = tutorial();
    using brast::rules::SpritesData;
    EXPECT_FALSE(t.isLevelAllowed(SpritesData::className("TowerArcher1"), 0));
    EXPECT_TRUE(t.isLevelAllowed(SpritesData::className("TowerFootman1"), 0));
    EXPECT_FALSE(t.isLevelAllowed(SpritesData::className("TowerFootman2"), 1));
    EXPECT_TRUE(button(1)->unavailableShown()) << "the Archer button";
    closePopup("the first step");
    drag(button(1), cellPoint(*t.tutorialCell(0)));
    EXPECT_EQ(buildingAt(*t.tutorialCell(0)), nullptr) << "no Archer";
    drag(button(0), cellPoint(*t.tutorialCell(0)));
    auto* footman = buildingAt(*t.tutorialCell(0));
    ASSERT_NE(footman, nullptr);
    // The Footman's menu shows its level 2 locked.
    footman->onClickBuilding();
    run.frames(1);
    auto& menu = brast::gui::GUITowerMenu::gI();
    ASSERT_TRUE(menu.isShown());
    auto* up = menu.getUpgradeButton(0);
    ASSERT_NE(up, nullptr);
    EXPECT_TRUE(up->locked);
}

TEST_F(TutorialFlow, TheSecondLessonLeadsThroughWallsArchersAndTheMageToFreePlayAndIsWon) {
    ASSERT_NE(start("Map_58"), nullptr);
    auto& t = tutorial();
    ASSERT_TRUE(t.isGuidedMap());
    // Each sub-step that wants a building: the button it points at, the cell.
    struct Build {
        int step, button, cell;
    };
    const Build builds[] = {{0, 3, 0}, {0, 3, 1}, {1, 3, 2}, {1, 3, 3}, {2, 1, 4}, {2, 1, 5}, {3, 2, 6}};
    int wave = 0;
    for (const auto& b : builds) {
        while (t.step() < b.step) playWave(++wave);
        ASSERT_EQ(t.step(), b.step);
        ASSERT_FALSE(endShown()) << "the lesson is not lost while it guides";
        if (auto p = t.popup(); p && p->isOpen()) tapOn(p);
        ASSERT_EQ(t.step(), b.step) << "sub " << t.subStep();
        const auto cell = *t.tutorialCell(b.cell);
        expectPointerOn(0, *button(b.button), "the build button");
        expectCellPointer(cell, "the tutorial cell");
        drag(button(b.button), cellPoint(cell));
        ASSERT_NE(buildingAt(cell), nullptr) << "cell " << b.cell;
    }
    EXPECT_EQ(t.step(), 3);
    EXPECT_EQ(t.subStep(), 1) << "the last guided sub-step";
    EXPECT_FALSE(t.shade());
    EXPECT_EQ(bar().getChildByName(TutorialMgr::SPELL_SWITCH_BLOCKER), nullptr) << "the spells come back";
    using brast::rules::SpritesData;
    for (const char* c : {"TowerFootman1", "TowerArcher1", "TowerMage1", "Wall1"})
        EXPECT_TRUE(t.isLevelAllowed(SpritesData::className(c), 0)) << c;
    // Free play with what the lesson opens and the gold it brings: Archers and Mages along the last leg
    // before the lesson's gate, then the last waves to a win.
    struct Place {
        int beforeWave, button, column, row;
    };
    const Place plan[] = {{4, 1, 6, 13},  {4, 1, 7, 13},  {4, 1, 8, 13},  {5, 2, 9, 13},
                          {5, 1, 10, 13}, {6, 1, 11, 13}, {6, 1, 12, 13}, {6, 2, 13, 13}};
    for (int next = 4; next <= 6 && !endShown(); ++next) {
        if (auto p = t.popup(); p && p->isOpen()) tapOn(p);
        for (const auto& p : plan)
            if (p.beforeWave == next && !buildingAt({p.column, p.row}))
                drag(button(p.button), cellPoint({p.column, p.row}));
        tapOn(bar().btnNextWave());
        playWaveOut();
    }
    ASSERT_TRUE(run.runUntil([&] { return endShown(); }, 400));
    auto* popups = dynamic_cast<brast::gui::GUIMapEndPopups*>(brast::game::GameLinks::get().popups.get());
    bool won = false;
    for (const auto& p : popups->popups) won = won || p.kind == "PopupWonMap";
    EXPECT_TRUE(won) << "the second lesson is won";
    EXPECT_GE(AGameContent::getCurrent()->lvlMg()->livesLeft(), 6) << "with lives to spare";
}

TEST_F(TutorialFlow, TheUpgradeLessonWaitsForTheTapOnTheFootmanAndTheSecondTapOnItsChoice) {
    ASSERT_NE(start("Map_6"), nullptr);
    auto& t = tutorial();
    ASSERT_TRUE(t.startHint()) << "the map's start hint";
    tapOn(t.startHint());
    EXPECT_FALSE(t.startHintOpen());
    const auto cell = *t.tutorialCell(0);
    expectCellPointer(cell, "step 0");
    drag(button(0), cellPoint(cell));
    ASSERT_NE(buildingAt(cell), nullptr);
    ASSERT_EQ(t.subStep(), 1);
    EXPECT_TRUE(t.isWaitingForBuildingTap());
    // The hole over the Footman's cell takes the tap on to the map: the menu opens.
    auto hole = t.shade()->getChildByName("mc0");
    ASSERT_TRUE(hole);
    tapOn(hole);
    ASSERT_EQ(t.subStep(), 2);
    EXPECT_TRUE(t.isTowerMenuStep());
    auto& menu = brast::gui::GUITowerMenu::gI();
    ASSERT_TRUE(menu.isShown());
    auto* choice = menu.getUpgradeButton(0);
    ASSERT_NE(choice, nullptr);
    expectPointerOn(0, *choice, "the upgrade choice");
    tapOn(choice->sharedFromThis());
    EXPECT_EQ(t.subStep(), 2) << "the first tap only selects the choice";
    tapOn(choice->sharedFromThis());
    EXPECT_EQ(t.subStep(), 3);
    EXPECT_EQ(buildingAt(cell)->level, 1) << "the Footman is at level 2";
    ASSERT_TRUE(t.popup() && t.popup()->isOpen());
    EXPECT_FALSE(t.shade());
}

// The branch lesson teaches on the player's second level-1 Footman, the one the map places by its
// road: a tap on it, its level 2 taken, a tap again, its branch b taken, then free play.
TEST_F(TutorialFlow, TheBranchLessonTakesTheSecondPlacedFootmanToItsBranchB) {
    ASSERT_NE(start("Map_1"), nullptr);
    auto& t = tutorial();
    ASSERT_TRUE(t.isGuidedMap());
    if (t.startHintOpen()) tapOn(t.startHint());
    using brast::rules::SpritesData;
    const std::string footmanClass = SpritesData::className("TowerFootman1");
    // The player's second level-1 Footman, in the order of the player's buildings.
    brast::lvld::sprites::ABuilding* footman = nullptr;
    int seen = 0;
    for (const auto& s : AGameContent::getCurrent()->lvlD()->currentPlayer()->sprites())
        if (auto* b = dynamic_cast<brast::lvld::sprites::ABuilding*>(s.get());
            b && b->className() == footmanClass && ++seen == 2)
            footman = b;
    ASSERT_NE(footman, nullptr) << "the map places two Footmen";
    ASSERT_EQ(footman->level, 0) << "a level-1 Footman, whose first choice is its level 2";
    const brast::lvld::GridPoint cell{footman->cellI(), footman->cellJ()};
    auto& menu = brast::gui::GUITowerMenu::gI();
    // Twice: the tap on the Footman through the shade's hole, then the menu's choice (one tap selects it,
    // the second takes it): its first choice (level 2), then its second (branch b).
    for (int choiceIndex : {0, 1}) {
        SCOPED_TRACE(choiceIndex);
        EXPECT_EQ(t.step(), 0);
        ASSERT_EQ(t.subStep(), choiceIndex * 2);
        ASSERT_TRUE(t.shade());
        EXPECT_TRUE(t.isWaitingForBuildingTap());
        // The shade catches a tap on the next-wave button.
        tapOn(bar().btnNextWave());
        EXPECT_FALSE(brast::lvld::Wave::isWaveRunning());
        auto hole = t.shade()->getChildByName("mc0");
        ASSERT_TRUE(hole);
        tapOn(hole);
        ASSERT_EQ(t.subStep(), choiceIndex * 2 + 1);
        EXPECT_TRUE(t.isTowerMenuStep());
        ASSERT_TRUE(menu.isShown());
        auto* choice = menu.getUpgradeButton(choiceIndex);
        ASSERT_NE(choice, nullptr);
        expectPointerOn(0, *choice, "the upgrade choice");
        tapOn(choice->sharedFromThis());
        EXPECT_EQ(t.subStep(), choiceIndex * 2 + 1) << "the first tap only selects the choice";
        tapOn(choice->sharedFromThis());
        ASSERT_EQ(t.subStep(), choiceIndex * 2 + 2);
        ASSERT_NE(buildingAt(cell), nullptr);
        EXPECT_EQ(buildingAt(cell)->level, choiceIndex + 1);
    }
    EXPECT_EQ(buildingAt(cell)->className(), SpritesData::className("TowerFootman3b")) << "branch b";
    // The last step: its hint, no shade, every kind open to level 3.
    EXPECT_EQ(t.subStep(), 4);
    EXPECT_FALSE(t.shade());
    ASSERT_TRUE(t.popup() && t.popup()->isOpen());
    EXPECT_TRUE(t.isLevelAllowed(SpritesData::className("TowerFootman3b"), 2));
    EXPECT_FALSE(t.isLevelAllowed(SpritesData::className("TowerFootman4b"), 3));
    EXPECT_TRUE(t.isLevelAllowed(SpritesData::className("TowerArcher1"), 0));
}

TEST_F(TutorialFlow, AStartHintOpensOnceAndARestartDuringItLeavesNoFlag) {
    auto* game = start("Map_6");
    ASSERT_NE(game, nullptr);
    auto& t = tutorial();
    auto hint = t.startHint();
    ASSERT_TRUE(hint && hint->isOpen());
    EXPECT_TRUE(t.startHintOpen());
    EXPECT_NE(std::dynamic_pointer_cast<brast::gui::PopupTutoHint>(hint), nullptr);
    // Its picture stands in the popup, where the layout's placeholder was.
    auto tuto = std::dynamic_pointer_cast<brast::gui::PopupTuto>(hint);
    ASSERT_TRUE(tuto && tuto->picture());
    EXPECT_EQ(tuto->picture()->parent(), tuto.get());
    EXPECT_EQ(brast::gui::GUITools::child(*tuto, "mcPicture"), nullptr);
    // Restarted while the hint is up: the hint goes with the game, and its flag with it.
    game->restartGame();
    run.frames(2);
    EXPECT_FALSE(hint->isOpen());
    EXPECT_FALSE(t.startHintOpen()) << "no flag is left to hold back the monster level notice";
    EXPECT_FALSE(t.startHint()) << "a restart opens no second hint";
    EXPECT_EQ(t.step(), 0) << "the guided steps start over";
}

TEST_F(TutorialFlow, TipsFollowTheSettingAndTheBoxStoresIt) {
    ASSERT_NE(start("Map_6"), nullptr);
    auto& t = tutorial();
    tapOn(t.startHint());
    auto& me = *run.flow()->humanPlayer();
    ASSERT_TRUE(me.showTooltips);
    // After the third wave a tip with its no-tips box.
    t.showStep(3);
    auto tip = std::dynamic_pointer_cast<brast::gui::PopupTutoTip>(t.popup());
    ASSERT_TRUE(tip && tip->isOpen());
    ASSERT_TRUE(tip->hasCheckBox());
    // Ticked and unticked: nothing is stored.
    tip->toggleCheckBox();
    if (auto info = brast::gui::APopup::topOpen(); info && info != tip) tapOn(info);
    tip->toggleCheckBox();
    tapOn(tip);
    EXPECT_TRUE(me.showTooltips);
    // Ticked and closed: tips off, and no tip after the third wave any more.
    t.showStep(3);
    tip = std::dynamic_pointer_cast<brast::gui::PopupTutoTip>(t.popup());
    ASSERT_TRUE(tip);
    tip->toggleCheckBox();
    if (auto info = brast::gui::APopup::topOpen(); info && info != tip) tapOn(info);
    tapOn(tip);
    EXPECT_FALSE(me.showTooltips);
    t.showStep(3);
    EXPECT_FALSE(t.popup() && t.popup()->isOpen()) << "tips off: no tip";
}

TEST_F(TutorialFlow, TheHelpAndTheAlmanachOpenFromThePauseMenuAndCloseBackToIt) {
    ASSERT_NE(start("Map_19"), nullptr);
    closePopup("the first step");
    // The menu button stays usable under the lesson's shade.
    tapOn(bar().btnMenu());
    auto* menu = brast::gui::PopupIngameMenu::gI();
    ASSERT_NE(menu, nullptr);
    tapOn(menu->button("btnHelp"));
    auto help = menu->helpOverlay();
    ASSERT_TRUE(help);
    EXPECT_FALSE(menu->visible());
    tapAt({500, 300});
    EXPECT_TRUE(help->isDestroyed());
    EXPECT_TRUE(menu->visible()) << "back to the menu";
    // The almanach: its package is loaded only while it is open.
    const auto loaded = [] { return launcher::FileLoader::getLoadedPackage("almanach") != nullptr; };
    EXPECT_FALSE(loaded());
    tapOn(menu->button("btnAlmanach"));
    ASSERT_TRUE(run.runUntil([&] { return menu->almanachBook() != nullptr; }, 200));
    auto book = menu->almanachBook();
    EXPECT_TRUE(loaded());
    EXPECT_FALSE(menu->visible());
    EXPECT_EQ(book->pageName(), "menu");
    // The towers page with a tower's details and its next level.
    tapOn(brast::gui::GUITools::child(*book->page(), "mcTowers"));
    ASSERT_EQ(book->pageName(), "towers");
    auto towers = std::dynamic_pointer_cast<brast::gui::almanach::Almanach_TowersPage>(book->page());
    ASSERT_TRUE(towers);
    tapOn(brast::gui::GUITools::child(*towers, "mcThumbs.mcWall3b_2.mcClick"));
    EXPECT_EQ(towers->shownKey(), "WALL3B_2");
    tapOn(brast::gui::GUITools::child(*towers, "mcDetails.btnEvolution"));
    EXPECT_EQ(towers->shownKey(), "WALL3B_3");
    // Back to the menu, then the monsters with their figures.
    tapOn(brast::gui::GUITools::child(*towers, "btnBack"));
    ASSERT_EQ(book->pageName(), "menu");
    tapOn(brast::gui::GUITools::child(*book->page(), "mcMonsters"));
    auto monsters = std::dynamic_pointer_cast<brast::gui::almanach::Almanach_MonstersPage>(book->page());
    ASSERT_TRUE(monsters);
    EXPECT_EQ(monsters->thumbCount(), 17);
    tapOn(brast::gui::GUITools::child(*monsters, "mcThumbs.mcSkullRed.mcClick"));
    EXPECT_EQ(monsters->selected(), "SkullRed");
    EXPECT_FALSE(monsters->figure("mcHp").empty());
    EXPECT_EQ(brast::gui::almanach::Almanach_MonstersPage::armourText(0), "None");
    EXPECT_EQ(brast::gui::almanach::Almanach_MonstersPage::dpsText(0), "None");
    // The tips: five slides, the arrows hidden at the ends, and the switch stored only when changed.
    tapOn(brast::gui::GUITools::child(*monsters, "btnBack"));
    tapOn(brast::gui::GUITools::child(*book->page(), "mcTips"));
    auto tips = std::dynamic_pointer_cast<brast::gui::almanach::Almanach_TipsPage>(book->page());
    ASSERT_TRUE(tips);
    EXPECT_EQ(tips->count(), 5);
    EXPECT_FALSE(brast::gui::GUITools::child(*tips, "btnPrev")->visible());
    for (int k = 0; k < 4; ++k) tapOn(brast::gui::GUITools::child(*tips, "btnNext"));
    EXPECT_EQ(tips->index(), 4);
    EXPECT_FALSE(brast::gui::GUITools::child(*tips, "btnNext")->visible());
    ASSERT_TRUE(tips->picture());
    tapOn(brast::gui::GUITools::child(*tips, "mcCheck"));
    EXPECT_FALSE(tips->ticked());
    tapOn(brast::gui::GUITools::child(*tips, "btnBack"));
    EXPECT_FALSE(run.flow()->humanPlayer()->showTooltips) << "the switch is stored when the page goes";
    // The guide's five slides.
    tapOn(brast::gui::GUITools::child(*book->page(), "mcGuide"));
    auto guide = std::dynamic_pointer_cast<brast::gui::almanach::Almanach_GuidePage>(book->page());
    ASSERT_TRUE(guide);
    EXPECT_EQ(guide->count(), 5);
    // Closing: the menu again, the package gone.
    tapOn(brast::gui::GUITools::child(*book, "btnClose"));
    EXPECT_TRUE(book->isClosed());
    EXPECT_TRUE(menu->visible());
    EXPECT_FALSE(loaded());
}
