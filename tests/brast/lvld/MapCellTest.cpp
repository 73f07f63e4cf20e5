// ctest-label: grid
#include "tests/support/GridProbe.hpp"

#include "brast/lvld/AMapContainer.hpp"
#include "brast/lvld/TextMapContainer.hpp"

#include "platform/display/Sprite.hpp"
#include "tests/support/StaticStateTest.hpp"
#include "tools/Assert.hpp"
#include "tools/GameConfig.hpp"
#include "tools/system/ScreenInfo.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace brast::lvld;
using Kind = CellOccupant::Kind;

namespace {

// Each test gets its own 5 x 3 map. Cells keep the addresses of probes that are locals of the test
// body, so registered probes are taken off before a test ends: destroy() runs in TearDown, after
// they are gone.
class MapCellTest : public test_support::StaticStateTest {
  protected:
    void SetUp() override {
        StaticStateTest::SetUp();
        // The width is set before setCellSizeForLayout, which derives the cell size from it (106 x
        // 96 here). The holder comes before init, which throws on a map without a parent.
        tools::system::ScreenInfo::designWidth = 2048;
        AMapContainer::setCellSizeForLayout();
        holder = std::make_shared<platform::Sprite>();
        map = std::make_shared<TextMapContainer>(
            "BBRRX\n"
            "SBRrW\n"
            "BBRRG\n");
        holder->addChild(map);
        map->init(nullptr);
    }
    void TearDown() override {
        map->destroy();
        // Static, and set to 50 by one test; the 45 expected elsewhere for a wall of 100 HP rests
        // on 35.
        MapCell::wallPathWeight = 35;
        StaticStateTest::TearDown();
    }
    MapCell& cell(int i, int j) { return *map->cells()[i][j]; }
    // Column first, as in cell(). A cell spans three sub-cells each way: sub(4, 4) is the centre
    // of cell(1, 1), sub(1, 4) that of the start cell(0, 1).
    MapSubCell& sub(int si, int sj) { return *map->subCells()[si][sj]; }

    std::shared_ptr<platform::Sprite> holder;
    std::shared_ptr<TextMapContainer> map;
};

}  // namespace

TEST_F(MapCellTest, WallCostFollowsHitPointsAndWeight) {
    struct Case {
        double hp;
        int weight;
        int cost;
    };
    // 10 + w x hp / 100 in this order: weight 100 and 57 HP give 67, where 100 x (57 / 100) would
    // give 66.99999999999999 and so 66.
    const Case cases[] = {{100, -1, 45}, {100, 50, 60}, {112, -1, 49}, {0, -1, 10},
                          {200, 35, 80}, {200, 40, 90}, {57, 100, 67}, {100, 0, 10}};
    // Weight -1 falls back on the static 35, so 112 HP cost 10 + 39.2, cut to 49. With the wall
    // gone the cell costs plain ground again, whatever the weight.
    for (const Case& c : cases) {
        GridProbe wall(Kind::Wall, "wall", c.hp);
        cell(1, 0).addSprite(&wall);
        EXPECT_EQ(cell(1, 0).pathCost(c.weight), c.cost) << c.hp << " HP, weight " << c.weight;
        cell(1, 0).removeSprite(&wall);
        EXPECT_EQ(cell(1, 0).pathCost(c.weight), MapCell::COST_GROUND);
    }
    MapCell::wallPathWeight = 50;
    GridProbe wall(Kind::Wall, "wall", 100);
    cell(1, 0).addSprite(&wall);
    EXPECT_EQ(cell(1, 0).pathCost(), 60);
    cell(1, 0).removeSprite(&wall);
}

