/*
 * Checks ccTruncateToInt, which truncates a double toward zero into an integer type. Values beyond
 * the target type's range, including infinities, clamp to its limits. NaN returns the fallback
 * argument, which defaults to 0.
 */
#include "engine/base/NumberConversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using engine2d::ccTruncateToInt;

TEST(NumberConversion, TruncatesTowardZeroAndClampsToTheRange) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.9, 2},          {-2.9, -2},         {0.0, 0},           {2147483647.0, kMax}, {2147483647.9, kMax},
        {2147483648.0, kMax}, {3e9, kMax},     {1e30, kMax},       {kInf, kMax},         {-2147483648.9, kMin},
        {-2147483649.0, kMin}, {-1e30, kMin},  {-kInf, kMin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ccTruncateToInt(c.value), c.expected);
    }
}

TEST(NumberConversion, NanGivesTheFallback) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(ccTruncateToInt(nan), 0);
    EXPECT_EQ(ccTruncateToInt(nan, -1), -1);
    EXPECT_EQ(ccTruncateToInt<std::uint8_t>(nan, 7), 7);
}

TEST(NumberConversion, OtherIntegerTypesClampToTheirOwnRange) {
    EXPECT_EQ(ccTruncateToInt<std::uint8_t>(300.0), 255);
    EXPECT_EQ(ccTruncateToInt<std::uint8_t>(-0.5), 0);
    EXPECT_EQ(ccTruncateToInt<std::uint8_t>(-5.0), 0);
    // 1e19 exceeds the int64 maximum and clamps, yet fits in uint64. 1e20 exceeds uint64 as well.
    EXPECT_EQ(ccTruncateToInt<std::int64_t>(1e19), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(ccTruncateToInt<std::int64_t>(-1e19), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(ccTruncateToInt<std::uint64_t>(1e20), std::numeric_limits<std::uint64_t>::max());
    // -9.5e15 is exactly representable as a double and lies within int64, so it converts without
    // clamping.
    EXPECT_EQ(ccTruncateToInt<std::int64_t>(-9.5e15), -9500000000000000LL);
}
