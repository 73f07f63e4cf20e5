// ctest-label: core
#include "brast/lvld/Grid2D.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using brast::lvld::Grid2D;

namespace {

// A 3 x 2 grid whose cells hold 10 * column + row.
Grid2D<int> numbered() {
    Grid2D<int> g(3, 2, -1);
    for (int i = 0; i < g.columns(); ++i)
        for (int j = 0; j < g.rows(); ++j) g[i][j] = 10 * i + j;
    return g;
}

}  // namespace

TEST(Grid2D, ColumnsAreStoredContiguously) {
    const Grid2D<int> g = numbered();
    ASSERT_EQ(g.size(), 6u);
    const int expected[] = {0, 1, 10, 11, 20, 21};
    for (std::size_t k = 0; k < g.size(); ++k) EXPECT_EQ(g.data()[k], expected[k]) << k;
    EXPECT_EQ(g.at(2, 1), 21);
    EXPECT_EQ(g[1][0], 10);
}

// Either index outside the grid is caught, through [][] and at(), on a mutable and a const grid; the
// second index is checked against the row count, not against the flat storage (column 0, row 2 lies
// inside the storage and must still be refused).
TEST(Grid2D, OutOfRangeIndexesAreCaught) {
    struct Case {
        int i, j;
    };
    const Case cases[] = {{0, 2}, {1, -1}, {2, 2}, {0, 5}, {3, 0}, {-1, 0}, {3, 2}, {-1, -1}};
    Grid2D<int> g = numbered();
    const Grid2D<int>& cg = g;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.i << "][" << c.j << "]");
        EXPECT_FALSE(g.isInside(c.i, c.j));
        EXPECT_THROW(g[c.i][c.j] = 99, std::out_of_range);
        EXPECT_THROW((void)cg[c.i][c.j], std::out_of_range);
        EXPECT_THROW((void)g.at(c.i, c.j), std::out_of_range);
        EXPECT_THROW((void)cg.at(c.i, c.j), std::out_of_range);
    }
    EXPECT_EQ(g, numbered()) << "a refused write changed the grid";
}

TEST(Grid2D, EmptyGridRefusesEveryIndex) {
    Grid2D<int> g(0, 4);
    EXPECT_TRUE(g.empty());
    EXPECT_THROW((void)g[0][0], std::out_of_range);
    g.resize(2, 0);
    EXPECT_TRUE(g.empty());
    EXPECT_THROW((void)g[1][0], std::out_of_range);
}
