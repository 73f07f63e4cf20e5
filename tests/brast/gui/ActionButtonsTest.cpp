// ctest-label: hud
// The build and spell buttons on a real map (the sample map Map_101 headless, the pointer scripted on the
// stage): a drag from a button onto a cell builds there and pays the price shown, the refusals of a drop, and
// the spells' casts, locks and cool-downs as the battle counts them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brast/gui/GUISpellButton.hpp"
#include "brast/gui/GUITools.hpp"
#include "brast/gui/GUITowerButton.hpp"
#include "brast/lvld/sprites/towers/ATower.hpp"
#include "brast/lvld/sprites/walls/AWall.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "platform/input/PointerDriver.hpp"
#include "platform/input/PointerInput.hpp"
#include "tests/support/BarPointer.hpp"
#include "tests/support/MapRunner.hpp"
#include "tests/support/ShippedTexts.hpp"

namespace {

using brast::gui::AGUITowerSpellButton;
using brast::gui::GUISpellButton;
using brast::gui::GUITowerButton;
using brast::lvld::sprites::ABuilding;
using brast::lvld::sprites::spells::SpellCooldowns;
using platform::Point;

// Puts single buttons on the stage of a running map, without using the bar. The helpers make the
// buttons and note them in a shared list, through which setGold() refreshes them and TearDown()
// destroys them. The scripted pointer drives the map's frames, so game time passes during each
// drag.
class ActionButtons : public ::testing::Test {
  protected:
    void SetUp() override {
        test_support::loadShippedTexts("en");  // the toasts are read in English
        startMap(101);
    }
    // Undoes startMap() backwards: the buttons go while their stage and pointer still exist, then
    // the driver, which works on the input, then the input, which was built on the map's stage,
    // and the map last.
    void TearDown() override {
        for (auto& b : buttons) b->destroy();
        buttons.clear();
        driver.reset();
        input.reset();
        run.reset();
    }

    void startMap(int n) {
        run = std::make_unique<map_runner::MapRunner>(map_runner::Options::map(n));
        input = std::make_unique<platform::PointerInput>(run->stage);
        // Each frame the driver asks for is a full frame of the map. That is why a drag lasts long
        // enough to count as one, and why a cool-down may already have lost a tick when a test
        // reads it.
        driver = std::make_unique<platform::PointerDriver>(*input, [this] { run->frame(); });
        run->start();
        run->frames(2);
        // The links are shared by the buttons and not kept per button. The hook stores its texts
        // in this fixture, so it is set again with each map.
        AGUITowerSpellButton::links().showToast = [this](const std::string& t) { toasts.push_back(t); };
    }

    // A build button of the bar's kind, standing at (x, y) on the stage.
    std::shared_ptr<GUITowerButton> towerButton(const std::string& shortClass, const std::string& content,
                                                double x = 120, double y = 700) {
        // The button is made from its symbol name and then cast to its type. The check is an
        // EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
        auto b = std::dynamic_pointer_cast<GUITowerButton>(
            platform::AssetLibrary::gI().create("com.quorl.brast.gui.GUITowerButton"));
        EXPECT_TRUE(b);
        b->setX(x);
        b->setY(y);
        run->stage->addChild(b);
        b->init();
        // The unit decides what the button offers; the short class name is first turned into the
        // full one that the factory takes.
        b->setUnit(brast::lvld::sprites::SpriteFactory::make(brast::rules::SpritesData::className(shortClass),
                                                             content, 0, 0, run->player(), true));
        // From here on setGold() refreshes the button. One made after setGold() has to find the
        // gold already set, as in the first test.
        buttons.push_back(b);
        return b;
    }
    std::shared_ptr<GUITowerButton> footmanButton() {
        return towerButton("TowerFootman1", "com.quorl.brast.parseid.monster.Fantassin1");
    }
    // Makes a spell button in the order init, unit, cool-down. The tests raise the player's level
    // first, since it decides whether the button comes up locked.
    std::shared_ptr<GUISpellButton> spellButton(SpellCooldowns::Spell spell, double x = 400, double y = 700) {
        auto b = std::dynamic_pointer_cast<GUISpellButton>(platform::AssetLibrary::gI().create(
            std::string("com.quorl.brast.gui.") + GUISpellButton::symbolOf(spell)));
        EXPECT_TRUE(b);
        b->setX(x);
        b->setY(y);
        run->stage->addChild(b);
        // The spell's enum value is the index into the table of unlock levels; Freeze, for one,
        // gets level 8 from it.
        b->init(brast::lvld::APlayer::SPELL_UNLOCK_LEVELS[static_cast<std::size_t>(spell)]);
        b->makeUnit();
        b->setCooldown();
        buttons.push_back(b);
        return b;
    }

