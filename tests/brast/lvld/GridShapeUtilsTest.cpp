// ctest-label: grid
#include "brast/lvld/GridShapeUtils.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

using brast::lvld::GridShapeUtils;
using Mask = GridShapeUtils::BoolMask;

namespace {

int count(const Mask& m) {
    int n = 0;
    for (const auto& col : m) {
        for (bool b : col) {
            n += b ? 1 : 0;
        }
    }
    return n;
}

// Rows given top to bottom as text, "X" for true.
Mask fromRows(std::initializer_list<const char*> rows) {
    // The text runs row by row while a mask is indexed [column][row], so the copy swaps the
    // indexes. At least one row is needed; the first sets the width and later ones mustn't be
    // longer.
    std::vector<std::string> r(rows.begin(), rows.end());
    Mask m(r.front().size(), std::vector<bool>(r.size(), false));
    for (std::size_t j = 0; j < r.size(); ++j) {
        for (std::size_t i = 0; i < r[j].size(); ++i) {
            m[i][j] = r[j][i] == 'X';
        }
    }
    return m;
}

}  // namespace

TEST(GridShapeUtils, DiskSizesAndCounts) {
    struct Case {
        int d, size, cells;
    };
    // A cell is in when its offset from the centre is at most d / 2 long. For d 2 that is 1 and
    // gives a plus of 5 cells; for d 3 it is 1.5, which takes in the corners at 1.414, hence 9.
    for (const Case c :
         {Case{1, 1, 1}, Case{2, 3, 5}, Case{3, 3, 9}, Case{4, 5, 13}, Case{5, 5, 21}, Case{6, 7, 29}}) {
        const Mask& m = *GridShapeUtils::disk(c.d);
        EXPECT_EQ(static_cast<int>(m.size()), c.size) << "d " << c.d;
        EXPECT_EQ(static_cast<int>(m.front().size()), c.size) << "d " << c.d;
        EXPECT_EQ(count(m), c.cells) << "d " << c.d;
    }
    EXPECT_EQ(*GridShapeUtils::disk(4), *GridShapeUtils::diamond(2));
    EXPECT_FALSE((*GridShapeUtils::disk(4))[4][3]);  // offset (2, 1) lies at 2.236
    // Compares pointers, not contents: the second call returns the mask already made.
    EXPECT_EQ(GridShapeUtils::disk(6), GridShapeUtils::disk(6));
}

TEST(GridShapeUtils, RingsAndSectors) {
    EXPECT_EQ(*GridShapeUtils::diskNoCentre(3), fromRows({"XXX", "X X", "XXX"}));
    EXPECT_EQ(*GridShapeUtils::ring(1, 3), fromRows({"XXX", "X X", "XXX"}));
    // The outer disk less the inner one: 13 - 5 = 8 cells.
    EXPECT_EQ(*GridShapeUtils::ring(2, 4), fromRows({"  X  ", " X X ", "X   X", " X X ", "  X  "}));
    EXPECT_THROW(GridShapeUtils::ring(3, 3), std::invalid_argument);
    try {
        GridShapeUtils::ring(4, 2);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "inner>=outer");
    }
    // A sector opens toward growing columns, half its angle on either side, edges included: at 90
    // degrees the cells (3, 1) and (3, 3) lie at exactly 45 and belong to it.
    EXPECT_EQ(*GridShapeUtils::sector(4, 90), fromRows({"     ", "   X ", "  XXX", "   X ", "     "}));
    EXPECT_EQ(*GridShapeUtils::sector(4, 180), fromRows({"  X  ", "  XX ", "  XXX", "  XX ", "  X  "}));
    const Mask& noCentre = *GridShapeUtils::sectorNoCentre(4, 90);
    EXPECT_FALSE(noCentre[2][2]);
    EXPECT_EQ(count(noCentre), 4);
    EXPECT_TRUE((*GridShapeUtils::sector(4, 90))[2][2]);
}

