// ctest-label: battle
#include "brast/rules/Cost.hpp"

#include "brast/lvld/APlayer.hpp"
#include "brast/rules/TowerPrice.hpp"
#include "brast/rules/TowerPriceTable.hpp"

#include <gtest/gtest.h>

#include <limits>

using brast::rules::Cost;
using brast::rules::CostCoeff;

namespace {

// The 32-bit limits at which amounts are expected to stop.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

TEST(CostTest, MultipliedRoundsHalvesUpward) {
    // Halves go up, as floor(x + 0.5) does: 2.5 becomes 3 but -2.5 becomes -2. Rounding halves
    // away from zero would give -3 and fail the negative rows.
    struct Case {
        std::int32_t wood;
        double coeff;
        std::int32_t expected;
    };
    const Case cases[] = {
        {175, 0.5, 88},   // 87.5
        {100, 0.5, 50},   // sale of a lone first-level Mage
        {5, 0.5, 3},      // 2.5
        {-5, 0.5, -2},    // -2.5
        {-37, 0.5, -18},  // -18.5
        {100, 1.5, 150},  // the catalogue's level derivation
        {75, 0, 0},
    };
    for (const auto& c : cases) {
        const Cost cost(c.wood, 7);
        // Wood and iron have separate coefficients; the 0 here clears the iron, while the 1 used
        // below keeps it at 7.
        const Cost m = cost.multiplied(CostCoeff(c.coeff, 0));
        EXPECT_EQ(m.wood(), c.expected) << c.wood << " x " << c.coeff;
        EXPECT_EQ(m.iron(), 0);
        EXPECT_EQ(cost.wood(), c.wood) << "multiplied leaves the original alone";
        Cost inPlace = cost.clone();
        inPlace.multiply(CostCoeff(c.coeff, 1));
        EXPECT_EQ(inPlace, Cost(c.expected, 7));
    }
}

TEST(CostTest, AddAndMultiplyAndAddFollowTheirOrder) {
    const Cost a(100, 0);
    const Cost b(25, 3);
    EXPECT_EQ(a.add(b), Cost(125, 3));
    EXPECT_EQ(a, Cost(100, 0));
    Cost c = a.clone();
    c.addInPlace(b);
    c.addInPlace(b);
    EXPECT_EQ(c, Cost(150, 6));
    // (100 x 0.5) + 25 = 75 ; (100 + 25) x 0.5 = 62.5 -> 63
    EXPECT_EQ(a.multiplyAndAdd(CostCoeff(0.5, 0.5), b, true), Cost(75, 3));
    EXPECT_EQ(a.multiplyAndAdd(CostCoeff(0.5, 0.5), b, false), Cost(63, 2));  // 1.5 -> 2
}

TEST(CostTest, ToStringAndRealStores) {
    EXPECT_EQ(Cost(35, 0).toString(), "wood: 35  -  iron: 0");
    Cost c;
    c.setWoodReal(82.5);
    c.setIronReal(-2.9);
    EXPECT_EQ(c, Cost(82, -2)) << "stores truncate toward zero";
    // Converting an out-of-range double or a NaN to an integer is undefined in C++, so the setters
    // must handle both first: too large gives the maximum, NaN gives 0.
    c.setWoodReal(1e12);
    c.setIronReal(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(c, Cost(kMax, 0));
}

TEST(CostTest, SumsSaturateInsteadOfWrapping) {
    // Each amount starts 5 from its limit and moves 10 toward it, so a plain 32-bit sum would
    // overflow.
    Cost c(kMax - 5, kMin + 5);
    c.addInPlace(Cost(10, -10));
    EXPECT_EQ(c, Cost(kMax, kMin));
    EXPECT_EQ(Cost(kMax, 0).multiplied(CostCoeff(2, 0)).wood(), kMax);
}

}  // namespace