    // Follows a dotted path such as "mcLock.mcValue". If there is no text field at its end, the
    // answer names the path, so a comparison fails with a readable message instead of a null
    // access.
    static std::string GuiText(const platform::DisplayObject& o, const std::string& path) {
        auto field = brast::gui::GUITools::txt(brast::gui::GUITools::child(o, path));
        return field ? field->text() : "<no text " + path + ">";
    }
    static Point centreOf(const platform::DisplayObject& o) { return bar_pointer::centreOf(o); }
    Point cellPoint(int column, int row) const { return bar_pointer::cellPoint(*run->game, column, row); }
    // Counts a sprite only if it is a building, can be sold and has no destroyReason; a building
    // that is already marked as destroyed but still in the player's list is left out.
    std::vector<std::shared_ptr<ABuilding>> buildings() const {
        std::vector<std::shared_ptr<ABuilding>> out;
        for (const auto& s : run->player()->sprites())
            if (auto b = std::dynamic_pointer_cast<ABuilding>(s); b && !b->destroyReason && b->sellable)
                out.push_back(b);
        return out;
    }
    bool builtAt(int column, int row) const {
        for (const auto& b : buildings())
            if (b->cellI() == column && b->cellJ() == row) return true;
        return false;
    }
    // Experience up to the start of that level.
    void setPlayerLevel(int level) {
        // Only the missing experience is added: the total at which the level starts, less what the
        // player has. Level 8 asks for the total for 7. A level can be raised but not lowered, and
        // the check at the end fails if a test tries.
        const auto need =
            brast::rules::MathGdrValues::xpTotalForLeveling(level - 1) - run->player()->xpTotal();
        if (need > 0) run->player()->addXp(static_cast<std::int32_t>(need), false);
        ASSERT_EQ(run->player()->level(), level);
    }
    // The gold changes; the buttons re-check what they show, as the bar has them do.
    void setGold(int gold) {
        // No bar is asked to follow the gold here, so the buttons in the list are refreshed by
        // hand.
        run->player()->resetResources(gold, 0, true);
        for (auto& b : buttons) b->refreshState(run->player().get(), true);
    }
    // Six steps hold the button long enough for a real drag: two steps last 66 ms, so six take
    // about 200 ms, above the 140 ms under which a release counts as a tap.
    void dragTo(const platform::DisplayObject& from, Point to, int steps = 6) {
        bar_pointer::drag(*driver, from, to, steps);
    }

