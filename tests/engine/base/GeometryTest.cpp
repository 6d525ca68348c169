/*
 * Tests points, sizes and rects, their string parsers, affine transforms, point helpers and the
 * conversion of colours from bytes to floats. Two helpers compare coordinates within a fixed
 * tolerance of 1e-5, while exact checks are kept for tests about precision. Table-driven tests use
 * SCOPED_TRACE so that a failure names its case.
 */
#include "engine/base/CCAffineTransform.h"
#include "engine/base/CCGeometry.h"
#include "engine/base/CCPointExtension.h"
#include "engine/base/ccTypes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace engine2d {
namespace {

// A quarter turn in float; results from trigonometry are checked against the tolerance, not
// exactly.
constexpr float kHalfPi = 1.57079632679f;
// Absolute tolerance used by the point and rect helpers.
constexpr float kCoordinateTolerance = 1e-5f;

void expectPointNear(const CCPoint& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, kCoordinateTolerance);
    EXPECT_NEAR(actual.y, y, kCoordinateTolerance);
}

void expectRectNear(const CCRect& actual, float x, float y, float width, float height) {
    EXPECT_NEAR(actual.origin.x, x, kCoordinateTolerance);
    EXPECT_NEAR(actual.origin.y, y, kCoordinateTolerance);
    EXPECT_NEAR(actual.size.width, width, kCoordinateTolerance);
    EXPECT_NEAR(actual.size.height, height, kCoordinateTolerance);
}

TEST(Geometry, EqualityToleratesLessThanFloatEpsilon) {
    struct Case {
        float delta;
        bool equal;
    };
    // A difference below FLT_EPSILON counts as equal: 1e-8 passes, while FLT_EPSILON itself and
    // 1e-6 fail, so the comparison is strict.
    const Case cases[] = {{0.0f, true}, {1e-8f, true}, {FLT_EPSILON, false}, {1e-6f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.delta);
        EXPECT_EQ(CCPoint(0, 0).equals(CCPoint(c.delta, 0)), c.equal);
        EXPECT_EQ(CCPoint(0, 0).equals(CCPoint(0, c.delta)), c.equal);
        EXPECT_EQ(CCSize(0, 0).equals(CCSize(c.delta, 0)), c.equal);
        // Only the height differs, so the rect comparison covers its size as well as its origin.
        EXPECT_EQ(CCRect(0, 0, 0, 0).equals(CCRect(0, 0, 0, c.delta)), c.equal);
    }
}

TEST(Geometry, PointAndSizeArithmeticIsComponentWise) {
    expectPointNear(CCPoint(1, 2) + CCPoint(3, 5), 4, 7);
    expectPointNear(CCPoint(1, 2) - CCPoint(3, 5), -2, -3);
    // Scaling multiplies both components: (1,-2) * 3 = (3,-6).
    expectPointNear(CCPoint(1, -2) * 3, 3, -6);
    expectPointNear(CCPoint(3, -6) / 3, 1, -2);
    expectPointNear(CCPoint(1, -2).negate(), -1, 2);

    const CCSize difference = CCSize(5, 7) - CCSize(1, 2);
    EXPECT_FLOAT_EQ(difference.width, 4);
    EXPECT_FLOAT_EQ(difference.height, 5);
    EXPECT_TRUE((CCSize(2, 3) * 2).equals(CCSize(4, 6)));
    EXPECT_TRUE((CCSize(4, 6) / 2).equals(CCSize(2, 3)));
}

TEST(Geometry, PointsAndSizesConvertComponentByComponent) {
    // Converting between point and size maps x to width and y to height, both through constructors
    // and through assignment.
    expectPointNear(CCPoint(CCSize(3, 4)), 3, 4);
    EXPECT_TRUE(CCSize(CCPoint(5, 6)).equals(CCSize(5, 6)));

    CCPoint point;
    point = CCSize(7, 8);
    expectPointNear(point, 7, 8);
    CCSize size;
    size = CCPoint(9, 10);
    EXPECT_TRUE(size.equals(CCSize(9, 10)));
}

