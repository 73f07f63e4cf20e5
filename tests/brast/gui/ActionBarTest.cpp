// ctest-label: hud
// The action bar of the HUD on a real map: the buttons it shows in each phase, the next-wave button,
// the speed switch, the locked build buttons of the map with its own walls, the cool-downs of the saved
// game, and a build from the bar's own button with the price that the player's gold refreshes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brast/game/LvlD.hpp"
#include "brast/gui/GUIActionBar.hpp"
#include "brast/gui/GUINextWaveBubble.hpp"
#include "brast/gui/GUIPathPreview.hpp"
#include "brast/gui/GUISpellButton.hpp"
#include "brast/gui/GUIToast.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/GUITowerButton.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "brast/rules/PlayerSkills.hpp"
#include "platform/display/MovieClip.hpp"
#include "platform/display/SimpleButton.hpp"
#include "platform/text/TextField.hpp"
#include "tests/support/BarPointer.hpp"
#include "tests/support/HudMap.hpp"

namespace {

using brast::gui::GUIActionBar;
using brast::gui::GUITools;
using brast::lvld::Wave;
using test_support::HudMap;

// Changes only the map number; the other settings of the setup keep their defaults.
HudMap::Setup onMap(int n) {
    HudMap::Setup s;
    s.mapNumber = n;
    return s;
}

// Holds one running map with its HUD for a test. The constructor gives the player a level, starts
// the map and lets two frames pass, so a test finds the bar ready; each test makes its own Bar, so
// gold, waves and level are set per test.
struct Bar {
    explicit Bar(int map, int playerLevel = 1) : h(onMap(map)) {
        // Level 1 needs no experience. For a higher level the total is asked with the level before
        // it: level 3 takes the total for 2. It is added before start() so that the level already
        // stands when the map and its bar come up.
        if (playerLevel > 1) {
            const auto xp = brast::rules::MathGdrValues::xpTotalForLeveling(playerLevel - 1);
            h.runner.player()->addXp(static_cast<std::int32_t>(xp), false);
        }
        h.start();
        h.runner.frames(2);
    }
    // The cast is to a reference, so a bar of another type throws std::bad_cast here instead of
    // handing a null to the test.
    GUIActionBar& bar() const { return dynamic_cast<GUIActionBar&>(h.bar()); }
    // Asks for three things: the object exists, its visible flag is set and it is on the stage. A
    // null pointer counts as not shown, so an EXPECT_FALSE also passes for a button that does not
    // exist; the EXPECT_TRUE on the same button in another phase is what proves it is there.
    bool shown(const std::shared_ptr<platform::DisplayObject>& o) const {
        return o && o->visible() && o->stage();
    }
    platform::Point cell(int column, int row) const {
        return bar_pointer::cellPoint(*h.runner.game, column, row);
    }
    void drag(const platform::DisplayObject& from, platform::Point to) {
        bar_pointer::drag(h.driver, from, to);
    }
    int ticksPerFrame() const { return h.runner.clock().ticksPerFrame; }

