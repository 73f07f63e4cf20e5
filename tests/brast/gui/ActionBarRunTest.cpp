// ctest-label: hud
// A whole sample map played with the pointer alone, as a player plays it: towers of every kind dragged
// from the action bar onto the map, one upgraded to the b branch through the tower menu, another sold, a
// wall that lengthens the previewed road, a Firebolt on a group of monsters, the waves called from their
// bubbles, the game at x2, and the map won.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "brast/gui/GUIActionBar.hpp"
#include "brast/gui/GUINextWaveBubble.hpp"
#include "brast/gui/GUIPathPreview.hpp"
#include "brast/gui/GUISellBtn.hpp"
#include "brast/gui/GUISpellButton.hpp"
#include "brast/gui/GUITowerButton.hpp"
#include "brast/gui/GUITowerMenu.hpp"
#include "brast/gui/GUIUpgradeBtn.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/Wave.hpp"
#include "brast/lvld/sprites/monsters/AMonster.hpp"
#include "brast/rules/MathGdrValues.hpp"
#include "brast/rules/SpritesData.hpp"
#include "platform/display/MovieClip.hpp"
#include "tests/support/BarPointer.hpp"
#include "tests/support/HudMap.hpp"

namespace {

using brast::gui::GUIActionBar;
using brast::gui::GUINextWaveBubble;
using brast::gui::GUITowerMenu;
using brast::lvld::Wave;
using brast::lvld::sprites::ABuilding;
using platform::Point;

class PointerRun {
  public:
    explicit PointerRun(int map) : h(setup(map)) {
        // A player of level 3 (Firebolt open) whose equipment adds 900 % to every tower kind's damage.
        const auto xp = brast::rules::MathGdrValues::xpTotalForLeveling(2);
        h.runner.player()->addXp(static_cast<std::int32_t>(xp), false);
        h.runner.equipPlayer(900);
        h.start();
        h.runner.frames(2);
    }
    static test_support::HudMap::Setup setup(int map) {
        test_support::HudMap::Setup s;
        s.mapNumber = map;
        return s;
    }
    GUIActionBar& bar() const { return dynamic_cast<GUIActionBar&>(h.bar()); }
    int gold() const { return h.runner.player()->wood(); }

    Point cell(int column, int row) const { return bar_pointer::cellPoint(*h.runner.game, column, row); }
    static Point centre(const platform::DisplayObject& o) { return bar_pointer::centreOf(o); }
    void tapAt(Point p) { bar_pointer::tapAt(h.driver, p); }
    void drag(const platform::DisplayObject& from, Point to) { bar_pointer::drag(h.driver, from, to); }
    std::shared_ptr<ABuilding> buildingAt(int column, int row) const {
        auto* c = h.runner.game->civMap()->cellAt(column, row);
        auto* b = c && c->hasPlaceable() ? dynamic_cast<ABuilding*>(c->getPlaceable()) : nullptr;
        return b ? std::static_pointer_cast<ABuilding>(b->shared_from_this()) : nullptr;
    }
    void tapOn(const ABuilding& b) {
        tapAt(b.content()->parent()->localToGlobal({b.centerX(), b.centerY()}));
    }
    void tapOn(brast::gui::GUITowerMenuBtn& button) { tapAt(centre(*button.face())); }
    // Builds by dragging from the bar's button of that kind (0 Footman, 1 Archer, 2 Mage, 3 wall); the
    // drop ends the drag.
    std::shared_ptr<ABuilding> build(int kind, int column, int row) {
        const auto& button = bar().towerButtons()[static_cast<std::size_t>(kind)];
        drag(*button, cell(column, row));
        EXPECT_FALSE(button->dragging());
        return buildingAt(column, row);
    }
    bool ended() const { return h.runner.ended(); }
    bool shown(const std::shared_ptr<platform::DisplayObject>& o) const {
        return o && o->visible() && o->stage();
    }