    // The order of these three matters: members are destroyed from the last to the first, and each
    // one uses the one declared before it.
    std::unique_ptr<map_runner::MapRunner> run;
    std::unique_ptr<platform::PointerInput> input;
    std::unique_ptr<platform::PointerDriver> driver;
    // Held by their common base, so build and spell buttons share one list for refreshing and
    // clean-up.
    std::vector<std::shared_ptr<AGUITowerSpellButton>> buttons;
    std::vector<std::string> toasts;
};

TEST_F(ActionButtons, ADragFromTheFootmanButtonBuildsOnTheCellAndPaysThePriceShown) {
    setGold(1000);
    auto button = footmanButton();
    const std::string shown = button->priceText();
    ASSERT_EQ(shown, "100");
    dragTo(*button, cellPoint(9, 5));
    ASSERT_TRUE(builtAt(9, 5));
    EXPECT_EQ(run->player()->wood(), 1000 - 100);
    // One more Footman stands: the next costs 10 % of the base more, and the button says so.
    EXPECT_EQ(button->priceText(), "110");
    dragTo(*button, cellPoint(10, 4));
    ASSERT_TRUE(builtAt(10, 4));
    EXPECT_EQ(run->player()->wood(), 1000 - 100 - 110);
    // The rise is 10 % of the base price for each Footman standing, not of the last price: 100,
    // 110, 120, where a compound rise would give 121.
    EXPECT_EQ(button->priceText(), "120");
    EXPECT_EQ(buildings().size(), 2u);
}

TEST_F(ActionButtons, ExactlyThePriceBuildsDownToNoGoldAndOneLessIsRefused) {
    // Made before the gold is set, so setGold() re-checks it both times.
    auto button = footmanButton();
    setGold(100);
    EXPECT_FALSE(button->unavailableShown());
    dragTo(*button, cellPoint(9, 5));
    EXPECT_TRUE(builtAt(9, 5));
    EXPECT_EQ(run->player()->wood(), 0);
    // One below the new price, the closest case that must be refused; the 100 above was the
    // closest that must pass.
    setGold(109);  // the next costs 110
    EXPECT_TRUE(button->unavailableShown());
    dragTo(*button, cellPoint(10, 4));
    EXPECT_FALSE(builtAt(10, 4));
    EXPECT_EQ(run->player()->wood(), 109);
    // A refused drop ends the drag too, so the button does not stay attached to the pointer.
    EXPECT_FALSE(button->dragging());
}

TEST_F(ActionButtons, AKindTheGuidedMapKeepsBackCannotBeBuilt) {
    // Refuses only level 0 of the mage tower, which is the building itself before any upgrade;
    // other buildings and levels stay allowed.
    struct NoMages : brast::game::TutorialLink {
        bool isLevelAllowed(const std::string& buildingClass, int level) const override {
            return !(level == 0 && buildingClass == brast::rules::SpritesData::className("TowerMage1"));
        }
    };
    // Set before the buttons are made, because nothing in this test refreshes them afterwards.
    run->links().tutorial = std::make_shared<NoMages>();
    // Gold for either tower, so the price cannot be the reason for the refusal. The Footman button
    // serves as the counter-check.
    setGold(1000);
    auto footman = footmanButton();
    auto mage = towerButton("TowerMage1", "com.quorl.brast.parseid.monster.Mage1", 260);
    EXPECT_FALSE(footman->unavailableShown());
    EXPECT_TRUE(mage->unavailableShown());
    dragTo(*mage, cellPoint(9, 5));
    EXPECT_TRUE(buildings().empty());
    EXPECT_EQ(run->player()->wood(), 1000);
}

TEST_F(ActionButtons, QuickTapsStillReleasesAndTheStageEdgeNeverBuild) {
    setGold(1000);
    auto button = footmanButton();
    // Press and release 66 ms apart (under 140 ms), even over a buildable cell.
    dragTo(*button, cellPoint(9, 5), 2);
    EXPECT_TRUE(buildings().empty());
    EXPECT_FALSE(button->dragging());
    // Held long enough but released less than 2 pixels from the press.
    const Point p = centreOf(*button);
    // Eight frames are about 260 ms, well over the tap limit, so only the distance can refuse this
    // release: 1 pixel across and 1 up is about 1.4, under the 2 needed.
    driver->press(p.x, p.y);
    driver->frames(8);
    driver->release(p.x + 1, p.y - 1);
    driver->frames(1);
    EXPECT_TRUE(buildings().empty());
    EXPECT_FALSE(button->dragging());
    // Released 3 pixels from the left edge: nothing is placed, and the drag ends.
    dragTo(*button, {3, cellPoint(1, 5).y});
    EXPECT_TRUE(buildings().empty());
    EXPECT_FALSE(button->dragging());
    // Checked after the three refusals together: none of them took gold.
    EXPECT_EQ(run->player()->wood(), 1000);
    // A real drag still builds afterwards.
    dragTo(*button, cellPoint(9, 5));
    EXPECT_TRUE(builtAt(9, 5));
}

TEST_F(ActionButtons, FireboltCastOnAGroupRestartsItsCoolDownWhichCountsOnlyDuringWaves) {
    setPlayerLevel(3);
    auto fire = spellButton(SpellCooldowns::Firebolt);
    ASSERT_FALSE(fire->isLevelLocked());
    EXPECT_EQ(fire->cooldownTotal(), 900);  // 30 seconds of ticks at x1
    run->launchNextWave();
    std::shared_ptr<brast::lvld::sprites::monsters::AMonster> target;
    // Waits for a monster that has come into view and stops after 600 frames at the latest. The
    // inner loop does not break, so of several that fit in one frame the last is taken.
    for (int f = 0; f < 600 && !target; ++f) {
        run->frame();
        for (const auto& w : brast::lvld::sprites::monsters::AMonster::monsters())
            if (auto m = w.lock(); m && m->isAlive() && m->displayClip()) {
                const Point at = run->game->spritesLayer()->localToGlobal(m->centerPoint());
                // Keeps the aim well inside the stage: away from the left edge, where a drop is
                // refused, and above the button, which stands at y 700.
                if (at.x > 100 && at.x < 900 && at.y > 50 && at.y < 600) target = m;
            }
    }
    ASSERT_TRUE(target);
    const double life = target->hp();
    dragTo(*fire, run->game->spritesLayer()->localToGlobal(target->centerPoint()));
    EXPECT_TRUE(fire->isCoolingDown());
    // The cast sets 900, and the frame after the release may already have counted one tick, so 899
    // passes as well.
    EXPECT_GE(fire->cooldownLeft(), 900 - 1);
    EXPECT_TRUE(fire->unavailableShown());
    EXPECT_FALSE(fire->btn()->visible());
    // The spell gets 20 frames to take effect. The target may have died by then, so the next check
    // accepts either less life or death.
    for (int f = 0; f < 20; ++f) run->frame();
    EXPECT_TRUE(target->hp() < life || !target->isAlive());
    // 60 ticks left: 60 frames at x1 and 30 at x2 while a wave runs; none between waves.
    for (int speed : {1, 2}) {
        fire->setCooldownLeft(60);
        // Set directly on the map, without the speed switch and the skill it may ask for.
        run->game->lvlD()->ticksPerFrame = speed;
        int frames = 0;
        // The limit of 200 frames keeps a cool-down that never ends from hanging the test; the
        // count check then fails.
        while (fire->isCoolingDown() && frames < 200) {
            // The cool-down stands still between waves. If a wave ends on the way, a new one is
            // started at once, or the idle frames would be counted too.
            if (!brast::lvld::Wave::isWaveRunning()) run->launchNextWave();
            run->frame();
            ++frames;
        }
        // Each frame takes as many ticks as the speed: 60 / 1 = 60 frames and 60 / 2 = 30.
        EXPECT_EQ(frames, 60 / speed) << "x" << speed;
    }
    EXPECT_TRUE(fire->btn()->visible());
    EXPECT_FALSE(fire->unavailableShown());
}

TEST_F(ActionButtons, APlayerOfLevelSevenHasFireboltAndFindsFreezeLockedUntilLevelEight) {
    setPlayerLevel(7);
    auto fire = spellButton(SpellCooldowns::Firebolt, 300);
    auto freeze = spellButton(SpellCooldowns::Freeze, 500);
    EXPECT_FALSE(fire->isLevelLocked());
    EXPECT_TRUE(freeze->isLevelLocked());
    EXPECT_EQ(GuiText(*freeze, "mcLock.mcValue"), "8");
    // A locked spell has no inner btn at all, unlike one that is cooling down, whose btn exists
    // but is hidden.
    EXPECT_FALSE(freeze->btn());
    const Point p = centreOf(*freeze);
    driver->click(p.x, p.y);
    driver->frames(1);
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "Available at level 8");
    // The tap on the locked button only gives the message; no cool-down has started.
    EXPECT_EQ(SpellCooldowns::remaining(SpellCooldowns::Freeze), 0);
}

