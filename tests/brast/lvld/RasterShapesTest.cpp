// ctest-label: grid
#include "brast/lvld/RasterShapes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

using brast::lvld::GridPoint;
using brast::lvld::RasterShapes;

namespace {

// Checks which cells lines and circles cover on a grid, and in which order they are listed. A
// table fixes single lines, a sweep over small offsets tests rules that hold for lines in general,
// and the circle test pins the repeated cells that a caller meets. The expected lists are ordered,
// so a change of order fails even when the same cells are covered.
std::vector<GridPoint> pts(std::initializer_list<std::pair<int, int>> l) {
    std::vector<GridPoint> v;
    for (auto [x, y] : l) {
        v.push_back({x, y});
    }
    return v;
}

}  // namespace

TEST(RasterShapes, LineExamples) {
    RasterShapes r;
    struct Case {
        int x1, y1;
        std::vector<GridPoint> want;
    };
    // Halves decide the two lines with 4 columns. Toward (4, 2) the line is at y 0.5 over x 1 and
    // takes 0; toward (-4, 2) it is at 0.5 over x -1 and takes 1. Both stay with the left end,
    // which keeps a line the same from either side.
    const Case cases[] = {
        {5, 2, pts({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}})},
        {4, 2, pts({{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}})},
        {-4, 2, pts({{0, 0}, {-1, 1}, {-2, 1}, {-3, 2}, {-4, 2}})},
        {2, 4, pts({{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}})},
        {0, 0, pts({{0, 0}})},
        {3, 0, pts({{0, 0}, {1, 0}, {2, 0}, {3, 0}})},
        {0, -3, pts({{0, 0}, {0, -1}, {0, -2}, {0, -3}})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.line(0, 0, c.x1, c.y1), c.want) << "to " << c.x1 << "," << c.y1;
    }
}

TEST(RasterShapes, LineIsSymmetricConnectedAndWithoutRepeats) {
    RasterShapes r;
    for (int x0 = -4; x0 <= 4; ++x0) {
        for (int y0 = -4; y0 <= 4; ++y0) {
            for (int x1 = -4; x1 <= 4; ++x1) {
                for (int y1 = -4; y1 <= 4; ++y1) {
                    auto ab = r.line(x0, y0, x1, y1);
                    auto ba = r.line(x1, y1, x0, y0);
                    std::reverse(ba.begin(), ba.end());
                    ASSERT_EQ(ab, ba) << x0 << "," << y0 << " - " << x1 << "," << y1;
                    // One cell per step along the longer axis, plus the first: (5, 2) gives 6
                    // cells.
                    ASSERT_EQ(ab.size(),
                              static_cast<std::size_t>(std::max(std::abs(x1 - x0), std::abs(y1 - y0)) + 1));
                    ASSERT_EQ(ab.front(), (GridPoint{x0, y0}));
                    ASSERT_EQ(ab.back(), (GridPoint{x1, y1}));
                    std::set<std::pair<int, int>> seen;
                    for (std::size_t k = 0; k < ab.size(); ++k) {
                        // The insertion reports false for a cell that is already in the set, which
                        // would be a repeat.
                        ASSERT_TRUE(seen.insert({ab[k].x, ab[k].y}).second);
                        if (k > 0) {
                            ASSERT_LE(std::abs(ab[k].x - ab[k - 1].x), 1);
                            ASSERT_LE(std::abs(ab[k].y - ab[k - 1].y), 1);
                        }
                    }
                }
            }
        }
    }
}

TEST(RasterShapes, CircleOrderAndRepeats) {
    RasterShapes r;
    const auto c = r.circle(2, 10, 10);
    // Cells come in groups of eight mirrored ones. In the first group mirror images coincide on
    // the axes, so the four axis cells appear twice: 16 entries, 12 distinct cells.
    EXPECT_EQ(c, pts({{10, 12},
                      {12, 10},
                      {10, 12},
                      {8, 10},
                      {10, 8},
                      {12, 10},
                      {10, 8},
                      {8, 10},
                      {11, 12},
                      {12, 11},
                      {9, 12},
                      {8, 11},
                      {11, 8},
                      {12, 9},
                      {9, 8},
                      {8, 9}}));
    std::set<std::pair<int, int>> distinct;
    for (auto p : c) {
        distinct.insert({p.x, p.y});
    }
    EXPECT_EQ(distinct.size(), 12u);

    const auto c3 = r.circle(3, 0, 0);
    EXPECT_EQ(c3.size(), 24u);
    distinct.clear();
    for (auto p : c3) {
        distinct.insert({p.x, p.y});
    }
    // Three groups of eight: 4 distinct cells on the axes, 8 around (1, 3) and 4 on the diagonals
    // around (2, 2).
    EXPECT_EQ(distinct.size(), 16u);
    EXPECT_TRUE(distinct.count({2, 2}));

    // Radius 0 still yields one full group, eight times the centre.
    EXPECT_EQ(r.circle(0, 4, 5), std::vector<GridPoint>(8, GridPoint{4, 5}));
}

TEST(RasterShapes, CurrentIsTheLastMade) {
    // A current object is there even though this test has made none yet, and asking twice gives
    // the same one.
    RasterShapes& any = RasterShapes::getCurrent();
    EXPECT_EQ(&RasterShapes::getCurrent(), &any);
    {
        RasterShapes mine;
        EXPECT_EQ(&RasterShapes::getCurrent(), &mine);
    }
    EXPECT_NE(&RasterShapes::getCurrent(), nullptr);
}
