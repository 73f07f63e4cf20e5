// ctest-label: grid
#include "tests/support/GridProbe.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/GridText.hpp"
#include "brast/lvld/TextMapContainer.hpp"

#include "platform/display/Sprite.hpp"
#include "platform/events/Event.hpp"
#include "tests/support/StaticStateReset.hpp"
#include "tools/GameConfig.hpp"
#include "tools/ListenerMgr.hpp"
#include "tools/events/MapContainerEvent.hpp"
#include "tools/system/ScreenInfo.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

using namespace brast::lvld;
using tools::system::ScreenInfo;

namespace {

// The cell size is static and outlives a test, so a test sets its layout before it builds a map or
// converts a length.
void useLayout(int width) {
    ScreenInfo::designWidth = width;
    AMapContainer::setCellSizeForLayout();
}

std::string repeatRows(const std::string& row, int rows) {
    std::string out;
    for (int k = 0; k < rows; ++k) {
        out += row + "\n";
    }
    return out;
}

// Owns a map for one test. The constructor adds it to the holder before init, which needs a
// parent. The destructor body calls destroy while the holder still lives, also when an ASSERT
// leaves the test early.
struct BuiltMap {
    std::shared_ptr<platform::Sprite> holder = std::make_shared<platform::Sprite>();
    std::shared_ptr<TextMapContainer> map;

    explicit BuiltMap(const std::string& text) : map(std::make_shared<TextMapContainer>(text)) {
        holder->addChild(map);
        map->init(nullptr);
    }
    ~BuiltMap() { map->destroy(); }
};

}  // namespace

TEST(AMapContainerGeometry, LayoutTable) {
    const test_support::StaticStateReset clean;
    struct Row {
        int layout, w, h, halfW, halfH, offY, third, quarter;
        double lengthScale, layoutScale;
    };
    // Halves round up, while the y offset is half the height cut towards zero: height 53 gives 27
    // and -26. Thirds and quarters go to the nearest whole number: 53 / 3 gives 18, 22 / 4 gives
    // 6. lengthScale is the cell width over 106 and layoutScale the layout over 2048, so rounding
    // sets them apart at 1136: 59 / 106 against 1136 / 2048.
    const Row rows[] = {
        {2048, 106, 96, 53, 48, -48, 32, 24, 1.0, 1.0},
        {1280, 66, 60, 33, 30, -30, 20, 15, 0.622642, 0.625},
        {1136, 59, 53, 30, 27, -26, 18, 13, 0.556604, 0.554688},
        {1024, 53, 48, 27, 24, -24, 16, 12, 0.5, 0.5},
        {960, 50, 45, 25, 23, -22, 15, 11, 0.471698, 0.46875},
        {800, 41, 37, 21, 19, -18, 12, 9, 0.386792, 0.390625},
        {480, 25, 22, 13, 11, -11, 7, 6, 0.235849, 0.234375},
    };
    for (const Row& r : rows) {
        useLayout(r.layout);
        EXPECT_EQ(AMapContainer::layout().cellWidth, r.w) << r.layout;
        EXPECT_EQ(AMapContainer::layout().cellHeight, r.h) << r.layout;
        EXPECT_EQ(AMapContainer::layout().halfCellWidth, r.halfW) << r.layout;
        EXPECT_EQ(AMapContainer::layout().halfCellHeight, r.halfH) << r.layout;
        EXPECT_EQ(AMapContainer::layout().mapOffsetY, r.offY) << r.layout;
        EXPECT_EQ(AMapContainer::layout().mapOffsetX, -r.w) << r.layout;
        EXPECT_EQ(AMapContainer::layout().thirdCellHeight, r.third) << r.layout;
        EXPECT_EQ(AMapContainer::layout().quarterCellHeight, r.quarter) << r.layout;
        // The table holds the scales to six decimals, hence a tolerance of half a unit in the last
        // one.
        EXPECT_NEAR(AMapContainer::layout().lengthScale, r.lengthScale, 5e-7) << r.layout;
        EXPECT_NEAR(AMapContainer::layout().layoutScale, r.layoutScale, 5e-7) << r.layout;
        EXPECT_DOUBLE_EQ(AMapContainer::layout().subCellWidth, r.w / 3.0);
        EXPECT_DOUBLE_EQ(AMapContainer::layout().cellDiagonal, std::sqrt(2.0 * r.w * r.w));
        EXPECT_DOUBLE_EQ(AMapContainer::layout().screenTopLeftOnMap.y, -r.offY);
    }
    // A width missing from the table keeps the previous cell size.
    useLayout(800);
    useLayout(1000);
    EXPECT_EQ(AMapContainer::layout().cellWidth, 41);
    useLayout(2048);
}