    test_support::HudMap h;
};

TEST(ActionBarRun, TheFirstSampleMapIsWonWithThePointerAlone) {
    PointerRun r(101);
    auto& bar = r.bar();
    auto* menu = &GUITowerMenu::gI();
    r.h.runner.player()->resetResources(5000, 0, true);

    // A wall on the previewed road: the walkers' road is drawn longer.
    ASSERT_TRUE(bar.pathPreview());
    const auto drawn = bar.pathPreview()->drawnCells().size();
    ASSERT_TRUE(bar.pathPreview()->isOnPath(5, 4));
    ASSERT_TRUE(r.build(3, 5, 4));
    EXPECT_GT(bar.pathPreview()->drawnCells().size(), drawn);

    // One tower of each kind, then a defence along the roads, every one dragged from the bar.
    const std::vector<std::tuple<int, int, int>> towers = {
        {0, 6, 4},
        {1, 8, 5},
        {2, 8, 7},
        {0, 8, 3},
        {2, 6, 5},
        {1, 6, 7},
        {0, 8, 12},
        {2, 9, 13},
        {1, 14, 13},
        {0, 16, 13},
        {2, 14, 12},
        {1, 16, 12},
        {0, 12, 7},
        {2, 14, 5},
        // Under the flyers' straight line from the west entrance to the gate.
        {1, 3, 4},
        {2, 6, 8},
        {1, 9, 10},
        {2, 11, 12},
        {1, 13, 14},
        {2, 12, 13}};
    for (const auto& [kind, column, row] : towers) {
        const std::string price = bar.towerButtons()[static_cast<std::size_t>(kind)]->priceText();
        const int before = r.gold();
        auto b = r.build(kind, column, row);
        ASSERT_TRUE(b) << kind << " at " << column << "," << row;
        EXPECT_EQ(r.gold(), before - std::stoi(price));
    }
    // The Mage at (8, 7) up the b branch to level 3: two taps on each step's button.
    for (int place : {0, 2}) {
        auto before = r.buildingAt(8, 7);
        ASSERT_TRUE(before);
        r.tapOn(*before);
        ASSERT_TRUE(menu->isShown());
        auto* button = menu->buttonAt(place);
        ASSERT_TRUE(button && button->visible())
            << "place " << place << " level " << before->level << " shown " << menu->shownButtons().size();
        r.tapOn(*button);
        r.tapOn(*button);
    }
    auto mage = r.buildingAt(8, 7);
    ASSERT_TRUE(mage);
    EXPECT_EQ(mage->className(), brast::rules::SpritesData::className("TowerMage3b"));
    EXPECT_EQ(mage->level, 2);
    // An extra Archer sold for the refund its button shows.
    auto extra = r.build(1, 10, 5);
    ASSERT_TRUE(extra);
    r.tapOn(*extra);
    ASSERT_TRUE(menu->isShown());
    const int refund = std::stoi(menu->sellButton()->plateText());
    const int beforeSale = r.gold();
    r.tapOn(*menu->sellButton());
    r.tapOn(*menu->sellButton());
    EXPECT_EQ(r.buildingAt(10, 5), nullptr);
    EXPECT_EQ(r.gold(), beforeSale + refund);

    // x2, then the first wave from its bubble.
    r.tapAt(r.centre(*bar.mcSpeed()));
    EXPECT_EQ(r.h.runner.clock().ticksPerFrame, 2);
    ASSERT_FALSE(GUINextWaveBubble::instances().empty());
    auto bubble = GUINextWaveBubble::instances().front();
    r.tapAt(r.centre(*bubble->flag()));
    r.tapAt(r.centre(*bubble->flag()));
    ASSERT_TRUE(Wave::isWaveRunning());

    // A Firebolt on the first monsters well inside the map.
    auto fire = bar.spellButtons()[0];
    bool cast = false;
    for (int f = 0; f < 900 && !cast && !r.ended(); ++f) {
        r.h.runner.frame();
        for (const auto& w : brast::lvld::sprites::monsters::AMonster::monsters()) {
            auto m = w.lock();
            if (!m || !m->isAlive() || !m->displayClip()) continue;
            const Point at = r.h.runner.game->spritesLayer()->localToGlobal(m->centerPoint());
            if (at.x < 100 || at.x > 900 || at.y < 50 || at.y > 600 || !r.shown(fire)) continue;
            r.drag(*fire, at);
            cast = true;
            break;
        }
    }
    ASSERT_TRUE(cast);
    EXPECT_TRUE(fire->isCoolingDown());

    // Every next wave from its bubble, until the map is won; between waves the towers go up a level
    // where the gold allows it.
    int waves = 1;
    for (int f = 0; f < 60000 && !r.ended(); ++f) {
        if (!Wave::isWaveRunning() && !GUINextWaveBubble::instances().empty() &&
            r.h.runner.lvlMg().currentWave() < r.h.runner.lvlMg().nbWaves() - 1) {
            for (const auto& [kind, column, row] : towers) {
                auto t = r.buildingAt(column, row);
                if (!t || t->level >= 1) continue;
                r.tapOn(*t);
                auto* up = menu->isShown() ? menu->buttonAt(0) : nullptr;
                if (up && up->visible() && std::stoi(up->plateText()) <= r.gold()) {
                    r.tapOn(*up);
                    r.tapOn(*up);
                }
                if (menu->isShown()) GUITowerMenu::remove();
            }
            auto next = GUINextWaveBubble::instances().front();
            r.tapAt(r.centre(*next->flag()));
            r.tapAt(r.centre(*next->flag()));
            ++waves;
            continue;
        }
        r.h.runner.frame();
    }
    const auto outcome = r.h.runner.outcome();
    EXPECT_TRUE(outcome.won) << "lives " << outcome.lives << ", waves " << outcome.wavesPlayed;
    EXPECT_FALSE(outcome.lost);
    EXPECT_EQ(waves, r.h.runner.lvlMg().nbWaves());
    EXPECT_GT(outcome.lives, 0);
}

}  // namespace