TEST_F(MapCellTest, SubCellCostsAndBuildability) {
    GridProbe wall(Kind::Wall, "wall", 100);
    GridProbe walker(Kind::Mobile, "walker");
    cell(1, 1).addSprite(&wall);
    // A sub-cell takes over the wall cost of its cell, 10 + 35. A walker blocks just the sub-cell
    // it holds: its neighbour (4, 3) in the same cell stays at 45.
    EXPECT_EQ(sub(4, 4).pathCost(), 45);
    sub(4, 4).addSprite(&walker);
    EXPECT_EQ(sub(4, 4).pathCost(), MapCell::COST_BLOCKED);
    EXPECT_EQ(sub(4, 3).pathCost(), 45);
    sub(4, 4).removeSprite(&walker);
    cell(1, 1).removeSprite(&wall);

    EXPECT_FALSE(cell(4, 0).isBuildableAll());  // blocked, no flag set
    EXPECT_FALSE(cell(4, 0).isBuildableUnit());
    EXPECT_FALSE(cell(0, 1).isBuildableUnit());  // start
    EXPECT_FALSE(cell(4, 2).isBuildableWall());  // goal
    // The goal refuses walls through its flags, not its cost: it stays as cheap to enter as
    // ground.
    EXPECT_EQ(cell(4, 2).baseCost(), 10);
    EXPECT_TRUE(cell(4, 1).isBuildableUnit());  // UnbuildableWallOnly
    EXPECT_FALSE(cell(4, 1).isBuildableWall());
    EXPECT_FALSE(cell(4, 1).isBuildableAll());
    sub(1, 1).addSprite(&walker);
    EXPECT_TRUE(cell(0, 0).isBuildableAll());  // a mobile does not block building
    sub(1, 1).removeSprite(&walker);
    GridProbe tower(Kind::Placeable, "tower");
    cell(0, 0).addSprite(&tower);
    EXPECT_FALSE(cell(0, 0).isBuildableAll());
    EXPECT_TRUE(sub(1, 1).hasPlaceable());
    EXPECT_EQ(sub(2, 2).getPlaceable(), &tower);
    EXPECT_EQ(cell(0, 0).pathCost(), 10);  // only walls change a cost
    // With both extra arguments true the call leaves the tower registered; the plain call after it
    // takes the tower out.
    cell(0, 0).removeSprite(&tower, true, true);
    EXPECT_TRUE(cell(0, 0).hasPlaceable());
    cell(0, 0).removeSprite(&tower);
    EXPECT_FALSE(cell(0, 0).hasPlaceable());
}

TEST_F(MapCellTest, MobilesMoveBetweenSubCells) {
    int entered = 0;
    const platform::Listener onEnter = platform::makeListener([&](platform::Event&) { ++entered; });
    cell(0, 1).addEventListener(MapCell::MOBILE_ENTERED, onEnter);

    GridProbe first(Kind::Mobile, "first");
    GridProbe second(Kind::Mobile, "second");
    sub(1, 4).addSprite(&first);
    sub(1, 4).addSprite(&second);  // tolerated on a start: registered nowhere
    EXPECT_EQ(sub(1, 4).getOccupant(), &first);
    EXPECT_EQ(cell(0, 1).getMobiles().size(), 1u);
    EXPECT_EQ(entered, 1);

    sub(1, 4).removeSprite(&first);  // to another sub-cell of the same cell
    sub(2, 4).addSprite(&first);
    // The event goes out again although the cell is the same, so a listener counts sub-cell
    // changes, not arrivals in the cell.
    EXPECT_EQ(entered, 2);
    EXPECT_FALSE(sub(1, 4).hasMobile());

    // Flyers are kept apart from ground mobiles: no MOBILE_ENTERED, and hasMobile() of the
    // sub-cell stays false. hasGroundMobile() holds here because first still stands in (2, 4).
    GridProbe flyer(Kind::FlyingMonster, "flyer");
    sub(1, 4).addSprite(&flyer);
    EXPECT_EQ(entered, 2);
    EXPECT_FALSE(sub(1, 4).hasMobile());
    EXPECT_EQ(cell(0, 1).firstFlyer(), &flyer);
    EXPECT_TRUE(cell(0, 1).hasGroundMobile());

    // Leaving the cell takes the mobile out of every sub-cell.
    cell(0, 1).removeSprite(&first);
    EXPECT_EQ(sub(2, 4).getOccupant(), nullptr);
    cell(0, 1).removeSprite(&flyer);
    EXPECT_TRUE(sub(1, 4).flyers().empty());
    EXPECT_FALSE(cell(0, 1).hasMobile());
    // A mobile the cell does not hold changes nothing.
    cell(0, 1).removeSprite(&second);
    EXPECT_FALSE(cell(0, 1).hasMobile());

    // Outside a start, a second ground mobile is reported from debug level 2 on.
    tools::GameConfig::debugLevel = 2;
    sub(4, 4).addSprite(&first);
    EXPECT_THROW(sub(4, 4).addSprite(&second), tools::AssertionError);
    map->releasingAll = true;
    EXPECT_NO_THROW(sub(4, 4).addSprite(&second));
    map->releasingAll = false;
    EXPECT_NO_THROW(sub(1, 4).addSprite(&second));
    sub(4, 4).removeSprite(&first);
    sub(1, 4).removeSprite(&second);
    // The listener writes to a local counter, so it has to leave the cell before the test returns.
    cell(0, 1).removeEventListener(MapCell::MOBILE_ENTERED, onEnter);
}