TEST(AMapContainerGeometry, Conversions) {
    useLayout(2048);
    // Columns are floored, not truncated: a position just left of the map gives -1, where
    // truncation would give 0 and pass for the first column.
    EXPECT_EQ(AMapContainer::columnOf(-1), -1);
    EXPECT_EQ(AMapContainer::nearestColumn(AMapContainer::layout().cellWidth / 2.0), 1);
    EXPECT_EQ(AMapContainer::rowOf(95.9), 0);
    // Container coordinates are map coordinates plus the offset (-106, -48), so that point is the
    // corner of cell (0, 0).
    EXPECT_EQ(AMapContainer::columnOfContainerX(-106), 0);
    EXPECT_EQ(AMapContainer::rowOfContainerY(-48), 0);
    // 2 x 106 + 53 = 265. The container form adds the offset: column 1 gives 159 - 106 = 53, and
    // the fractional row 2.5 gives 240 + 48 - 48.
    EXPECT_EQ(AMapContainer::cellCentreX(2), 265);
    EXPECT_EQ(AMapContainer::cellCentreY(1), 144);
    EXPECT_EQ(AMapContainer::cellCentreContainerX(1), 53);
    EXPECT_EQ(AMapContainer::cellCentreContainerY(2.5), 240);
    // A sub-cell is 106 / 3 = 35.33 wide, so 35.4 is just inside column 1.
    EXPECT_EQ(AMapContainer::subColumnOf(35.4), 1);
    EXPECT_EQ(AMapContainer::subRowOf(-0.5), -1);
}

TEST(AMapContainer, InitNeedsAParentAndSendsReadyOnTheNextFrame) {
    useLayout(2048);
    auto lone = std::make_shared<TextMapContainer>("BB\nBB\n");
    try {
        lone->init(nullptr);
        FAIL() << "init without parent";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "must be added");
    }

    BuiltMap m("BB\nBB\n");
    EXPECT_EQ(AMapContainer::getCurrent(), m.map.get());
    int ready = 0;
    const platform::Listener onReady = platform::makeListener([&](platform::Event&) { ++ready; });
    m.map->addEventListener(tools::events::MapContainerEvent::READY, onReady);
    // init has already run in BuiltMap; as READY waits for a frame, a listener added after init
    // still gets it.
    EXPECT_EQ(ready, 0);
    m.map->dispatchEvent(platform::Event(platform::Event::ENTER_FRAME));
    EXPECT_EQ(ready, 1);
    // READY goes out once: a second frame sends nothing more, and the map's listener group is
    // empty by then.
    m.map->dispatchEvent(platform::Event(platform::Event::ENTER_FRAME));
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(tools::ListenerMgr::gI().countInGroup(AMapContainer::LISTENER_GROUP), 0u);
    ASSERT_NE(m.map->mcContent(), nullptr);
    EXPECT_EQ(m.map->mcContent()->parent(), m.map.get());
}

