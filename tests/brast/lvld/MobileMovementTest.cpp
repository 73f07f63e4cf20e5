// ctest-label: waves
// Walking along paths on a sample map: cell paths expanded to sub-cell waypoints, the step length by
// speed, layout and cell cost, the step carried over past a waypoint, facing, the wait before tick 15,
// and a detour round a held sub-cell.
#include "tests/support/MapBattle.hpp"

#include "brast/lvld/MapCell.hpp"
#include "brast/lvld/MapSubCell.hpp"
#include "brast/lvld/sprites/SpriteFactory.hpp"
#include "brast/lvld/sprites/effects/FreezeEffect.hpp"
#include "brast/lvld/sprites/effects/MonsterEffects.hpp"
#include "brast/lvld/sprites/gfx/MCWithDirections.hpp"

#include <gtest/gtest.h>

#include <set>

using brast::lvld::AMapContainer;
using brast::lvld::GridPoint;
using brast::lvld::Wave;
using brast::lvld::sprites::gfx::MCWithDirections;
using brast::lvld::sprites::monsters::AMonster;

namespace {

std::shared_ptr<AMonster> monsterAt(MapBattle& b, const std::string& kind, int start) {
    auto w = b.makeWave(1);
    return w->addMonster(std::string(Wave::MONSTER_CLASS_PREFIX) + kind, start, 0);
}

}  // namespace

TEST(MobileMovement, CellPathsBecomeThreeSubCellStepsPerCell) {
    MapBattle b(106);
    // A monster whose start cell is (2, 3): made directly at that cell.
    auto m = std::dynamic_pointer_cast<AMonster>(brast::lvld::sprites::SpriteFactory::make(
        std::string(Wave::MONSTER_CLASS_PREFIX) + "Skeleton", "", 2, 3, nullptr, false));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->expandToSubCells({{3, 3}, {4, 4}}),
              (std::vector<GridPoint>{{8, 10}, {9, 10}, {10, 10}, {11, 11}, {12, 12}, {13, 13}}));
    // A path that begins with the start cell itself stays on its centre sub-cell.
    EXPECT_EQ(m->expandToSubCells({{2, 3}}), (std::vector<GridPoint>{{7, 10}, {7, 10}, {7, 10}}));
    EXPECT_TRUE(m->expandToSubCells({}).empty());
}

TEST(MobileMovement, StepLengthBySpeedLayoutAndCellCost) {
    MapBattle b(106);
    // Wave speed factor 1 at monster level 0; at the 1024 layout the length scale is 0.5.
    auto m = monsterAt(b, "Skeleton", 0);  // speed 42, start (0, 4) costs 10
    m->init();
    EXPECT_DOUBLE_EQ(m->speed(), 21.0);
    EXPECT_DOUBLE_EQ(m->stepLength, 2.1);
    // The centre sub-cell of the start cell, the clip at the cell centre.
    EXPECT_EQ(m->subI(), 1);
    EXPECT_EQ(m->subJ(), 13);
    EXPECT_EQ(m->x(), 27);  // round(0.5 x 53)
    EXPECT_EQ(m->y(), 216);
    // A later setSpeed changes nothing.
    m->setSpeed(100);
    EXPECT_DOUBLE_EQ(m->speed(), 21.0);
    // The target centre is truncated: sub-cell 1 at the 53-wide cell is at 26 (26.5).
    m->setTarget(1, 13);
    EXPECT_EQ(m->targetX, 26);
    // A wave of level 10 is 10 % faster.
    auto w = b.makeWave(2, 10);
    auto fast = w->addMonster(std::string(Wave::MONSTER_CLASS_PREFIX) + "Skeleton", 0, 0);
    fast->init();
    EXPECT_DOUBLE_EQ(fast->speed(), 21.0 * 1.1);
}

