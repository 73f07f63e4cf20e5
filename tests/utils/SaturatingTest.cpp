// ctest-label: battle
#include "utils/Saturating.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using utils::Saturating;

// The expected values are exact sums clamped to the range of the first operand's type, so the
// second operand may be far wider than the result.
TEST(SaturatingTest, SumsStopAtTheLimitsOfTheirType) {
    constexpr std::int32_t max32 = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min32 = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t max64 = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t min64 = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int32_t a;
        std::int64_t b;
        std::int32_t sum;
    };
    // The row -5 + min64 matters most: its exact sum does not fit 64 bits either, so widening both
    // operands to int64 and then clamping would overflow first.
    const Case cases[] = {
        {1, 2, 3},         {max32, 1, max32},  {max32 - 1, 1, max32}, {min32, -1, min32},
        {0, max64, max32}, {-5, min64, min32}, {max32, min64, min32}, {min32, max64, max32},
        {100, -250, -150},
    };
    for (const auto& c : cases) EXPECT_EQ(Saturating::add(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(Saturating::add<std::int64_t>(max64, 1), max64);
    EXPECT_EQ(Saturating::add<std::int64_t>(min64, -1), min64);
    // 2^40 has 32 zero low bits, so a plain narrowing would give 0, not the limit.
    EXPECT_EQ(Saturating::clampTo<std::int32_t>(std::int64_t{1} << 40), max32);
    EXPECT_EQ(Saturating::clampTo<std::int32_t>(-(std::int64_t{1} << 40)), min32);
    EXPECT_EQ(Saturating::clampTo<std::int32_t>(-7), -7);
}

}  // namespace
