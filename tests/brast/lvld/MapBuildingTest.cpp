// ctest-label: waves
// The map built from a sample map symbol: kinds, costs and build bans of the cells, starts and goals in
// reading order, the wave layout kept for the level, the finders, and the start gold by mode.
#include "tests/support/MapBattle.hpp"

#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/sprites/APlaceable.hpp"
#include "platform/events/MouseEvent.hpp"

#include <gtest/gtest.h>

#include <cmath>

using brast::lvld::AMapContainer;
using brast::lvld::CellStartDesc;
using brast::lvld::GridPoint;
using brast::lvld::MapCell;
using brast::lvld::MapContainer;

TEST(MapBuilding, CellsStartsGoalsAndFindersOfASampleMap) {
    MapBattle b(101);
    MapContainer& m = *b.map;
    EXPECT_TRUE(m.problems().empty()) << m.problems().front();
    ASSERT_EQ(m.gridSize(), (GridPoint{20, 17}));
    // Starts column by column from the left: (0, 2) lets flyers in, (19, 6) does not.
    ASSERT_EQ(m.getMonsterStartsLength(), 2);
    EXPECT_EQ(m.getMonsterStart(0).pos, (GridPoint{0, 2}));
    EXPECT_TRUE(m.getMonsterStart(0).allowFlying);
    EXPECT_EQ(m.getMonsterStart(1).pos, (GridPoint{19, 6}));
    EXPECT_FALSE(m.getMonsterStart(1).allowFlying);
    EXPECT_EQ(m.getMonsterStart(1).index, 1);
    EXPECT_TRUE(m.hasFlyingStart());
    ASSERT_EQ(m.getGoalsLength(), 1);
    EXPECT_EQ(m.getGoal(0), (GridPoint{15, 16}));
    EXPECT_THROW(m.getGoal(1), std::out_of_range);
    EXPECT_THROW(m.getMonsterStart(2), std::out_of_range);

    struct Case {
        int i, j;
        const char* kind;
        int cost;
        bool unitForbidden, wallForbidden, isStart;
    };
    const Case cases[] = {
        {0, 0, "Blocked", MapCell::COST_BLOCKED, false, false, false},
        {1, 1, "Buildable", 10, false, false, false},
        {1, 3, "RoadBorder", 20, false, false, false},
        {0, 2, "Start", 10, true, true, true},
        {19, 6, "StartNoFlying", 10, true, true, true},
        {15, 16, "Goal", 10, true, true, false},
        {3, 5, "BlockedRivage", MapCell::COST_BLOCKED_SHORE, false, false, false},
        {12, 8, "UnbuildableOnly", 10, true, true, false},
        {1, 10, "UnbuildableWallOnly", 10, false, true, false},
        {9, 7, "Archer3a", 10, false, false, false},
        {6, 9, "Wall3b", 10, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const MapCell* cell = m.cellAt(c.i, c.j);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->kind, c.kind);
        EXPECT_EQ(cell->baseCost(), c.cost);
        EXPECT_EQ(cell->unitForbidden, c.unitForbidden);
        EXPECT_EQ(cell->wallForbidden, c.wallForbidden);
        EXPECT_EQ(cell->isStart, c.isStart);
    }
    // "UnbuildableWallOnly" takes towers only.
    EXPECT_TRUE(m.cellAt(1, 10)->isBuildableUnit());
    EXPECT_FALSE(m.cellAt(1, 10)->isBuildableWall());

    ASSERT_NE(m.cellFinder, nullptr);
    EXPECT_EQ(m.cellFinder->width(), 20);
    EXPECT_EQ(m.cellFinder->heuristicWeight, 10);
    ASSERT_NE(m.windowFinder, nullptr);
    EXPECT_EQ(m.windowFinder->width(), 15);
    EXPECT_TRUE(m.windowFinder->allowBlockedStart);
    EXPECT_TRUE(m.windowFinder->keepBlockedStart);

    // The wave layout is kept (wave 1: six Skeletons at start 0, four at start 1) and leaves the map.
    ASSERT_TRUE(m.hasAuthoredWaves());
    ASSERT_EQ(m.authoredWaves().size(), 9u);
    EXPECT_EQ(m.authoredWaves()[0].size(), 10u);
    auto symbol = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(m.mapFlashSprite());
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->getChildByName("mcWaves"), nullptr);
    EXPECT_EQ(symbol->getChildByName("mcCases"), nullptr);
    EXPECT_EQ(symbol->getChildByName("txtGold"), nullptr);

    const std::string desc = m.toString_Desc();
    EXPECT_NE(desc.find("Monsters Starts (length 2"), std::string::npos);
    EXPECT_NE(desc.find("Monsters Goals (length 1"), std::string::npos);

    // The destroyed map drops its finders.
    m.destroy();
    EXPECT_EQ(m.cellFinder, nullptr);
    EXPECT_EQ(m.windowFinder, nullptr);
}

