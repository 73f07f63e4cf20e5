// ctest-label: grid
#include "brast/lvld/AreaPathFinder.hpp"
#include "brast/lvld/PathFinder.hpp"
#include "brast/lvld/WeightedPathFinder.hpp"

#include "platform/runtime/FakeClock.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

using namespace brast::lvld;

namespace {

// Searches small hand-made cost maps and compares whole paths cell by cell, so a change in
// tie-breaking shows up as well as a wrong length. A test fills a map with one cost, closes cells
// by writing 0 or -300 at map[x][y], sets flags on a finder and then calls findPath. The finders
// keep state between calls: flags stay set, an interrupted search can be resumed, and returned
// labels can be rewritten, so the order of calls within a test matters. Paths are read or copied
// before the same finder searches again.
CostGrid uniform(int w, int h, int c = 10) {
    return CostGrid(w, h, c);
}

std::vector<GridPoint> pts(std::initializer_list<std::pair<int, int>> l) {
    std::vector<GridPoint> v;
    for (auto [x, y] : l) {
        v.push_back({x, y});
    }
    return v;
}

// Opens the smoothing steps for a path given directly.
class SmoothProbe : public PathFinder {
  public:
    // No findPath has run on a probe, so the map that the smoothing steps read is set here by
    // hand. Just the address is kept, so the map must outlive the probe. The third argument of the
    // base switches smoothing on.
    SmoothProbe(const CostGrid& map) : PathFinder(map.columns(), map.rows(), true) {
        searchMap_ = &map;
        searchStart_ = -1;
    }
    // The smoothing step edits its argument in place. Taking the path by value leaves the caller's
    // list untouched, so one path can be fed to simple and turns in turn.
    std::vector<GridPoint> simple(std::vector<GridPoint> p) {
        smoothSimple(p);
        return p;
    }
    std::vector<GridPoint> turns(std::vector<GridPoint> p) {
        smoothTurns(p);
        return p;
    }
    // Gives indexes into the path, not cells: both ends and the places where the direction
    // changes.
    std::vector<int> turning(const std::vector<GridPoint>& p) {
        std::vector<int> t;
        turningPoints(p, t);
        return t;
    }
};

}  // namespace

TEST(PathFinder, HeuristicRoundsTowardZero) {
    PathFinder f(10, 10, false);
    f.heuristicWeight = 10;
    // Two straight steps of 10 and one diagonal of about 14.1 make 34.1, cut to 34.
    EXPECT_EQ(f.heuristic(0, 0, 3, 1), 34);
    EXPECT_EQ(f.heuristic(0, 0, 1, 1), 14);
    // A small weight makes the cut visible: 1.41 becomes 1 and 2.83 becomes 2, where rounding to
    // the nearest would give 3 for the second.
    f.heuristicWeight = 1;
    EXPECT_EQ(f.heuristic(0, 0, 1, 1), 1);
    EXPECT_EQ(f.heuristic(0, 0, 2, 2), 2);
    // Without diagonals the distance is columns plus rows, here 3 + 2 = 5.
    f.allowDiagonal = false;
    EXPECT_EQ(f.heuristic(4, 4, 1, 2), 5);
    EXPECT_EQ(PathFinder::cellKey(3, -1), "3,-1");
}