TEST(Geometry, ZeroConstantsAreZero) {
    EXPECT_TRUE(CCPointZero.equals(CCPoint(0, 0)));
    EXPECT_TRUE(CCSizeZero.equals(CCSize(0, 0)));
    EXPECT_TRUE(CCRectZero.equals(CCRect(0, 0, 0, 0)));
}

TEST(Geometry, RotateByAngleTurnsCounterClockwiseAboutPivot) {
    // Turning (2,1) a quarter turn about (1,1): the offset (1,0) becomes (0,1), giving (1,2); the
    // negative angle turns it to (0,-1), giving (1,0).
    expectPointNear(CCPoint(2, 1).rotateByAngle(CCPoint(1, 1), kHalfPi), 1, 2);
    expectPointNear(ccpRotateByAngle(CCPoint(2, 1), CCPoint(1, 1), -kHalfPi), 1, 0);
}

TEST(Geometry, RectEdgesAndMidpoints) {
    // Origin (1,2) and size (4,6): mid = origin + size / 2 and max = origin + size, so midX 3,
    // maxX 5, midY 5, maxY 8.
    const CCRect rect(1, 2, 4, 6);
    EXPECT_FLOAT_EQ(rect.getMinX(), 1);
    EXPECT_FLOAT_EQ(rect.getMidX(), 3);
    EXPECT_FLOAT_EQ(rect.getMaxX(), 5);
    EXPECT_FLOAT_EQ(rect.getMinY(), 2);
    EXPECT_FLOAT_EQ(rect.getMidY(), 5);
    EXPECT_FLOAT_EQ(rect.getMaxY(), 8);
}

TEST(Geometry, RectContainsPointWithEdgesInside) {
    struct Case {
        CCPoint point;
        bool inside;
    };
    // Points on the edges at 0 and 10 count as inside; anything just past either edge is outside.
    const Case cases[] = {
        {{0, 0}, true},          {{10, 10}, true},  {{5, 5}, true},    {{10.0001f, 5}, false},
        {{-0.0001f, 5}, false},  {{5, 10.001f}, false}, {{5, -1}, false},
    };
    const CCRect rect(0, 0, 10, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(rect.containsPoint(c.point), c.inside);
    }
}

TEST(Geometry, RectKeepsNegativeSizeAsGiven) {
    CCRect rect;
    // A width of -4 from x 10 gives maxX = 10 + (-4) = 6.
    rect.setRect(10, 0, -4, 2);
    EXPECT_FLOAT_EQ(rect.size.width, -4);
    EXPECT_FLOAT_EQ(rect.getMaxX(), 6);
    // Not normalised, so nothing lies between x and x + width.
    EXPECT_FALSE(rect.containsPoint(CCPoint(8, 1)));
}