TEST(AMapContainer, GridCostMapsAndWindow) {
    useLayout(2048);
    BuiltMap m(repeatRows("SRRRRRRRRRRRRRRRRRRG", 10));  // 20 x 10 cells, 60 x 30 sub-cells
    AMapContainer& map = *m.map;
    EXPECT_EQ(map.gridSize(), (GridPoint{20, 10}));
    EXPECT_EQ(map.subGridSize(), (GridPoint{60, 30}));

    // windowOrigin overwrites the point with the top left corner of its 15 x 15 window, kept
    // inside the grid: with 60 x 30 sub-cells the last corner is (45, 15).
    GridPoint p{3, 3};
    map.windowOrigin(p);
    EXPECT_EQ(p, (GridPoint{0, 0}));
    p = {58, 29};
    map.windowOrigin(p);
    EXPECT_EQ(p, (GridPoint{45, 15}));

    // A grid is kept per weight and handed out by reference. A call refreshes it unless the second
    // argument is false, so c35 itself shows the wall's 10 + 35 x 200 / 100 = 80 after the next
    // getCostMap(35), and the grid for weight 40 holds 90 beside it.
    const CostGrid& c35 = map.getCostMap(35);
    EXPECT_EQ(&map.getCostMap(35), &c35);
    EXPECT_EQ(c35[5][5], 10);
    GridProbe wall(CellOccupant::Kind::Wall, "wall", 200);
    map.cells()[5][5]->addSprite(&wall);
    EXPECT_EQ(map.getCostMap(35, false)[5][5], 10);  // not refreshed
    EXPECT_EQ(map.getCostMap(35)[5][5], 80);
    EXPECT_EQ(map.getCostMap(40)[5][5], 90);
    EXPECT_EQ(c35[5][5], 80);

    GridProbe monster(CellOccupant::Kind::Mobile, "monster");
    map.subCells()[9][9]->addSprite(&monster);
    // The last two arguments are the window's origin, so w[a][b] is sub-cell (3 + a, 3 + b).
    const CostGrid& w = map.getWindowCostMap(35, 3, 3);
    EXPECT_EQ(w.columns(), 15);
    EXPECT_EQ(w[6][6], MapCell::COST_BLOCKED);  // sub-cell (9, 9), on a road
    EXPECT_EQ(w[12][12], 80);                   // sub-cell (15, 15) of the wall cell
    EXPECT_EQ(w[0][0], 10);
    // The probes are declared after m and die before its destructor destroys the map, so they come
    // off the grid here.
    map.subCells()[9][9]->removeSprite(&monster);
    map.cells()[5][5]->removeSprite(&wall);

    // Sub-cell look-up remembers its indices.
    map.lastSubColumn = 4;
    EXPECT_EQ(map.subCellAt(10, 96 * 10 + 1), nullptr);
    EXPECT_EQ(map.lastSubColumn, 4);
    EXPECT_EQ(map.lastSubCell(), nullptr);
    MapSubCell* s = map.subCellAt(36, 33);
    EXPECT_EQ(s, map.subCells()[1][1].get());
    EXPECT_EQ(map.lastSubCell(), s);
    EXPECT_EQ(map.subCellAt(-1, 33), nullptr);
    EXPECT_EQ(map.lastSubColumn, -1);
}