// From (0, 0) both (1, 0) and (1, 1) get f 34: 10 + 24 for the first and 14 + 20 for the second.
// The costs therefore cannot decide between them, and the expected path through (1, 1) pins the
// tie rule itself.
TEST(PathFinder, EqualFTieGoesToTheNewestEntry) {
    const CostGrid map = uniform(6, 4);
    PathFinder f(6, 4, false);
    f.heuristicWeight = 10;
    const PathResult& r = f.findPath(map, 0, 0, 3, 1, 1000, true);
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.path, pts({{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(f.gAt(3, 1), 34);
    EXPECT_EQ(f.fAt(1, 0), 34);
    EXPECT_EQ(f.fAt(1, 1), 34);
    EXPECT_EQ(f.gAt(1, 1), 14);
}

// A finder without smoothing leaves the start out of its path, except when the start is also the
// goal, since the path would otherwise be empty. With smoothing on, the start is the first cell.
// Code that walks a path has to know which of the two it holds.
TEST(PathFinder, StartAndNeighbourGoal) {
    const CostGrid map = uniform(4, 4);
    PathFinder plain(4, 4, false);
    EXPECT_EQ(plain.findPath(map, 1, 1, 1, 1, 1000, true).path, pts({{1, 1}}));
    EXPECT_EQ(plain.findPath(map, 1, 1, 2, 1, 1000, true).path, pts({{2, 1}}));
    PathFinder smooth(4, 4, true);
    EXPECT_EQ(smooth.findPath(map, 1, 1, 2, 1, 1000, true).path, pts({{1, 1}, {2, 1}}));
    // With a clear straight line the smoothed path is the line, start included.
    EXPECT_EQ(smooth.findPath(map, 0, 0, 3, 3, 1000, true).path, pts({{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    // The inner cells of a straight stretch are dropped, so neighbours in the list may now lie
    // several cells apart.
    smooth.keepTurnsOnly = true;
    EXPECT_EQ(smooth.findPath(map, 0, 0, 3, 3, 1000, true).path, pts({{0, 0}, {3, 3}}));
    // Ends outside the grid are clamped.
    EXPECT_EQ(plain.findPath(map, -5, 1, 1, 1, 1000, true).path, pts({{1, 1}}));
}

TEST(PathFinder, ImpassableStartNeedsPermission) {
    CostGrid map = uniform(4, 3);
    map[0][1] = -300;
    PathFinder f(4, 3, false);
    f.heuristicWeight = 10;
    EXPECT_FALSE(f.findPath(map, 0, 1, 3, 1, 1000, true).hasPath());
    // A refused start counts as a finished search without a path. Code that waits for done would
    // otherwise keep resuming it.
    EXPECT_TRUE(f.findPath(map, 0, 1, 3, 1, 1000, true).done);

    f.allowBlockedStart = true;  // starts on the first passable cell of the ring search: (0, 0)
    const PathResult& moved = f.findPath(map, 0, 1, 3, 1, 1000, true);
    ASSERT_TRUE(moved.hasPath());
    // A search start is its own parent, so this tells where the search really began. (0, 0) is
    // taken although (1, 1) and (0, 2) are just as near.
    EXPECT_EQ(f.parentAt(0, 0), (GridPoint{0, 0}));

    f.keepBlockedStart = true;  // starts on the held cell itself
    const PathResult& kept = f.findPath(map, 0, 1, 3, 1, 1000, true);
    EXPECT_EQ(kept.path, pts({{1, 1}, {2, 1}, {3, 1}}));
}

TEST(PathFinder, CornerCutting) {
    // . X
    // X .   a diagonal step between two impassable orthogonal cells
    CostGrid map = uniform(2, 2);
    map[1][0] = 0;
    map[0][1] = 0;
    PathFinder f(2, 2, false);
    // With the fallback on, a refused diagonal would still yield a path, the one made of the start
    // alone, and hasPath could not tell the two cases apart.
    f.nearestIfUnreachable = false;
    EXPECT_EQ(f.findPath(map, 0, 0, 1, 1, 1000, true).path, pts({{1, 1}}));
    f.allowCornerCut = false;
    EXPECT_FALSE(f.findPath(map, 0, 0, 1, 1, 1000, true).hasPath());
    map[0][1] = 10;  // past one impassable cell the diagonal is allowed
    EXPECT_EQ(f.findPath(map, 0, 0, 1, 1, 1000, true).path, pts({{1, 1}}));
    // (1, 0) is still closed, so the way round through the reopened (0, 1) is the one left.
    f.allowDiagonal = false;
    EXPECT_EQ(f.findPath(map, 0, 0, 1, 1, 1000, true).path, pts({{0, 1}, {1, 1}}));
}

// Column 3 is closed over its full height, which leaves columns 0 to 2 reachable. Of these cells
// (2, 1) lies nearest to the goal (5, 1), and the path ends there with done set, so a caller must
// compare the last cell with its goal to learn whether it was reached.
TEST(PathFinder, FallbackToTheNearestReachedCell) {
    CostGrid map = uniform(6, 4);
    for (int j = 0; j < 4; ++j) {
        map[3][j] = -300;
    }
    PathFinder f(6, 4, false);
    f.heuristicWeight = 10;
    const PathResult& r = f.findPath(map, 0, 1, 5, 1, 1000, true);
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.path, pts({{1, 1}, {2, 1}}));

    f.nearestIfUnreachable = false;
    EXPECT_FALSE(f.findPath(map, 0, 1, 5, 1, 1000, true).hasPath());

    // A start boxed in on every side gives the path made of the start alone.
    CostGrid box = uniform(3, 3, -300);
    box[1][1] = 10;
    PathFinder boxed(3, 3, false);
    EXPECT_EQ(boxed.findPath(box, 1, 1, 0, 0, 1000, true).path, pts({{1, 1}}));
}

TEST(PathFinder, ImpassableGoalEndsOnItsGoalSet) {
    CostGrid map = uniform(7, 5);
    map[5][2] = -300;
    PathFinder f(7, 5, false);
    f.heuristicWeight = 10;
    const PathResult& r = f.findPath(map, 0, 2, 5, 2, 1000, true);
    ASSERT_NE(f.goalSet(), nullptr);
    EXPECT_EQ(f.goalSet()->front(), (RingCell{4, 2, 10}));
    // At weight 10 an orthogonal neighbour lies at 10 and a diagonal one at 14, so the four
    // orthogonal cells make up the set.
    EXPECT_EQ(f.goalSet()->size(), 4u);
    EXPECT_EQ(r.path.back(), (GridPoint{4, 2}));

    // A goal map moves the aimed goal to the first cell of its goal set.
    CostGrid goals = uniform(7, 5);
    // The cell is closed in the goal map alone and stays open in the searched map. Ending at (5,
    // 0) therefore shows that the goal map is what moved the goal.
    goals[6][0] = 0;
    const PathResult& g = f.findPath(uniform(7, 5), 0, 0, 6, 0, 1000, true, "", -1, nullptr, &goals);
    EXPECT_EQ(g.path.back(), (GridPoint{5, 0}));
}

TEST(PathFinder, RingSearch) {
    CostGrid map = uniform(5, 5, 0);
    PathFinder f(5, 5, false);
    // With nothing passable on the whole map the asked cell itself comes back at distance 0, the
    // same answer as for a passable cell. A caller has to look at the map to tell them apart.
    EXPECT_EQ(f.nearestPassable(map, 2, 2), (std::vector<RingCell>{{2, 2, 0}}));
    map[2][2] = 10;
    EXPECT_EQ(f.nearestPassable(map, 2, 2), (std::vector<RingCell>{{2, 2, 0}}));
    map[2][2] = 0;
    // The cells are opened in another order than the expected one, and the diagonal (1, 1) ties
    // with the others at distance 1, so the list shows the order of the ring search.
    map[3][2] = 10;
    map[1][2] = 10;
    map[1][1] = 10;
    // Orthogonal neighbours are queued before diagonal ones: (-1, 0) first, then (1, 0).
    EXPECT_EQ(f.nearestPassable(map, 2, 2), (std::vector<RingCell>{{1, 2, 1}, {3, 2, 1}, {1, 1, 1}}));
}

TEST(PathFinder, TimeBudgetOnTheInjectedClockAndResume) {
    const CostGrid map = uniform(20, 20);
    PathFinder f(20, 20, false);
    f.heuristicWeight = 10;
    std::int64_t now = 0;
    // The clock moves on by one at each reading, so the budget of 3 runs out after a few readings
    // whatever the speed of the machine.
    f.setClock([&now] { return now++; });
    const PathResult& cut = f.findPath(map, 0, 0, 19, 10, 3, true);
    EXPECT_FALSE(cut.done);
    ASSERT_TRUE(cut.hasPath());
    const GridPoint partialEnd = cut.path.back();
    EXPECT_NE(partialEnd, (GridPoint{19, 10}));

    // The last argument false goes on with the interrupted search instead of starting afresh, so
    // map and ends are the same as before.
    const PathResult& resumed = f.findPath(map, 0, 0, 19, 10, 1000000, false);
    EXPECT_TRUE(resumed.done);
    const std::vector<GridPoint> resumedPath = resumed.path;

    PathFinder whole(20, 20, false);
    whole.heuristicWeight = 10;
    // An interruption must not change the order in which cells are expanded, so the resumed path
    // equals the one found in a single run.
    EXPECT_EQ(whole.findPath(map, 0, 0, 19, 10, 1000000, true).path, resumedPath);

    // On the runtime's fake clock, which does not move during a search, a zero budget never runs out.
    platform::FakeClock fake(5000);
    whole.setClock(fake);
    EXPECT_TRUE(whole.findPath(map, 0, 0, 19, 10, 0, true).done);
}

TEST(PathFinder, BoundedAndAwayModes) {
    const CostGrid map = uniform(10, 3);
    PathFinder f(10, 3, false);
    f.heuristicWeight = 10;
    // Nine straight steps of 10 cost 90: over a limit of 50, within one of 100. The default of -1
    // sets no limit.
    EXPECT_FALSE(f.findPath(map, 0, 1, 9, 1, 1000, true, "", 50).hasPath());
    EXPECT_TRUE(f.findPath(map, 0, 1, 9, 1, 1000, true, "", 100).hasPath());

    // Away from (0, 1) toward (4, 1): stops at the first expanded cell at least as far from (0, 1)
    // as the goal is.
    const GridPoint from{0, 1};
    const PathResult& a = f.findPath(map, 2, 1, 4, 1, 1000, true, "", -1, &from);
    EXPECT_EQ(a.path.back(), (GridPoint{4, 1}));
    const GridPoint behind{9, 1};
    // The goal is 5 columns from (9, 1) and the start already 7, so the search stops on the start.
    const PathResult& b = f.findPath(map, 2, 1, 4, 1, 1000, true, "", -1, &behind);
    EXPECT_EQ(b.path, pts({{2, 1}}));
}

TEST(PathFinder, SmoothSimpleSpreadsDiagonalsAlongTheLine) {
    const CostGrid map = uniform(8, 8);
    SmoothProbe p(map);
    const auto path = pts({{0, 0}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}});
    EXPECT_EQ(p.turning(path), (std::vector<int>{0, 2, 6}));
    // The bend at index 2 is (2, 2), where the diagonal turns into a straight run.
    EXPECT_EQ(p.simple(path), pts({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}));
    const auto stairs = pts({{6, 6}, {6, 5}, {5, 5}, {5, 4}, {4, 4}});
    // A straight line from (6, 6) to (4, 4) has 3 cells against the 5 of the staircase, which
    // stays as it is.
    EXPECT_EQ(p.simple(stairs), stairs);
    // Corner cells only: the two ends of the straightened stretch and the corners between.
    EXPECT_EQ(p.turns(path), pts({{0, 0}, {6, 2}}));
    EXPECT_EQ(p.turns(stairs), stairs);
}

TEST(PathFinder, SmoothingNeverCrossesAnImpassableCost) {
    // The straight line from the goal back to the start runs over a cell of cost -300; read as a
    // 0/1 map it would look open.
    CostGrid map = uniform(7, 3);
    // Row 1 is the straight line and row 0 is closed too, so (3, 2) is the single gap in column 3.
    map[3][1] = -300;
    map[3][0] = -300;
    for (bool turnsOnly : {false, true}) {
        PathFinder f(7, 3, true);
        f.heuristicWeight = 10;
        f.keepTurnsOnly = turnsOnly;
        const PathResult& r = f.findPath(map, 0, 1, 6, 1, 1000, true);
        ASSERT_TRUE(r.hasPath());
        EXPECT_EQ(r.path.back(), (GridPoint{6, 1}));
        for (const GridPoint& c : r.path) {
            EXPECT_GT(map[c.x][c.y], 0) << "through " << c.x << "," << c.y << " turnsOnly " << turnsOnly;
        }
        // Corners may lie far apart, so the check for touching neighbours holds for the full path
        // alone.
        if (!turnsOnly) {
            for (std::size_t k = 1; k < r.path.size(); ++k) {
                EXPECT_LE(std::abs(r.path[k].x - r.path[k - 1].x), 1);
                EXPECT_LE(std::abs(r.path[k].y - r.path[k - 1].y), 1);
            }
        }
    }
}

TEST(PathFinder, RevalidateSearchesAgainOnlyWhenAPathCellIsClosed) {
    CostGrid map = uniform(6, 3);
    PathFinder f(6, 3, false);
    f.heuristicWeight = 10;
    // A copy, not a reference: revalidatePath replaces the stored path in place, and the finder's
    // own result changes with a new search.
    PathResult stored = f.findPath(map, 0, 1, 5, 1, 1000, true);
    GridPoint start{-1, -1};
    EXPECT_FALSE(f.revalidatePath(map, stored, start, 1000));
    // The start is written just when a new search was made; the (-1, -1) put in beforehand shows
    // that it was left alone.
    EXPECT_EQ(start, (GridPoint{-1, -1}));
    map[3][1] = 0;
    EXPECT_TRUE(f.revalidatePath(map, stored, start, 1000));
    // The new search begins at the first cell of the stored path, which is (1, 1) because the path
    // leaves out the start (0, 1).
    EXPECT_EQ(start, (GridPoint{1, 1}));
    for (const GridPoint& c : stored.path) {
        EXPECT_NE(map[c.x][c.y], 0);
    }
    EXPECT_EQ(stored.path.back(), (GridPoint{5, 1}));
}

TEST(PathFinder, VisibilityAndRegionsOfTheBaseFinder) {
    CostGrid map = uniform(5, 5, 1);
    map[3][2] = 0;
    PathFinder f(5, 5, false);
    const VisibilityArea a = f.visibilityAround(map, 2, 2, 1);
    EXPECT_EQ(a.rect, (GridRect{1, 1, 3, 3}));
    EXPECT_EQ(a.map->columns(), 3);
    // The small map is indexed from the corner (1, 1) of the rectangle, so (3, 2) is found at
    // [2][1].
    EXPECT_EQ((*a.map)[2][1], 0);  // (3, 2)
    EXPECT_EQ((*a.map)[2][0], 1);  // (3, 1)
    const CostGrid& full = f.visibilityMap(map, 2, 2);
    EXPECT_EQ(full[4][2], 0);
    EXPECT_EQ(full[4][1], 0);
    EXPECT_EQ(full[4][0], 1);

    CostGrid two = uniform(5, 5, 0);
    two[0][0] = two[1][1] = 1;  // touching at a corner
    two[3][3] = 1;
    // Labels count from 1. The corner contact joins (0, 0) and (1, 1) as long as corners may be
    // cut; without that, (1, 1) becomes region 2. Closed cells get -1.
    EXPECT_EQ(f.labelRegions(two)[1][1], 1);
    EXPECT_EQ(f.labelRegions(two)[3][3], 2);
    f.allowCornerCut = false;
    EXPECT_EQ(f.labelRegions(two)[1][1], 2);
    EXPECT_EQ(f.labelRegions(two)[2][2], -1);
    // A map of another size than the finder's is refused.
    EXPECT_THROW(f.labelRegions(uniform(4, 4)), std::invalid_argument);
    EXPECT_THROW(f.findPath(uniform(4, 4), 0, 0, 1, 1, 10, true), std::invalid_argument);
}

TEST(AreaPathFinder, ShadowCastingVisibility) {
    AreaPathFinder f(5, 5, false);
    CostGrid map = uniform(5, 5, 1);
    const CostGrid& open = f.visibilityMap(map, 2, 2);
    EXPECT_EQ(open, map);
    map[3][2] = 0;
    const CostGrid& vis = f.visibilityMap(map, 2, 2);
    for (int i = 0; i < 5; ++i) {
        for (int j = 0; j < 5; ++j) {
            // The closed cell itself reads 0, as do the three cells of the last column in its
            // shadow.
            const bool hidden = (i == 3 && j == 2) || (i == 4 && (j == 1 || j == 2 || j == 3));
            EXPECT_EQ(vis[i][j], hidden ? 0 : 1) << i << "," << j;
        }
    }
}

TEST(AreaPathFinder, RegionsBreadthFirstAndOverwrittenByTheRingSearch) {
    CostGrid map = uniform(4, 4, 0);
    map[0][0] = map[1][1] = 1;
    AreaPathFinder f(4, 4, false);
    // Held as a reference on purpose: the later calls on f write into the same map, and the last
    // check depends on seeing that. Labels needed after a ring search have to be copied first.
    const CostGrid& labels = f.labelRegions(map);
    EXPECT_EQ(f.regionCount(), 1);
    EXPECT_EQ(labels[1][1], 1);
    f.allowCornerCut = false;
    f.labelRegions(map);
    EXPECT_EQ(f.regionCount(), 2);
    EXPECT_EQ(labels[1][1], 2);
    EXPECT_EQ(labels[2][2], -1);
    f.nearestPassable(map, 3, 3);
    EXPECT_NE(labels[1][1], 2);

    // Large regions do not deepen the stack.
    AreaPathFinder big(400, 400, false);
    big.labelRegions(uniform(400, 400, 1));
    EXPECT_EQ(big.regionCount(), 1);
}

// The straight way costs 40 plus the wall's cost: 85, 52 and 60 for the three cases. The way round
// takes three straight steps of 10 and two diagonals of 14, together 58. So 12 goes through the
// wall, while 20 already goes round it. One finder serves the three maps, so nothing of an earlier
// search may leak into the next.
TEST(WeightedPathFinder, AroundOrThroughAWallByItsCost) {
    struct Case {
        int wallCost;
        std::vector<GridPoint> want;
    };
    const Case cases[] = {
        {45, pts({{1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 1}})},
        {12, pts({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}})},
        {20, pts({{1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 1}})},
    };
    WeightedPathFinder f(6, 4, false);
    f.heuristicWeight = 10;
    for (const Case& c : cases) {
        CostGrid map = uniform(6, 4);
        map[2][1] = c.wallCost;
        const PathResult& r = f.findPath(map, 0, 1, 5, 1, 10000, true);
        EXPECT_TRUE(r.done);
        EXPECT_EQ(r.path, c.want) << "wall cost " << c.wallCost;
    }
}

TEST(WeightedPathFinder, WindowSearchFromTheMonstersOwnSubCell) {
    CostGrid window = uniform(15, 15);
    window[7][7] = -300;  // the searching monster holds its own sub-cell
    window[8][7] = -300;  // another monster in the way
    WeightedPathFinder f(15, 15, false);
    f.heuristicWeight = 10;
    f.allowBlockedStart = true;
    f.keepBlockedStart = true;
    const PathResult& r = f.findPath(window, 7, 7, 10, 7, 10000, true);
    ASSERT_TRUE(r.hasPath());
    EXPECT_EQ(r.path.back(), (GridPoint{10, 7}));
    const GridPoint first = r.path.front();
    // The path leaves out the start, so its first cell is the first step, one of the eight
    // neighbours of (7, 7).
    EXPECT_EQ(std::abs(first.x - 7) <= 1 && std::abs(first.y - 7) <= 1, true);
    EXPECT_NE(first, (GridPoint{7, 7}));
    for (const GridPoint& c : r.path) {
        EXPECT_GT(window[c.x][c.y], 0);
    }
    // Without permission an impassable start gives no path.
    WeightedPathFinder strict(15, 15, false);
    EXPECT_FALSE(strict.findPath(window, 7, 7, 10, 7, 10000, true).hasPath());
}

TEST(WeightedPathFinder, UnreachableGoalAndBoxedStart) {
    CostGrid map = uniform(6, 4);
    for (int j = 0; j < 4; ++j) {
        map[3][j] = -300;
    }
    WeightedPathFinder f(6, 4, false);
    f.heuristicWeight = 10;
    f.nearestIfUnreachable = false;  // the battle's finder falls back whatever this says
    // A budget of 0 does not cut this search short; it still runs until it is done.
    const PathResult& r = f.findPath(map, 0, 1, 5, 1, 0, true);
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.path, pts({{1, 1}, {2, 1}}));

    CostGrid box = uniform(3, 3, -300);
    box[1][1] = 10;
    WeightedPathFinder b(3, 3, false);
    EXPECT_EQ(b.findPath(box, 1, 1, 0, 0, 0, true).path, pts({{1, 1}}));
}
