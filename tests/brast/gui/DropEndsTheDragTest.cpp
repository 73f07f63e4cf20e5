// ctest-label: newcomer
// A building dragged from the bar and dropped on the map is built once: the drop ends the drag, so the
// next tap (on Pause, on the map) builds nothing; a release on the HUD never builds, nor does one that
// would put the building under the bar. A wall lands on the cell under the pointer
// wherever in the cell the pointer is.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brast/gui/GUIActionBar.hpp"
#include "brast/gui/GUITowerButton.hpp"
#include "brast/gui/PopupIngameMenu.hpp"
#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapContainer.hpp"
#include "brast/lvld/sprites/ABuilding.hpp"
#include "tests/support/BarPointer.hpp"
#include "tests/support/HudMap.hpp"

namespace {

using brast::gui::GUIActionBar;
using platform::Point;

class DropEndsTheDrag : public ::testing::Test {
  protected:
    void SetUp() override {
        h.start();
        h.runner.frames(2);
        h.runner.player()->resetResources(5000, 0, true);
        // A buildable cell with room around it, above the bar.
        const auto& map = *h.runner.game->civMap();
        for (int j = 1; j + 1 < map.gridSize().y && column < 0; ++j)
            for (int i = 1; i + 1 < map.gridSize().x && column < 0; ++i)
                if (map.cellAt(i, j)->isBuildableAll() && map.cellAt(i + 1, j)->isBuildableAll())
                    column = i, row = j;
        ASSERT_GE(column, 0);
    }

    GUIActionBar& bar() const { return dynamic_cast<GUIActionBar&>(h.bar()); }
    const std::shared_ptr<brast::gui::GUITowerButton>& button(int kind) const {
        return bar().towerButtons()[static_cast<std::size_t>(kind)];
    }
    int gold() const { return h.runner.player()->wood(); }
    int buildings() const {
        int n = 0;
        const auto& map = *h.runner.game->civMap();
        for (int i = 0; i < map.gridSize().x; ++i)
            for (int j = 0; j < map.gridSize().y; ++j) n += map.cellAt(i, j)->hasPlaceable() ? 1 : 0;
        return n;
    }
    bool builtAt(int i, int j) const { return h.runner.game->civMap()->cellAt(i, j)->hasPlaceable(); }
    Point cell(int i, int j) const { return bar_pointer::cellPoint(*h.runner.game, i, j); }
    void drag(int kind, Point to) { bar_pointer::drag(h.driver, *button(kind), to); }

    test_support::HudMap h{test_support::HudMap::Setup{}};
    int column = -1, row = -1;
};

TEST_F(DropEndsTheDrag, ADropThenATapOnPauseLeavesGoldAndBuildingsAsTheyWere) {
    for (int kind : {0, 2, 3}) {  // Footman, Mage, wall
        SCOPED_TRACE(kind);
        const int before = buildings();
        drag(kind, cell(column, row));
        ASSERT_TRUE(builtAt(column, row));
        EXPECT_EQ(buildings(), before + 1);
        EXPECT_FALSE(button(kind)->dragging()) << "the drop ends the drag";
        const int goldBefore = gold();
        const std::string price = button(kind)->priceText();
        // The next tap, on Pause: the pause menu opens and nothing is built.
        ASSERT_TRUE(h.tap(bar().btnMenu()));
        EXPECT_EQ(gold(), goldBefore);
        EXPECT_EQ(buildings(), before + 1);
        EXPECT_EQ(button(kind)->priceText(), price);
        ASSERT_NE(brast::gui::PopupIngameMenu::gI(), nullptr);
        ASSERT_TRUE(h.tap(brast::gui::PopupIngameMenu::gI()->button("btnResume")));
        // A tap on the map builds nothing either.
        bar_pointer::tapAt(h.driver, cell(column + 1, row));
        EXPECT_FALSE(builtAt(column + 1, row));
        EXPECT_EQ(gold(), goldBefore);
        auto* b = dynamic_cast<brast::lvld::sprites::ABuilding*>(
            h.runner.game->civMap()->cellAt(column, row)->getPlaceable());
        ASSERT_NE(b, nullptr);
        h.runner.sell(*b);
    }
}

TEST_F(DropEndsTheDrag, ReleasesOnTheHudOrUnderTheBarBuildNothing) {
    const auto& stage = *h.runner.stage;
    const auto barBounds = bar().getBounds(&stage);
    const Point onBarBackground{barBounds.x + barBounds.width * 0.3, barBounds.y + barBounds.height - 4};
    // Over the bar, the ghost's cell is the last row of the map, hidden under the bar.
    for (const Point to : {bar_pointer::centreOf(*bar().btnMenu()), onBarBackground}) {
        SCOPED_TRACE(std::to_string(to.x) + ", " + std::to_string(to.y));
        const int goldBefore = gold(), before = buildings();
        drag(0, to);
        EXPECT_EQ(buildings(), before);
        EXPECT_EQ(gold(), goldBefore);
        EXPECT_FALSE(button(0)->dragging());
        if (auto* pause = brast::gui::PopupIngameMenu::gI()) h.tap(pause->button("btnResume"));
    }
}

TEST_F(DropEndsTheDrag, AWallLandsOnTheCellUnderThePointerWhereverInTheCell) {
    const double w = brast::lvld::AMapContainer::cellWidth, hgt = brast::lvld::AMapContainer::cellHeight;
    const Point middle = cell(column, row);
    const int before = buildings();
    const Point corners[] = {{middle.x - w * 0.4, middle.y - hgt * 0.4},
                             {middle.x + w * 0.4, middle.y + hgt * 0.4}};
    for (const Point to : corners) {
        drag(3, to);
        ASSERT_TRUE(builtAt(column, row));
        EXPECT_EQ(buildings(), before + 1);
        auto* b = dynamic_cast<brast::lvld::sprites::ABuilding*>(
            h.runner.game->civMap()->cellAt(column, row)->getPlaceable());
        ASSERT_NE(b, nullptr);
        h.runner.sell(*b);
    }
}

}  // namespace