    HudMap h;
};

TEST(ActionBar, BetweenWavesItShowsTheBuildButtonsAndDuringAWaveTheSpells) {
    // Level 3 is enough for Firebolt, and without an open spell the bar would keep the build
    // buttons during the wave.
    Bar b(101, 3);
    auto& bar = b.bar();
    // A seasoned defence along the road, so that the first wave ends with lives left.
    b.h.runner.equipPlayer(300);
    // The first amount is what wood() returns and what these tests call gold. 5000 leaves room for
    // the eight towers.
    b.h.runner.player()->resetResources(5000, 0, true);
    for (const auto& [c, r] : std::vector<std::pair<int, int>>{
             {6, 2}, {8, 4}, {6, 5}, {8, 7}, {6, 10}, {8, 12}, {9, 13}, {14, 13}})
        ASSERT_TRUE(b.h.runner.tower("Footman", c, r)) << c << "," << r;
    // Construction: the three towers and the wall, no spell, no switch, the next-wave button open.
    for (const auto& t : bar.towerButtons()) EXPECT_TRUE(b.shown(t));
    for (const auto& s : bar.spellButtons()) EXPECT_FALSE(b.shown(s));
    EXPECT_FALSE(b.shown(bar.btnShowTowers()));
    EXPECT_FALSE(b.shown(bar.btnShowSpells()));
    // The next-wave button is judged by whether it takes the pointer, not by whether it is shown,
    // hence the cast to the type that has mouseEnabled().
    auto next = std::dynamic_pointer_cast<platform::InteractiveObject>(bar.btnNextWave());
    ASSERT_TRUE(next);
    EXPECT_TRUE(next->mouseEnabled());
    // The next-wave button calls the first wave.
    b.h.tap(bar.btnNextWave());
    EXPECT_TRUE(Wave::isWaveRunning());
    // Waves count from 0, so 0 is the first one.
    EXPECT_EQ(b.h.runner.lvlMg().currentWave(), 0);
    // A wave: the spells with the switch to the build buttons; no wall, the next-wave button shut.
    for (const auto& s : bar.spellButtons()) EXPECT_TRUE(b.shown(s));
    // The first three entries are the towers. The wall is checked apart because it follows another
    // rule: it stays hidden for the whole wave, even after the switch has brought the towers back.
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(b.shown(bar.towerButtons()[static_cast<std::size_t>(k)]));
    EXPECT_FALSE(b.shown(bar.wallButton()));
    EXPECT_TRUE(b.shown(bar.btnShowTowers()));
    EXPECT_FALSE(next->mouseEnabled());
    // The two switches take turns: a tap on this one shows the towers and the other switch, whose
    // tap brings the spells back.
    b.h.tap(bar.btnShowTowers());
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(b.shown(bar.towerButtons()[static_cast<std::size_t>(k)]));
    EXPECT_FALSE(b.shown(bar.wallButton()));
    EXPECT_TRUE(b.shown(bar.btnShowSpells()));
    b.h.tap(bar.btnShowSpells());
    EXPECT_TRUE(b.shown(bar.spellButtons()[0]));
    // The wave ends: back to construction.
    for (int f = 0; f < 6000 && Wave::isWaveRunning(); ++f) b.h.runner.frame();
    // The loop above also stops after 6000 frames, so this tells a wave that ended from one that
    // was cut off, and prints the lives and monsters left to show why.
    ASSERT_FALSE(Wave::isWaveRunning()) << "lives " << b.h.runner.lvlMg().livesLeft() << " monsters "
                                        << brast::lvld::sprites::monsters::AMonster::monsters().size();
    EXPECT_TRUE(b.shown(bar.wallButton()));
    EXPECT_FALSE(b.shown(bar.spellButtons()[0]));
    EXPECT_TRUE(next->mouseEnabled());
}

TEST(ActionBar, BeforeFireboltOpensTheWaveKeepsTheBuildButtons) {
    // Level 1, against level 3 in the test before: with no spell open the bar has nothing to
    // switch to, so neither switch appears.
    Bar b(101);
    b.h.tap(b.bar().btnNextWave());
    ASSERT_TRUE(Wave::isWaveRunning());
    EXPECT_TRUE(b.shown(b.bar().towerButtons()[0]));
    EXPECT_FALSE(b.shown(b.bar().spellButtons()[0]));
    EXPECT_FALSE(b.shown(b.bar().btnShowTowers()));
    EXPECT_FALSE(b.shown(b.bar().btnShowSpells())) << "no way to three locked spells";
}

TEST(ActionBar, TheSpeedSwitchGoesBackToOneWithoutTheSkillAndReachesFourWithIt) {
    Bar b(101);
    auto& bar = b.bar();
    EXPECT_EQ(b.ticksPerFrame(), 1);
    EXPECT_EQ(bar.speedFrame(), 1);
    // Without the skill the switch has two steps, 1 to 2 and back to 1.
    b.h.tap(bar.mcSpeed());
    EXPECT_EQ(b.ticksPerFrame(), 2);
    b.h.tap(bar.mcSpeed());
    EXPECT_EQ(b.ticksPerFrame(), 1) << "x4 needs the speed skill";
    EXPECT_EQ(bar.speedFrame(), 1);
    // The rank is written straight into the running player's data, and the next tap already obeys
    // it; the map need not start again.
    b.h.runner.player()->skills()->slotData().ranks["speedX"] = 1;
    // The taps above left the speed at 1, so three taps go once round the longer cycle: 2, 4 and 1
    // again.
    for (int expected : {2, 4, 1}) {
        b.h.tap(bar.mcSpeed());
        EXPECT_EQ(b.ticksPerFrame(), expected);
    }
}

TEST(ActionBar, OnTheMapWithItsOwnWallsTheBuildButtonsStayLocked) {
    // Level 3 matters for the last check: Firebolt must be open for the spells to take the bar's
    // place when the wave runs.
    Bar b(13, 3);
    auto& bar = b.bar();
    // Plenty of gold, so that a button shown as unavailable can only be so because of the map and
    // not because of its price.
    b.h.runner.player()->resetResources(5000, 0, true);
    for (const auto& t : bar.towerButtons()) {
        EXPECT_TRUE(t->mapLocked);
        EXPECT_TRUE(t->unavailableShown());
    }
    // Counting the player's sprites catches anything the drag might place, on whatever cell; the
    // gold check after it catches a payment without a building.
    const std::size_t before = b.h.runner.player()->spriteCount();
    b.drag(*bar.towerButtons()[0], b.cell(9, 5));
    EXPECT_EQ(b.h.runner.player()->spriteCount(), before);
    EXPECT_EQ(b.h.runner.player()->wood(), 5000);
    // The next-wave button and the spells still act.
    b.h.tap(bar.btnNextWave());
    EXPECT_TRUE(Wave::isWaveRunning());
    EXPECT_TRUE(b.shown(bar.spellButtons()[0]));
}

TEST(ActionBar, TheBarsFootmanButtonBuildsAndItsPriceFollowsTheGold) {
    Bar b(101);
    auto& bar = b.bar();
    auto footman = bar.towerButtons()[0];
    // Exactly the price of one Footman. The test never refreshes the buttons by hand: the prices
    // and states below change because the bar follows the player's gold.
    b.h.runner.player()->resetResources(100, 0, true);
    EXPECT_EQ(footman->priceText(), "100");
    EXPECT_FALSE(footman->unavailableShown());
    EXPECT_EQ(bar.wallButton()->priceText(), "15");
    b.drag(*footman, b.cell(9, 5));
    EXPECT_EQ(b.h.runner.player()->wood(), 0);
    // One Footman now stands, which adds 10 % of the base price: 100 + 10 = 110.
    EXPECT_EQ(footman->priceText(), "110");
    EXPECT_TRUE(footman->unavailableShown());
    // With no gold left the wall at 15 is out of reach too, so the refresh covers the other
    // buttons and not only the one that was dragged.
    EXPECT_TRUE(bar.wallButton()->unavailableShown());
    EXPECT_EQ(bar.goldText(), "0");
}

TEST(ActionBar, ALockedSpellTellsItsLevelInTheToast) {
    // Level 7 is one short of the second spell, which opens at 8, while the first is already open.
    Bar b(101, 7);
    auto& bar = b.bar();
    EXPECT_FALSE(bar.spellButtons()[0]->isLevelLocked());
    ASSERT_TRUE(bar.spellButtons()[1]->isLevelLocked());
    // The spell buttons come up only during a wave, so the wave must run before the locked one can
    // be tapped.
    b.h.tap(bar.btnNextWave());
    b.h.tap(bar.spellButtons()[1]);
    auto toast = b.h.hud().toast();
    ASSERT_TRUE(toast);
    EXPECT_EQ(GUITools::txt(GUITools::child(*toast, "mcValue"))->text(), "Available at level 8");
}

TEST(ActionBar, TheCoolDownsOfTheSavedGameGoBackToTheButtons) {
    Bar b(101, 12);
    auto& bar = b.bar();
    EXPECT_EQ(bar.cooldownsText(), "0$0$0");
    // One value per spell in button order, as ticks left. The first button's 450 ticks are 15
    // seconds at x1.
    bar.setCooldownsLeft(450, 12, 1500);
    EXPECT_EQ(bar.cooldownsText(), "450$12$1500");
    // The same text comes from the battle's own count, so the bar has passed the values on and not
    // just kept them for display.
    EXPECT_EQ(brast::lvld::sprites::spells::SpellCooldowns::toText(), "450$12$1500");
    EXPECT_TRUE(bar.spellButtons()[0]->isCoolingDown());
    // While a spell cools down its inner btn is hidden; the reset below shows it again.
    EXPECT_FALSE(bar.spellButtons()[0]->btn()->visible());
    EXPECT_FALSE(bar.useResetSpellsItem(false)) << "only during a wave";
    b.h.tap(bar.btnNextWave());
    EXPECT_TRUE(bar.useResetSpellsItem(false));
    EXPECT_EQ(bar.cooldownsText(), "0$0$0");
    EXPECT_TRUE(bar.spellButtons()[0]->btn()->visible());
}

TEST(ActionBar, WhereItSlidesAwayADragSlidesItOutAndTheDropBringsItBack) {
    Bar b(101);
    auto& bar = b.bar();
    bar.setSlidesAway(true);  // as on a touch screen
    const double open = bar.openY();
    // The later checks compare with this resting place, so the bar must stand there before the
    // drag.
    ASSERT_EQ(bar.y(), open);
    ASSERT_GT(bar.slideSpeed(), 0);
    auto footman = bar.towerButtons()[0];
    const auto from = bar_pointer::centreOf(*footman);
    // Pressed, moved and released step by step, not with drag(), so that the bar can be looked at
    // while the button is held.
    b.h.driver.press(from.x, from.y);
    b.h.driver.frames(1);
    // y grows downwards, so a larger y means that the bar has begun to slide off the bottom.
    EXPECT_GT(bar.y(), open);
    b.h.driver.moveTo(b.cell(9, 5).x, b.cell(9, 5).y, 10, 1);
    EXPECT_EQ(bar.y(), bar.closedY());
    const auto to = b.cell(9, 5);
    b.h.driver.release(to.x, to.y);
    b.h.driver.frames(1);
    // 380 is the gold this map starts with here; the Footman takes 100 and leaves 280.
    EXPECT_EQ(b.h.runner.player()->wood(), 380 - 100);
    EXPECT_FALSE(footman->dragging()) << "where the bar slides away a build ends the selection";
    for (int f = 0; f < 20; ++f) b.h.runner.frame();
    // An exact comparison: after the slide back the bar must stop on its open place and not a step
    // beside it.
    EXPECT_EQ(bar.y(), open);
}

TEST(ActionBar, APauseEndsTheDragOfAButton) {
    Bar b(101);
    auto footman = b.bar().towerButtons()[0];
    const auto from = bar_pointer::centreOf(*footman);
    b.h.driver.press(from.x, from.y);
    b.h.driver.moveTo(b.cell(9, 5).x, b.cell(9, 5).y, 6, 1);
    // Without a drag under way the check after the pause would prove nothing.
    ASSERT_TRUE(footman->dragging());
    b.h.runner.clock().switchPause(true);
    EXPECT_FALSE(footman->dragging());
    // The pause is lifted before the release, so the missing building is due to the ended drag and
    // not to a game standing still.
    b.h.runner.clock().switchPause(false);
    const auto to = b.cell(9, 5);
    b.h.driver.release(to.x, to.y);
    b.h.driver.frames(1);
    EXPECT_EQ(b.h.runner.player()->wood(), 380) << "the release after the pause builds nothing";
}

TEST(ActionBar, AWallDraggedOntoTheRoadLengthensThePreviewAndOneAwayFromItLeavesIt) {
    Bar b(101);
    auto& bar = b.bar();
    ASSERT_TRUE(bar.isPathShown());
    auto preview = bar.pathPreview();
    ASSERT_TRUE(preview);
    // The path and the number of drawn cells before any wall stands; the later checks compare with
    // these.
    const auto cells = preview->cellsOnPath();
    const auto drawn = preview->drawnCells().size();
    ASSERT_FALSE(preview->isOnPath(3, 12));
    b.drag(*bar.wallButton(), b.cell(3, 12));
    // The payment proves that the wall was built; otherwise an unchanged preview would say nothing
    // about walls off the road.
    ASSERT_EQ(b.h.runner.player()->wood(), 380 - 15);
    EXPECT_EQ(preview->cellsOnPath(), cells);
    ASSERT_TRUE(preview->isOnPath(5, 4));
    EXPECT_EQ(bar.wallButton()->priceText(), "16");  // 15 + 10 % of 15, cut
    b.drag(*bar.wallButton(), b.cell(5, 4));
    // 380 - 15 - 16 leaves 349, so the second wall stands as well, now on the road.
    ASSERT_EQ(b.h.runner.player()->wood(), 380 - 15 - 16);
    // More drawn cells mean a longer way round the wall; the next check makes sure that the path
    // itself changed.
    EXPECT_GT(preview->drawnCells().size(), drawn);
    EXPECT_NE(preview->cellsOnPath(), cells);
    // The HUD tells the map's end whether the preview is on, and the map's teardown takes it away.
    EXPECT_TRUE(b.h.hud().pathPreviewOn());
    b.h.hud().destroyPaths();
    EXPECT_EQ(bar.pathPreview(), nullptr);
    bar.updatePaths();
    // The pointer is fetched again because updatePaths() makes a new preview after the teardown,
    // and the old variable still holds the one taken away.
    preview = bar.pathPreview();
    ASSERT_TRUE(preview);
    // The wave starts from a bubble's second tap: the preview and the bubbles go.
    ASSERT_FALSE(brast::gui::GUINextWaveBubble::instances().empty());
    auto bubble = brast::gui::GUINextWaveBubble::instances().front();
    b.h.tap(bubble->flag());
    b.h.tap(bubble->flag());
    EXPECT_TRUE(Wave::isWaveRunning());
    EXPECT_EQ(bar.pathPreview(), nullptr);
    EXPECT_TRUE(brast::gui::GUINextWaveBubble::instances().empty());
}

}  // namespace
