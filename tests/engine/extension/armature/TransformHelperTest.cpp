/*
 * Checks CCTransformHelper's conversions between the six transform values of a CCBaseData record
 * and a CCAffineTransform. A node turned into a matrix and back must give the same values, while
 * fields outside the transform are left alone. The tests also cover re-expressing a child in its
 * parent's space, which leaves the child untouched when the parent's matrix is singular. Finally
 * they cover nodeConcat, which sums the transform values field by field.
 */
#include "engine/extension/armature/CCBaseData.h"
#include "engine/extension/armature/CCTransformHelper.h"
#include "tests/engine/extension/armature/ArmatureAngles.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine2d;
using namespace engine2d::extension;
using armaturetest::kHalfPi;

namespace {

// The node values of a record, which itself cannot be copied.
struct Node {
    float x;
    float y;
    // Zero skew and unit scale are the identity, so {x, y} on its own describes a pure
    // translation.
    float skewX = 0.0f;
    float skewY = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

// Copies only the six transform fields, so the record's other fields keep their defaults.
void place(CCBaseData& data, const Node& values) {
    data.x = values.x;
    data.y = values.y;
    data.skewX = values.skewX;
    data.skewY = values.skewY;
    data.scaleX = values.scaleX;
    data.scaleY = values.scaleY;
}

void expectNode(const CCBaseData& actual, const Node& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.skewX, expected.skewX, 1e-5f);
    EXPECT_NEAR(actual.skewY, expected.skewY, 1e-5f);
    EXPECT_NEAR(actual.scaleX, expected.scaleX, 1e-5f);
    EXPECT_NEAR(actual.scaleY, expected.scaleY, 1e-5f);
}

}  // namespace

TEST(TransformHelper, APlainNodeIsATranslationAndBack) {
    const Node values{5.0f, 7.0f};
    CCBaseData plain;
    place(plain, values);
    CCAffineTransform matrix{};
    CCTransformHelper::nodeToMatrix(plain, matrix);
    EXPECT_FLOAT_EQ(matrix.a, 1.0f);
    EXPECT_FLOAT_EQ(matrix.b, 0.0f);
    EXPECT_FLOAT_EQ(matrix.c, 0.0f);
    EXPECT_FLOAT_EQ(matrix.d, 1.0f);
    EXPECT_FLOAT_EQ(matrix.tx, 5.0f);
    EXPECT_FLOAT_EQ(matrix.ty, 7.0f);

    CCBaseData back;
    back.zOrder = 3;
    back.tweenRotate = 0.5f;
    CCTransformHelper::matrixToNode(matrix, back);
    expectNode(back, values);
    // matrixToNode writes only the six transform fields, so values set beforehand in zOrder and
    // tweenRotate survive.
    EXPECT_EQ(back.zOrder, 3);  // not a matrix value
    EXPECT_EQ(back.tweenRotate, 0.5f);
}

TEST(TransformHelper, SkewAndScaleSurviveTheRoundTrip) {
    const Node values{-3.0f, 2.0f, 0.4f, -1.1f, 2.0f, 0.5f};
    CCBaseData skewed;
    place(skewed, values);
    CCAffineTransform matrix{};
    CCTransformHelper::nodeToMatrix(skewed, matrix);
    // By these checks, a is scaleX times cos(skewY) and c is scaleY times sin(skewX).
    EXPECT_NEAR(matrix.a, 2.0f * std::cos(-1.1f), 1e-6f);
    EXPECT_NEAR(matrix.c, 0.5f * std::sin(0.4f), 1e-6f);
    CCBaseData back;
    CCTransformHelper::matrixToNode(matrix, back);
    expectNode(back, values);
}

TEST(TransformHelper, ANodeIsReExpressedInItsTurnedParentsSpace) {
    CCBaseData child;
    place(child, {10.0f, 0.0f});
    CCBaseData parent;
    place(parent, {4.0f, 0.0f, -kHalfPi, kHalfPi});
    // The child sits at offset (6, 0) from the parent. Undoing the parent's quarter turn gives (0,
    // -6), and the child's skews lose the parent's: 0 - (-π/2) and 0 - π/2.
    CCTransformHelper::transformFromParent(child, parent);
    expectNode(child, {0.0f, -6.0f, kHalfPi, -kHalfPi});
}

TEST(TransformHelper, AParentThatCannotBeInvertedLeavesTheNode) {
    CCBaseData child;
    place(child, {10.0f, 3.0f, 0.2f, 0.3f});
    CCBaseData flat;
    // scaleX of 0 makes both a and b zero, so the determinant is zero and no inverse exists; the
    // child must come back unchanged.
    place(flat, {4.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f});
    CCTransformHelper::transformFromParent(child, flat);
    expectNode(child, {10.0f, 3.0f, 0.2f, 0.3f});
}

TEST(TransformHelper, ConcatAddsPositionSkewAndScale) {
    CCBaseData target;
    place(target, {1.0f, 2.0f, 0.1f, 0.2f, 1.0f, 2.0f});
    target.zOrder = 4;
    CCBaseData other;
    place(other, {10.0f, 20.0f, 0.3f, 0.4f, 0.5f, 0.25f});
    other.zOrder = 9;
    other.a = 0;
    // Scales are summed, not multiplied: 1 + 0.5 = 1.5 and 2 + 0.25 = 2.25. The target's zOrder
    // and alpha stay, even though the other record's alpha is 0.
    CCTransformHelper::nodeConcat(target, other);
    expectNode(target, {11.0f, 22.0f, 0.4f, 0.6f, 1.5f, 2.25f});
    EXPECT_EQ(target.zOrder, 4);
    EXPECT_EQ(target.a, 255);
}