TEST(MobileMovement, WalksTheRoadFacingItsWayAndHalvesOnRoadBorders) {
    MapBattle b(106);
    auto wave = b.makeWave(1);
    auto m = wave->addMonster(std::string(Wave::MONSTER_CLASS_PREFIX) + "Skeleton", 0, 0);
    wave->preparePaths();
    ASSERT_GT(m->pathLength(), 0u);
    wave->launch();
    b.frame();
    ASSERT_NE(m->content(), nullptr);
    // No walker moves before tick 15 of the level.
    const double x0 = m->exactX();
    while (b.clock->tickCount() < 14) b.frame();
    EXPECT_EQ(m->exactX(), x0);
    b.frame();
    b.frame();
    EXPECT_GT(m->exactX(), x0);
    // Walking east along row 4: faces right.
    auto* dirs = dynamic_cast<MCWithDirections*>(m->content().get());
    ASSERT_NE(dirs, nullptr);
    EXPECT_EQ(dirs->dirX(), 1);
    EXPECT_EQ(dirs->action(), "walk");
    // The step never wastes length: after n ticks of walking on cost-10 cells it has gone n x 2.1.
    const double before = m->exactX();
    for (int k = 0; k < 10; ++k) b.frame();
    EXPECT_NEAR(m->exactX() - before, 21.0, 1e-9);
    // Crossing into the road border (9, 5), of cost 20, halves the step at that moment.
    ASSERT_TRUE(b.runUntil([&] { return m->cell() && m->cell()->pathCost() == 20; }, 300));
    EXPECT_EQ(m->cellI(), 9);
    EXPECT_DOUBLE_EQ(m->stepLength, 1.05);
}

TEST(MobileMovement, AWalkerListsTheCellOfTheSubCellItHolds) {
    MapBattle b(106);
    auto wave = b.makeWave(1);
    auto m = wave->addMonster(std::string(Wave::MONSTER_CLASS_PREFIX) + "Skeleton", 0, 0);
    wave->preparePaths();
    wave->launch();
    std::set<const brast::lvld::MapCell*> cells;
    for (int t = 0; t < 400 && cells.size() < 6; ++t) {
        b.frame();
        if (!m->currentSubCell()) continue;
        // Across sub-cells of one cell and into the next, its cell is the held sub-cell's.
        const brast::lvld::MapCell* parent = m->currentSubCell()->parentCell();
        ASSERT_EQ(m->cell().get(), parent) << "tick " << b.clock->tickCount();
        EXPECT_TRUE(m->firstCellIs(parent));
        EXPECT_FALSE(m->firstCellIs(nullptr));
        cells.insert(parent);
    }
    EXPECT_EQ(cells.size(), 6u);
    // Gone from the cells for good, it lists none.
    m->releaseCells(true);
    EXPECT_EQ(m->cell(), nullptr);
    EXPECT_TRUE(m->firstCellIs(nullptr));
}

TEST(MobileMovement, AHeldSubCellIsWalkedRound) {
    MapBattle b(106);
    auto wave = b.makeWave(1);
    auto blocker = wave->addMonster(std::string(Wave::MONSTER_CLASS_PREFIX) + "Skeleton", 0, 0);
    auto walker = wave->addMonster(std::string(Wave::MONSTER_CLASS_PREFIX) + "Skeleton", 0, 40);
    wave->preparePaths();
    wave->launch();
    // The first one is stopped where the path runs (stunned for good), the second one comes up behind it.
    ASSERT_TRUE(b.runUntil([&] { return blocker->content() && blocker->subI() >= 10; }, 200));
    blocker->effects()->put(blocker->effects()->freezeEffect,
                            std::make_shared<brast::lvld::sprites::effects::FreezeEffect>(100000));
    const int held = blocker->subI();
    b.clock->ticksPerFrame = 4;
    ASSERT_TRUE(b.runUntil([&] { return walker->content() && walker->subI() > held + 2; }, 400))
        << "walker at " << walker->subI() << "," << walker->subJ() << " blocker at " << held;
    // It went past without ever standing in the held sub-cell.
    EXPECT_EQ(blocker->currentSubCell()->getOccupant(),
              static_cast<brast::lvld::CellOccupant*>(blocker.get()));
}