TEST(MapBuilding, StartGoldByMode) {
    MapBattle b(101);
    // The map says 380; the player got it at level start.
    EXPECT_EQ(b.player->wood(), 380);
    EXPECT_EQ(b.player->iron(), 0);
    struct Case {
        bool multiplayer, hardcore;
        int gold;
    };
    const Case cases[] = {
        {false, false, 380},
        {true, false, 646},  // 380 x 1.7
        {false, true, 361},  // 380 x 0.95
        {true, true, 614},   // 646 x 0.95 = 613.7
    };
    for (const Case& c : cases) {
        b.map->settings = {c.multiplayer, c.hardcore};
        EXPECT_EQ(b.map->computeStartGold(b.player.get()), c.gold) << c.multiplayer << c.hardcore;
    }
}

TEST(MapBuilding, BaseShootersOnTheAuthoredPlaceOrByEachGoal) {
    std::vector<GridPoint> placed;
    bool authored = false;
    MapContainer::hooks().placeBaseShooters = [&](MapContainer&, const std::vector<GridPoint>& cells,
                                                  bool a) {
        placed = cells;
        authored = a;
    };
    {
        MapBattle b(101);  // "ballista 15 14"
        EXPECT_TRUE(authored);
        EXPECT_EQ(placed, (std::vector<GridPoint>{{15, 14}}));
    }
    {
        MapBattle b(13);  // no ballista place: by the goal (19, 6), in the column before the last
        EXPECT_FALSE(authored);
        EXPECT_EQ(placed, (std::vector<GridPoint>{{18, 6}}));
    }
    MapContainer::hooks() = {};
}

TEST(MapBuilding, DecorMovesIntoTheSpritesLayerSortedByItsFoot) {
    MapBattle b(101, 100, 7, 1024, true);
    auto bg = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(b.map->getBackground());
    ASSERT_NE(bg, nullptr);
    // The ground picture stays; the seven decor pieces of map 1 stand in the sprites layer.
    EXPECT_EQ(bg->numChildren(), 1);
    EXPECT_FALSE(bg->mouseEnabled());
    auto* depths = b.layer->depthMgr();
    int decor = 0;
    for (int k = 0; k < b.layer->numChildren(); ++k) {
        const auto child = b.layer->getChildAt(k);
        if (!depths->isManaged(*child)) continue;
        ++decor;
        auto box = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getChildByName("mcRepere"), nullptr);  // the foot marker is used up
    }
    EXPECT_EQ(decor, 7);
    // The tree on cell (4, 1) stands where the background put it, its foot at ((4 - 0.5) x w, 1 x h): the
    // middle of its cell in the map's frame.
    bool found = false;
    for (int k = 0; k < b.layer->numChildren(); ++k) {
        const auto c = b.layer->getChildAt(k);
        if (std::abs(c->x() - 3.5 * AMapContainer::layout().cellWidth) < 1e-6 &&
            std::abs(c->y() - 1.0 * AMapContainer::layout().cellHeight) < 1e-6)
            found = true;
    }
    EXPECT_TRUE(found);
}

namespace {
// A building that counts the clicks on it.
class Clickable : public brast::lvld::sprites::APlaceable {
  public:
    Clickable(int column, int row) : APlaceable("platform::Sprite", column, row) {}
    void onClick() override { ++clicks; }
    int clicks = 0;
};
}  // namespace

TEST(MapBuilding, AClickJustAboveABuildingReachesIt) {
    MapBattle b(101);
    auto building = brast::lvld::sprites::ASprite::make<Clickable>(5, 5);
    building->init();
    int moved = 0;
    MapContainer::hooks().onMapClickStart = [&] { ++moved; };
    auto clickAt = [&](double x, double y) {
        b.stage->setPointerPosition(x, y);
        b.map->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
    };
    // Cell (5, 5) covers x 212..264 and y 216..263 of the container at the 1024 layout.
    clickAt(230, 240);
    EXPECT_EQ(building->clicks, 1);
    clickAt(230, 206);  // 10 pixels above: within a third of a cell
    EXPECT_EQ(building->clicks, 2);
    clickAt(230, 190);  // 26 pixels above: the cell above
    EXPECT_EQ(building->clicks, 2);
    EXPECT_EQ(moved, 3);
    MapContainer::hooks() = {};
}
