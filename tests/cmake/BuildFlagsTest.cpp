// ctest-label: core
#include <gtest/gtest.h>

#include <cmath>

// The battle relies on plain IEEE doubles: a*b+c must not be contracted into a fused multiply-add,
// or two builds of the game could disagree on a battle.
TEST(BuildFlags, MultiplyAddIsNotFused) {
    volatile double a = 0.1, b = 10.0, c = -1.0;
    double r = a * b + c;
    EXPECT_EQ(r, 0.0);
    EXPECT_NE(std::fma(0.1, 10.0, -1.0), 0.0);
}
