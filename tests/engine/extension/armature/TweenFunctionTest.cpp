/*
 * Checks CCTweenFunction::tweenTo for every easing type. One table of expected values at a quarter
 * and at half of the duration drives a parameterised suite. That suite also checks scaling by a
 * begin value, a change and a duration. Extra tests cover type numbers outside the enumeration,
 * the first bounce of the bounce curve, the overshoot of the back curves, and circular curves at a
 * time just past the end.
 */
#include "engine/extension/armature/CCTweenFunction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine2d::extension;

namespace {

// Runs a curve from 0 to 1 over a duration of 1, so the result is the bare curve value. Taking an
// int lets tests pass numbers that are not enumerators.
float ease(int type, float time) {
    return CCTweenFunction::tweenTo(0.0f, 1.0f, time, 1.0f, static_cast<TweenEasingType>(type));
}

struct EasingCase {
    TweenEasingType type;
    const char* name;
    float quarter;  // at time 0.25 of 1
    float half;     // at time 0.5 of 1
};

class TweenEasing : public ::testing::TestWithParam<EasingCase> {};

// Every curve must start at exactly 0 and end at 1, then match the table at the two sample points.
TEST_P(TweenEasing, RunsFromZeroToOneThroughItsCurve) {
    const EasingCase& c = GetParam();
    EXPECT_NEAR(ease(c.type, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(ease(c.type, 1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(ease(c.type, 0.25f), c.quarter, 1e-6f);
    EXPECT_NEAR(ease(c.type, 0.5f), c.half, 1e-6f);
}

TEST_P(TweenEasing, ScalesToBeginAndChange) {
    const EasingCase& c = GetParam();
    // tweenTo gives begin plus change times the curve, so with begin 10 and change -4 the half-way
    // value is 10 - 4 * half.
    EXPECT_NEAR(CCTweenFunction::tweenTo(10.0f, -4.0f, 0.5f, 1.0f, c.type), 10.0f - 4.0f * c.half, 1e-5f);
    // The same curve stretched over a duration of 8.
    EXPECT_NEAR(CCTweenFunction::tweenTo(0.0f, 1.0f, 2.0f, 8.0f, c.type), c.quarter, 1e-5f);
}

// Worked rows: QuadEaseIn at 0.25 is 0.25² = 0.0625, CubicEaseOut at 0.25 is 1 - 0.75³ = 0.578125,
// and SineEaseIn at 0.5 is 1 - cos(π/4) ≈ 0.2928932. The lambda names each instance after its row.
INSTANTIATE_TEST_SUITE_P(
    AllTypes, TweenEasing,
    ::testing::Values(EasingCase{kLinear, "Linear", 0.25f, 0.5f},
                      EasingCase{kSineEaseIn, "SineEaseIn", 0.0761205f, 0.2928932f},
                      EasingCase{kSineEaseInOut, "SineEaseInOut", 0.1464466f, 0.5f},
                      EasingCase{kSineEaseOut, "SineEaseOut", 0.3826834f, 0.7071068f},
                      EasingCase{kQuadEaseIn, "QuadEaseIn", 0.0625f, 0.25f},
                      EasingCase{kQuadEaseOut, "QuadEaseOut", 0.4375f, 0.75f},
                      EasingCase{kQuadEaseInOut, "QuadEaseInOut", 0.125f, 0.5f},
                      EasingCase{kCubicEaseIn, "CubicEaseIn", 0.015625f, 0.125f},
                      EasingCase{kCubicEaseOut, "CubicEaseOut", 0.578125f, 0.875f},
                      EasingCase{kCubicEaseInOut, "CubicEaseInOut", 0.0625f, 0.5f},
                      EasingCase{kQuartEaseIn, "QuartEaseIn", 0.00390625f, 0.0625f},
                      EasingCase{kQuartEaseOut, "QuartEaseOut", 0.68359375f, 0.9375f},
                      EasingCase{kQuartEaseInOut, "QuartEaseInOut", 0.03125f, 0.5f},
                      EasingCase{kQuintEaseIn, "QuintEaseIn", 0.0009765625f, 0.03125f},
                      EasingCase{kQuintEaseOut, "QuintEaseOut", 0.7626953f, 0.96875f},
                      EasingCase{kQuintEaseInOut, "QuintEaseInOut", 0.015625f, 0.5f},
                      EasingCase{kExpoEaseIn, "ExpoEaseIn", 0.0055243f, 0.03125f},
                      EasingCase{kExpoEaseOut, "ExpoEaseOut", 0.8232233f, 0.96875f},
                      EasingCase{kExpoEaseInOut, "ExpoEaseInOut", 0.015625f, 0.5f},
                      EasingCase{kCircEaseIn, "CircEaseIn", 0.0317542f, 0.1339746f},
                      EasingCase{kCircEaseOut, "CircEaseOut", 0.6614378f, 0.8660254f},
                      EasingCase{kCircEaseInOut, "CircEaseInOut", 0.0669873f, 0.5f},
                      EasingCase{kElasticEaseIn, "ElasticEaseIn", -0.0055243f, -0.015625f},
                      EasingCase{kElasticEaseOut, "ElasticEaseOut", 0.9116117f, 1.015625f},
                      EasingCase{kElasticEaseInOut, "ElasticEaseInOut", 0.0119694f, 0.5f},
                      EasingCase{kBackEaseIn, "BackEaseIn", -0.0641366f, -0.0876975f},
                      EasingCase{kBackEaseOut, "BackEaseOut", 0.8174097f, 1.0876975f},
                      EasingCase{kBackEaseInOut, "BackEaseInOut", -0.0996818f, 0.5f},
                      EasingCase{kBounceEaseIn, "BounceEaseIn", 0.02734375f, 0.234375f},
                      EasingCase{kBounceEaseOut, "BounceEaseOut", 0.47265625f, 0.765625f},
                      EasingCase{kBounceEaseInOut, "BounceEaseInOut", 0.1171875f, 0.5f}),
    [](const ::testing::TestParamInfo<EasingCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(TweenFunction, NumbersOutsideTheTableEaseAsSineInOut) {
    // Negative, just past the table and far out of range alike, every one falls back to
    // SineEaseInOut, compared exactly.
    for (int type : {-1, 31, 9999, 10000, 30000}) {
        for (float time : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f}) {
            EXPECT_EQ(ease(type, time), ease(kSineEaseInOut, time)) << type << " at " << time;
        }
    }
}

TEST(TweenFunction, BounceOutTouchesOneAtTheFirstBounce) {
    // The first arc of the bounce-out curve reaches 1 at time 1/2.75.
    EXPECT_NEAR(ease(kBounceEaseOut, 1.0f / 2.75f), 1.0f, 1e-6f);
}

// Samples 1001 evenly spaced times. The in-curve dips to -0.1 near 0.42, and the out-curve, its
// mirror, peaks at 1.1 near 0.58.
TEST(TweenFunction, BackCurvesOvershootByATenth) {
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int step = 0; step <= 1000; ++step) {
        const float time = static_cast<float>(step) / 1000.0f;
        lowest = std::min(lowest, ease(kBackEaseIn, time));
        highest = std::max(highest, ease(kBackEaseOut, time));
    }
    EXPECT_NEAR(lowest, -0.1f, 1e-4f);
    EXPECT_NEAR(ease(kBackEaseIn, 0.42f), -0.1f, 1e-4f);
    EXPECT_NEAR(highest, 1.1f, 1e-4f);
    EXPECT_NEAR(ease(kBackEaseOut, 0.58f), 1.1f, 1e-4f);
}

TEST(TweenFunction, CircularCurvesStayFiniteJustPastTheEnd) {
    for (TweenEasingType type : {kCircEaseIn, kCircEaseOut, kCircEaseInOut}) {
        // EXPECT_NEAR fails on NaN, so a time a hair past the duration must still give a number
        // close to 1.
        EXPECT_NEAR(CCTweenFunction::tweenTo(0.0f, 1.0f, 1.0000001f, 1.0f, type), 1.0f, 1e-3f) << type;
    }
}

}  // namespace