TEST_F(MapCellTest, ShootTargetAndLinks) {
    GridProbe walker(Kind::Mobile, "walker");
    GridProbe flyer(Kind::FlyingMonster, "flyer");
    sub(4, 1).addSprite(&walker);
    EXPECT_EQ(sub(4, 1).getShootTarget(), &walker);
    sub(4, 4).addSprite(&flyer);
    // below() goes down a whole cell, from sub-row 1 to 4. A flyer there is preferred to the
    // walker in the sub-cell itself.
    EXPECT_EQ(sub(4, 1).below(), &sub(4, 4));
    EXPECT_EQ(sub(4, 1).getShootTarget(), &flyer);
    sub(4, 1).removeSprite(&walker);
    EXPECT_EQ(sub(4, 1).getShootTarget(), &flyer);
    // Sub-rows run from 0 to 8, so 7 + 3 lies outside and just the sub-cell's own occupant is left
    // as a target.
    EXPECT_EQ(sub(4, 7).below(), nullptr);
    EXPECT_EQ(sub(4, 7).getShootTarget(), nullptr);
    sub(4, 7).addSprite(&walker);
    EXPECT_EQ(sub(4, 7).getShootTarget(), &walker);
    sub(4, 7).removeSprite(&walker);
    sub(4, 4).removeSprite(&flyer);

    // Sub-cells join their cell with a in the outer loop and b in the inner one.
    const auto& subs = cell(1, 2).subCells();
    // The index is a x 3 + b: entry 3 has a = 1 and b = 0, which is sub-cell (3 + 1, 6).
    ASSERT_EQ(subs.size(), 9u);
    EXPECT_EQ(subs[0].get(), &sub(3, 6));
    EXPECT_EQ(subs[1].get(), &sub(3, 7));
    EXPECT_EQ(subs[3].get(), &sub(4, 6));
    EXPECT_EQ(sub(5, 8).parentCell(), &cell(1, 2));
    EXPECT_EQ(sub(5, 8).baseCost(), cell(1, 2).baseCost());
}

TEST_F(MapCellTest, ProgrammingErrorsAndAssertions) {
    GridProbe tower(Kind::Placeable, "tower");
    GridProbe other(Kind::Placeable, "other");
    GridProbe odd(Kind::Other, "odd");
    GridProbe ghost(Kind::Placeable, "ghost", 0, true);
    GridProbe walker(Kind::Mobile, "walker");
    cell(0, 0).addSprite(&tower);
    try {
        cell(0, 0).addSprite(&tower);
        FAIL() << "a second add must throw";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("0,0"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("tower"), std::string::npos);
    }
    // A cell refuses an occupant of kind Other; a sub-cell refuses a placeable, which has to be
    // added to the whole cell.
    EXPECT_THROW(cell(0, 0).addSprite(&odd), std::invalid_argument);
    EXPECT_THROW(sub(0, 0).addSprite(&tower), std::invalid_argument);
    // A probe made with the last argument true is accepted without an error but not listed, so the
    // count stays at 1.
    cell(0, 0).addSprite(&ghost);
    EXPECT_EQ(cell(0, 0).placeables().size(), 1u);
    // A second placeable: reported by an assertion, kept in a release build.
    cell(0, 0).addSprite(&other);
    EXPECT_EQ(cell(0, 0).placeables().size(), 2u);
    // It comes off before the level is raised, so that the next add fails for being a second
    // placeable and not for being there twice.
    cell(0, 0).removeSprite(&other);
    tools::GameConfig::debugLevel = 5;
    EXPECT_THROW(cell(0, 0).addSprite(&other), tools::AssertionError);
    EXPECT_THROW(sub(0, 0).addSubCell(nullptr), tools::AssertionError);
    cell(1, 0).addSprite(&walker);
    EXPECT_THROW(cell(1, 0).addSprite(&walker), std::logic_error);
    cell(1, 0).removeSprite(&walker);
    cell(0, 0).removeSprite(&tower);
}

TEST_F(MapCellTest, MapRectangles) {
    // In the container's frame the map offset (-106, -48) is added: column 2 starts at 212 - 106,
    // row 1 at 96 - 48.
    const platform::Rectangle r = cell(2, 1).getMapRect(false);
    EXPECT_DOUBLE_EQ(r.x, 2 * 106 - 106);
    EXPECT_DOUBLE_EQ(r.y, 96 - 48);
    EXPECT_DOUBLE_EQ(r.width, 106);
    // Raised by a third of a cell, 32, and one pixel in from the edges: y is 48 + 1 - 32 = 17, the
    // height 96 - 2 = 94.
    const platform::Rectangle raised = cell(2, 1).getMapRect(true);
    EXPECT_DOUBLE_EQ(raised.x, r.x + 1);
    EXPECT_DOUBLE_EQ(raised.y, r.y - 31);
    EXPECT_DOUBLE_EQ(raised.height, 94);
    EXPECT_EQ(cell(2, 1).xPix(), 212);
    EXPECT_EQ(cell(2, 1).yPix(), 96);
}