TEST(GridShapeUtils, RectangleCacheKeepsItsFirstFillUntilRebuilt) {
    const auto first = GridShapeUtils::getRectangleByWH(1, 1);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(GridShapeUtils::getRectangleByWH(1, 1), first);
    }
    // The fill is not part of the cache key, so asking for false still returns the mask filled
    // with true.
    EXPECT_EQ(GridShapeUtils::getRectangleByWH(1, 1, false), first);
    EXPECT_TRUE((*GridShapeUtils::getRectangleByWH(1, 1, false))[0][0]);
    const auto rebuilt = GridShapeUtils::getRectangleByWH(1, 1, false, true);
    EXPECT_NE(rebuilt, first);
    EXPECT_FALSE((*GridShapeUtils::getRectangleByWH(1, 1))[0][0]);
    EXPECT_TRUE((*first)[0][0]);  // an earlier holder keeps its own mask
    // Puts the true fill back, because the cache outlives this test and later callers would get
    // the false one.
    GridShapeUtils::getRectangleByWH(1, 1, true, true);
    const Mask& r = *GridShapeUtils::getRectangleByWH(3, 2);
    EXPECT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].size(), 2u);
}

TEST(GridShapeUtils, ScaledRotatedTrimmed) {
    const Mask& s = *GridShapeUtils::scaledMask(GridShapeUtils::Maker::Disk, 2, 2, {2});
    // The disk of 2 is 3 x 3, yet doubling it gives 4 x 4 rather than 6 x 6, with no single centre
    // cell.
    EXPECT_EQ(s, fromRows({" XX ", "XXXX", "XXXX", " XX "}));
    EXPECT_EQ(GridShapeUtils::scaledMask(GridShapeUtils::Maker::Disk, 2, 2, {2}).get(), &s);
    EXPECT_EQ(GridShapeUtils::scaledMask(GridShapeUtils::Maker::Disk, 1, 1, {2}), GridShapeUtils::disk(2));
    EXPECT_THROW(GridShapeUtils::scaledMask(GridShapeUtils::Maker::Disk, 0, 1, {2}), std::invalid_argument);

    // A turn by 90 takes the cell right of the centre, (3, 2), to the one below it, (2, 3).
    const Mask turned = GridShapeUtils::rotateMask(*GridShapeUtils::sector(4, 90), 90);
    EXPECT_EQ(turned, fromRows({"     ", "     ", "  X  ", " XXX ", "  X  "}));
    // A target cell is filled by turning it back: (3, 3) reads from (3.41, 2), which is cell (3,
    // 2) of the sector.
    const Mask diagonal = GridShapeUtils::rotateMask(*GridShapeUtils::sector(4, 90), 45);
    EXPECT_TRUE(diagonal[2][2]);
    EXPECT_TRUE(diagonal[3][3]);   // the cell right of the centre, turned toward growing rows
    EXPECT_FALSE(diagonal[4][4]);  // comes from (4.83, 2), outside the square
    EXPECT_THROW(GridShapeUtils::rotateMask(Mask(2, std::vector<bool>(3, true)), 90), std::invalid_argument);

    Mask m = fromRows({"    ", " X  ", " XX ", "    "});
    GridShapeUtils::trimMask(m);
    EXPECT_EQ(m, fromRows({"X ", "XX"}));
    Mask empty = fromRows({"  ", "  "});
    GridShapeUtils::trimMask(empty);
    // A mask with no true cell keeps its size instead of shrinking to nothing.
    EXPECT_EQ(empty.size(), 2u);
}

TEST(GridShapeUtils, TextAndSpans) {
    // A newline stands before each row, the first included, and none follows the last.
    EXPECT_EQ(GridShapeUtils::toStringBooleanVector2D(*GridShapeUtils::cross(1)), "\n X \nXXX\n X ");
    EXPECT_EQ(count(*GridShapeUtils::cross(2)), 9);
    EXPECT_EQ(count(*GridShapeUtils::diamond(2)), 13);
    EXPECT_EQ(GridShapeUtils::maskCentre(*GridShapeUtils::disk(4)).x, 2);
    EXPECT_TRUE(GridShapeUtils::maskAt(*GridShapeUtils::cross(1), 1, 0));
    // Column 3 is past the 3 x 3 mask; outside reads as false and doesn't throw.
    EXPECT_FALSE(GridShapeUtils::maskAt(*GridShapeUtils::cross(1), 3, 0));
    // Distance from 5 against 2.5: 3 and 7 are 2 away and inside, 8 is 3 away and outside.
    EXPECT_TRUE(GridShapeUtils::inCentredSpan(3, 5, 2.5));
    EXPECT_FALSE(GridShapeUtils::inCentredSpan(8, 5, 2.5));
    EXPECT_TRUE(GridShapeUtils::inCentredSpan(7, 5, 2.5));
    // The middle 1 of 5 cells is index 2 alone.
    EXPECT_TRUE(GridShapeUtils::inMiddleSpan(2, 5, 1));
    EXPECT_FALSE(GridShapeUtils::inMiddleSpan(3, 5, 1));
}