TEST(GeometryStrings, SplitWithFormAcceptsExactlyTwoPartsInBraces) {
    struct Case {
        const char* text;
        std::vector<std::string> parts;  // empty: rejected
    };
    // Text outside the outer braces is ignored and spaces inside parts are kept; a second opening
    // brace, a third part, an empty part or a missing comma is rejected.
    const Case cases[] = {
        {"{1,2}", {"1", "2"}},
        {"{ 1 , 2 }", {" 1 ", " 2 "}},
        {"before{1,2}after", {"1", "2"}},
        {"{1,2}}", {"1", "2"}},
        {"", {}},
        {"1,2", {}},
        {"{1,2", {}},
        {"}1,2{", {}},
        {"{}", {}},
        {"{{1,2}", {}},
        {"{1,2,3}", {}},
        {"{1,}", {}},
        {"{,2}", {}},
        {"{12}", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // parts starts out non-empty, so each case shows that splitWithForm clears it, even on
        // rejection.
        std::vector<std::string> parts{"stale"};
        EXPECT_EQ(splitWithForm(c.text, parts), !c.parts.empty());
        EXPECT_EQ(parts, c.parts);
    }
    std::vector<std::string> parts{"stale"};
    EXPECT_FALSE(splitWithForm(nullptr, parts));
    // A null text is rejected and also clears the output.
    EXPECT_TRUE(parts.empty());
}

TEST(GeometryStrings, PointAndSizeParseOrFallBackToZero) {
    struct Case {
        const char* text;
        float first;
        float second;
    };
    // Shapes that splitWithForm rejects, and parts that do not read as numbers, give (0,0) for
    // both point and size.
    const Case cases[] = {
        {"{1,2}", 1, 2},       {" { 1 , 2 }", 1, 2}, {"{1.5,-2.25}", 1.5f, -2.25f}, {"{1,2,3}", 0, 0},
        {"{1,}", 0, 0},        {"1,2", 0, 0},        {"{a,b}", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        expectPointNear(CCPointFromString(c.text), c.first, c.second);
        const CCSize size = CCSizeFromString(c.text);
        EXPECT_FLOAT_EQ(size.width, c.first);
        EXPECT_FLOAT_EQ(size.height, c.second);
    }
    EXPECT_TRUE(CCPointFromString(nullptr).equals(CCPointZero));
    EXPECT_TRUE(CCSizeFromString(nullptr).equals(CCSizeZero));
}

TEST(GeometryStrings, RectParsesOrFallsBackToZero) {
    struct Case {
        const char* text;
        CCRect rect;
    };
    // A rect needs outer braces around two braced pairs separated by a comma; any other shape
    // gives CCRectZero.
    const Case cases[] = {
        {"{{1,2},{3,4}}", {1, 2, 3, 4}},
        {"{{-1.5, 2},{ 3 ,4}}", {-1.5f, 2, 3, 4}},
        {"{1,2}", CCRectZero},
        {"{{1,2},{3,4}", CCRectZero},
        {"{{1,2}{3,4}}", CCRectZero},
        {"{{1,2},{3,4,5}}", CCRectZero},
        {"{{1},{3,4}}", CCRectZero},
        {"}}}{", CCRectZero},
        {"", CCRectZero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CCRect& expected = c.rect;
        expectRectNear(CCRectFromString(c.text), expected.origin.x, expected.origin.y, expected.size.width,
                       expected.size.height);
    }
    EXPECT_TRUE(CCRectFromString(nullptr).equals(CCRectZero));
}

TEST(AffineTransform, IdentityConstantAndMakersAgree) {
    const CCAffineTransform identity = CCAffineTransformMakeIdentity();
    const CCAffineTransform made = CCAffineTransformMake(1, 0, 0, 1, 0, 0);
    // Each of the three forms maps (3,4) to itself.
    for (const CCAffineTransform& t : {identity, made, CCAffineTransformIdentity}) {
        expectPointNear(CCPointApplyAffineTransform(CCPoint(3, 4), t), 3, 4);
    }
}

TEST(AffineTransform, ApplySumsInDoubleBeforeNarrowing) {
    // In float 2^24 + 1 + 1 would round back to 2^24 at each step.
    const CCAffineTransform t = CCAffineTransformMake(1, 0, 1, 1, 1, 0);
    // x' = a*x + c*y + tx, with a = c = tx = 1 and y = 1; the exact result 16777218 can be held in
    // a float.
    EXPECT_EQ(CCPointApplyAffineTransform(CCPoint(16777216.0f, 1), t).x, 16777218.0f);
}

TEST(AffineTransform, TranslateActsInTheTransformsOwnFrame) {
    const CCAffineTransform scaled = CCAffineTransformMake(2, 0, 0, 3, 5, 6);
    const CCAffineTransform moved = CCAffineTransformTranslate(scaled, 1, 1);
    // Translating by (1,1) in the transform's frame moves the offset by the scaled step (2,3):
    // (5,6) becomes (7,9), and the scale is unchanged.
    expectPointNear(CCPointApplyAffineTransform(CCPoint(0, 0), moved), 7, 9);
    EXPECT_FLOAT_EQ(moved.a, 2);
    EXPECT_FLOAT_EQ(moved.d, 3);
}

TEST(AffineTransform, RotateTurnsCounterClockwise) {
    const CCAffineTransform rotation = CCAffineTransformRotate(CCAffineTransformIdentity, kHalfPi);
    // A counter-clockwise quarter turn sends the x axis to the y axis and the y axis to negative
    // x.
    expectPointNear(CCPointApplyAffineTransform(CCPoint(1, 0), rotation), 0, 1);
    expectPointNear(CCPointApplyAffineTransform(CCPoint(0, 1), rotation), -1, 0);
}

TEST(AffineTransform, ConcatAppliesFirstThenSecond) {
    const CCAffineTransform translation = CCAffineTransformMake(1, 0, 0, 1, 10, 0);
    const CCAffineTransform rotation = CCAffineTransformRotate(CCAffineTransformIdentity, kHalfPi);
    // Concat(translation, rotation) translates first: (0,0) goes to (10,0) and then turns to
    // (0,10). The other order turns (0,0) in place and then moves it to (10,0).
    expectPointNear(CCPointApplyAffineTransform(CCPoint(0, 0), CCAffineTransformConcat(translation, rotation)),
                    0, 10);
    expectPointNear(CCPointApplyAffineTransform(CCPoint(0, 0), CCAffineTransformConcat(rotation, translation)),
                    10, 0);
}

TEST(AffineTransform, InvertUndoesTheTransform) {
    // The determinant is 2*3 - 1*(-1) = 7, which is not zero, so the inverse exists.
    const CCAffineTransform t = CCAffineTransformMake(2, 1, -1, 3, 4, -5);
    const CCAffineTransform inverse = CCAffineTransformInvert(t);
    const CCPoint moved = CCPointApplyAffineTransform(CCPoint(7, -3), t);
    expectPointNear(CCPointApplyAffineTransform(moved, inverse), 7, -3);
}

TEST(AffineTransform, RectBecomesBoundingBoxOfTransformedCorners) {
    const CCAffineTransform rotation = CCAffineTransformRotate(CCAffineTransformIdentity, kHalfPi);
    // The 2 by 1 rect turned a quarter turn has corners spanning x -1..0 and y 0..2, so the
    // bounding box has origin (-1,0) and size 1 by 2.
    expectRectNear(CCRectApplyAffineTransform(CCRect(0, 0, 2, 1), rotation), -1, 0, 1, 2);

    const CCAffineTransform shift = CCAffineTransformMake(1, 0, 0, 1, 3, 4);
    // A pure translation only moves the origin: (1,1) + (3,4) = (4,5).
    expectRectNear(CCRectApplyAffineTransform(CCRect(1, 1, 2, 2), shift), 4, 5, 2, 2);
}

TEST(PointExtension, LengthDistanceAngleAndLerp) {
    EXPECT_FLOAT_EQ(ccpLength(CCPoint(3, 4)), 5);
    EXPECT_FLOAT_EQ(ccpDistance(CCPoint(1, 1), CCPoint(4, 5)), 5);
    EXPECT_NEAR(ccpToAngle(CCPoint(0, 2)), kHalfPi, kCoordinateTolerance);
    // Lerp at 0.25 moves a quarter of the way: x = 0 + 0.25*10 = 2.5 and y = 10 + 0.25*10 = 12.5.
    expectPointNear(ccpLerp(CCPoint(0, 10), CCPoint(10, 20), 0.25f), 2.5f, 12.5f);
}

TEST(PointExtension, NormalizeGivesUnitVectorOrXAxisForZero) {
    // A zero vector cannot be scaled to unit length, so it normalises to (1,0).
    expectPointNear(ccpNormalize(CCPoint(0, 0)), 1, 0);
    // (3,4) has length 5, so it scales to (0.6,0.8).
    expectPointNear(ccpNormalize(CCPoint(3, 4)), 0.6f, 0.8f);
}

TEST(PointExtension, ClampOrdersItsBounds) {
    struct Case {
        float value, bound1, bound2, expected;
    };
    // The bounds may come in either order, and the smaller one acts as the minimum.
    const Case cases[] = {
        {5, 10, 0, 5}, {15, 10, 0, 10}, {-1, 10, 0, 0}, {5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clampf(c.value, c.bound1, c.bound2), c.expected)
            << c.value << " in " << c.bound1 << ".." << c.bound2;
    }
    // Each component is clamped between the matching components of the two points, in either
    // order: 1.5 clamps to 1 and -0.5 to 0.
    expectPointNear(ccpClamp(CCPoint(1.5f, -0.5f), CCPoint(1, 1), CCPoint(0, 0)), 1, 0);
}

TEST(PointExtension, LineIntersectGivesParametersOnBothLines) {
    float s = 0;
    float t = 0;
    // s is the fraction along the first pair of points and t along the second: the vertical line x
    // = 1 meets the segment (0,0)-(2,0) halfway along both.
    ASSERT_TRUE(ccpLineIntersect(CCPoint(0, 0), CCPoint(2, 0), CCPoint(1, -1), CCPoint(1, 1), s, t));
    EXPECT_FLOAT_EQ(s, 0.5f);
    EXPECT_FLOAT_EQ(t, 0.5f);

    ASSERT_TRUE(ccpLineIntersect(CCPoint(0, 0), CCPoint(4, 4), CCPoint(0, 2), CCPoint(1, 2), s, t));
    EXPECT_FLOAT_EQ(s, 0.5f);
    // The diagonal reaches y = 2 at (2,2), half of (4,4), so s is 0.5; on the line from (0,2) to
    // (1,2) that point lies two lengths along, so t is 2, and values outside 0..1 are still
    // returned.
    EXPECT_FLOAT_EQ(t, 2.0f);
}

TEST(PointExtension, LineIntersectOfParallelLinesIsTrueOnlyWhenTheyCoincide) {
    float s = 0;
    float t = 0;
    EXPECT_FALSE(ccpLineIntersect(CCPoint(0, 0), CCPoint(1, 0), CCPoint(0, 1), CCPoint(1, 1), s, t));
    // (2,0)-(3,0) lies on the same line as the first pair, so it counts as an intersection.
    EXPECT_TRUE(ccpLineIntersect(CCPoint(0, 0), CCPoint(1, 0), CCPoint(2, 0), CCPoint(3, 0), s, t));
}

TEST(PointExtension, LineIntersectOfDegenerateLineFailsWithoutWriting) {
    float s = 42;
    float t = 43;
    // A line whose two points coincide has no direction, so the call fails, and s and t keep 42
    // and 43.
    EXPECT_FALSE(ccpLineIntersect(CCPoint(1, 1), CCPoint(1, 1), CCPoint(0, 0), CCPoint(1, 0), s, t));
    EXPECT_FALSE(ccpLineIntersect(CCPoint(0, 0), CCPoint(1, 0), CCPoint(2, 2), CCPoint(2, 2), s, t));
    EXPECT_EQ(s, 42);
    EXPECT_EQ(t, 43);
}

TEST(ColourTypes, BytesConvertToFloatsByDividingBy255) {
    // Each byte is divided by 255: 51 / 255 = 0.2 and 102 / 255 = 0.4.
    const CCColor4F fromFour = ccc4FFromccc4B(CCColor4B{255, 0, 51, 102});
    EXPECT_FLOAT_EQ(fromFour.r, 1.0f);
    EXPECT_FLOAT_EQ(fromFour.g, 0.0f);
    EXPECT_FLOAT_EQ(fromFour.b, 0.2f);
    EXPECT_FLOAT_EQ(fromFour.a, 0.4f);

    const CCColor4F fromThree = ccc4FFromccc3B(CCColor3B{0, 255, 0});
    EXPECT_FLOAT_EQ(fromThree.g, 1.0f);
    // A three-byte colour has no alpha byte, so alpha becomes 1.
    EXPECT_FLOAT_EQ(fromThree.a, 1.0f);
}

}  // namespace
}  // namespace engine2d