TEST_F(ActionButtons, FreezeIsCastByATapOnItsButton) {
    setPlayerLevel(8);
    auto freeze = spellButton(SpellCooldowns::Freeze);
    ASSERT_FALSE(freeze->isLevelLocked());
    run->launchNextWave();
    const Point p = centreOf(*freeze);
    driver->click(p.x, p.y);
    driver->frames(1);
    // The tap casts at once without a target on the map; of the 660 ticks one has gone in the
    // frame that follows.
    EXPECT_EQ(freeze->cooldownLeft(), 660 - 1);
    EXPECT_FALSE(freeze->dragging());
    // A second tap while it cools down casts nothing.
    driver->click(p.x, p.y);
    driver->frames(1);
    // Just one more tick has passed. A second cast would have started from 660 again and shown
    // 659.
    EXPECT_EQ(freeze->cooldownLeft(), 660 - 2);
}

TEST_F(ActionButtons, TheShortCoolDownMapGivesEachButtonItsShare) {
    setPlayerLevel(20);
    // This is the cool-downs' own startMap, not the fixture's: map 101 keeps running and only the
    // cool-down rules change. It comes before the buttons are made, as they take their totals
    // then.
    SpellCooldowns::startMap("Map_35");
    // Indexed by the spell's enum value. Firebolt drops from 900 to 90, a tenth, and Freeze from
    // 660 to 198, three tenths, so the map does not use one factor for them all.
    const int expected[] = {90, 198, 300};
    for (SpellCooldowns::Spell s :
         {SpellCooldowns::Firebolt, SpellCooldowns::Freeze, SpellCooldowns::Berserk})
        EXPECT_EQ(spellButton(s, 200 + 150 * s)->cooldownTotal(), expected[s]) << GUISpellButton::symbolOf(s);
}

}  // namespace
