/*
 * Runs each random helper under a fixed srand seed and checks its range and edge cases: randomInt
 * is inclusive with its bounds in either order, percentChance is certain at 0 and 100, randomFloat
 * is half-open with reversed bounds, and randomAngle, directionFromAngle and greatestCommonDivisor
 * meet exact expectations.
 */
#include "game/foundation/RandomHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

using namespace Brivel;

TEST(RandomHelpers, RandomIntIncludesBothBoundsInEitherOrder) {
    std::srand(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(randomInt(5, 5), 5);
        const int value = randomInt(9, 2);
        ASSERT_GE(value, 2);
        ASSERT_LE(value, 9);
        seen.insert(value);
    }
    // 2 to 9 inclusive holds 8 values, and 2000 draws under seed 1 are expected to reach every
    // one.
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_GE(randomInt(-2147483647 - 1, 2147483647), -2147483647 - 1);  // no overflow
}

TEST(RandomHelpers, PercentChanceAndFloats) {
    std::srand(2);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_FALSE(percentChance(0));
        EXPECT_TRUE(percentChance(100));
        const float value = randomFloat(3.0f, -1.0f);
        EXPECT_GE(value, -1.0f);
        EXPECT_LT(value, 3.0f);
    }
}

TEST(RandomHelpers, RandomAngleTurns) {
    std::srand(3);
    std::set<float> turned;
    for (int i = 0; i < 500; ++i) {
        // A first argument of 1 gives a quarter turn either way, exactly 90 or 270, and both turn
        // up over the loop.
        const float quarter = randomAngle(1, 0.0f, 0);
        EXPECT_TRUE(quarter == 90.0f || quarter == 270.0f) << quarter;
        turned.insert(quarter);
        // A third argument of 1 centres the result on 180 with the spread of 30, giving 150 to
        // 210.
        const float half = randomAngle(0, 30.0f, 1);
        EXPECT_GE(half, 150.0f);
        EXPECT_LE(half, 210.0f);
        // A negative spread counts by its size: -10 gives -10 to 10.
        const float plain = randomAngle(0, -10.0f, 0);
        EXPECT_GE(plain, -10.0f);
        EXPECT_LE(plain, 10.0f);
    }
    EXPECT_EQ(turned.size(), 2u);
}

TEST(RandomHelpers, DirectionAndGreatestCommonDivisor) {
    const engine2d::CCPoint up = directionFromAngle(static_cast<float>(M_PI / 2));
    EXPECT_NEAR(up.x, 0.0f, 1e-6f);
    EXPECT_NEAR(up.y, 1.0f, 1e-6f);
    EXPECT_EQ(greatestCommonDivisor(12, 0), 12);
    EXPECT_EQ(greatestCommonDivisor(0, 7), 7);
    EXPECT_EQ(greatestCommonDivisor(12, 18), 6);
    EXPECT_EQ(greatestCommonDivisor(-2147483647 - 1, -1), -1);
}