TEST(AMapContainer, GridQueries) {
    useLayout(2048);
    BuiltMap m("SBX\nRRG\n");
    AMapContainer& map = *m.map;
    EXPECT_EQ(map.cellAtContainerXY(-106, -48), map.cells()[0][0].get());
    EXPECT_EQ(map.cellAtContainerXY(-107, -48), nullptr);
    EXPECT_EQ(map.cellAtPoint(platform::Point(-50, -10)), map.cells()[0][0].get());
    EXPECT_EQ(map.cellAtPoint(platform::Point(-110, 0)), nullptr);
    EXPECT_EQ(map.clampColumn(7.5), 2);
    EXPECT_EQ(map.clampColumn(1.7, 2), 1);
    EXPECT_EQ(map.clampRow(-3), 0);
    EXPECT_EQ(map.cellsInRect(1, 0, 5, 5).size(), 4u);
    // Margins are added to the bounds: -1 on the left admits column -1, and 1 on the right admits
    // column 3, one past the last.
    EXPECT_TRUE(map.isInsideWithMargins(-1, 0, -1));
    EXPECT_FALSE(map.isInsideWithMargins(3, 0));
    EXPECT_TRUE(map.isInsideWithMargins(3, 0, 0, 0, 1));

    const GridShapeUtils::BoolMask plus = *GridShapeUtils::cross(1);
    EXPECT_EQ(map.cellsUnderMask(plus, 0, 0).size(), 4u);  // (1,0), (0,1), (1,1), (2,1)
    // Offset (1, -1) puts the five mask cells on (1, 0), (2, -1), (2, 0), (2, 1) and (3, 0); the
    // two outside the grid are dropped.
    const auto passable = map.cellsUnderMask(plus, 1, -1, true, 1);
    ASSERT_EQ(passable.size(), 2u);  // (1, 0) and (2, 1), mask column by column; (2, 0) is blocked
    EXPECT_EQ(passable[0], map.cells()[1][0].get());
    EXPECT_EQ(passable[1], map.cells()[2][1].get());
    EXPECT_EQ(map.cellsUnderMask(plus, 1, -1).size(), 3u);

    EXPECT_EQ(map.toString_Desc(), "\t10\t10\t-300\n\t10\t10\t10\n");

    // A sub-grid smaller than the window: the window reaches past it, where it reads blocked.
    GridPoint origin{4, 4};
    // The sub-grid is 9 x 6, so fitting a window of 15 inside it would need a negative origin; the
    // origin is held at 0 instead.
    map.windowOrigin(origin);
    EXPECT_EQ(origin, (GridPoint{0, 0}));
    const CostGrid& w = map.getWindowCostMap(35, origin.x, origin.y);
    EXPECT_EQ(w[0][0], 10);
    EXPECT_EQ(w[8][0], -300);  // sub-cell (8, 0), in the blocked cell
    EXPECT_EQ(w[5][5], 10);
    EXPECT_EQ(w[9][0], MapCell::COST_BLOCKED);  // past the sub-grid
    EXPECT_EQ(w[0][6], MapCell::COST_BLOCKED);
    EXPECT_EQ(GridText::toText(map), "SBX\nRRG\n");
    EXPECT_EQ(m.map->monsterStarts().size(), 1u);
    EXPECT_EQ(m.map->goals().front(), (GridPoint{2, 1}));
}

TEST(AMapContainer, DestroyLeavesTheTreeAndTheCurrentSlot) {
    useLayout(2048);
    auto holder = std::make_shared<platform::Sprite>();
    auto map = std::make_shared<TextMapContainer>("BB\n");
    holder->addChild(map);
    map->init(nullptr);
    GridProbe walker(CellOccupant::Kind::Mobile, "walker");
    // The walker stays on its sub-cell while destroy runs, so an occupied map has to come down
    // too.
    map->subCells()[1][1]->addSprite(&walker);
    map->destroy();
    EXPECT_EQ(AMapContainer::getCurrent(), nullptr);
    EXPECT_EQ(holder->numChildren(), 0);
    // The local pointer keeps the map alive after it has left the holder, so its emptied grid can
    // still be read.
    EXPECT_EQ(map->gridSize(), (GridPoint{0, 0}));
    EXPECT_EQ(tools::ListenerMgr::gI().countInGroup(AMapContainer::LISTENER_GROUP), 0u);
}

TEST(GridText, ReadsAndWritesKinds) {
    // Indentation and blank lines are skipped, which leaves two rows of four.
    const Grid2D<std::string> kinds = GridText::parseKinds("  SrRX\n\n  BWUG\n");
    EXPECT_EQ(kinds.columns(), 4);
    EXPECT_EQ(kinds.rows(), 2);
    EXPECT_EQ(kinds[1][0], "RoadBorder");
    EXPECT_EQ(kinds[1][1], "UnbuildableWallOnly");
    EXPECT_EQ(GridText::toText(kinds), "SrRX\nBWUG\n");
    EXPECT_EQ(GridText::letterOfKind("Mage3b"), 'm');
    EXPECT_EQ(GridText::letterOfKind("Nonsense"), '?');
    // Rows of unequal length and letters that stand for no kind are refused, not filled in.
    EXPECT_THROW(GridText::parseKinds("BB\nB\n"), std::invalid_argument);
    EXPECT_THROW(GridText::parseKinds("B!\n"), std::invalid_argument);
    CostGrid c(2, 1, 10);
    c[1][0] = -300;
    // Each cost is right-aligned in five characters.
    EXPECT_EQ(GridText::costText(c), "   10 -300\n");
}
