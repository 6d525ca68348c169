/*
 * Checks the 4x4 matrix and vector helpers, the growable CCMatrixStack, and the GL-style global
 * matrix stacks built on top of it. Matrices are stored column-major, with element column*4+row,
 * so translation sits in mat[12..14]; fromRows converts the paper layout into that order. The GL
 * fixture frees the global stacks before and after each test, so every test starts unbuilt with
 * model-view current. In that unbuilt state translate and pop do nothing, while load-identity,
 * push, mult and lazy init work.
 */
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

namespace engine2d {
namespace {

// Absolute per-element tolerance, because inverse and projection results come from different
// orders of float operations.
constexpr float kElementTolerance = 1e-5f;

CCMat4 identity() {
    CCMat4 m;
    return *ccMat4Identity(&m);
}

CCMat4 translation(float x, float y, float z) {
    CCMat4 m;
    return *ccMat4Translation(&m, x, y, z);
}

CCMat4 scale(float factor) {
    CCMat4 m = identity();
    // Diagonal slots 0, 5 and 10 scale x, y and z, while w keeps 1.
    m.mat[0] = m.mat[5] = m.mat[10] = factor;
    return m;
}

// Row by row, as a matrix is written on paper.
CCMat4 fromRows(const std::array<float, 16>& rows) {
    CCMat4 m;
    for (int row = 0; row < 4; ++row) {
        // This transposes into column-major storage. For example row 0, column 3, where x
        // translation is written on paper, goes to mat[3*4+0] = mat[12].
        for (int column = 0; column < 4; ++column) m.mat[column * 4 + row] = rows[row * 4 + column];
    }
    return m;
}

void expectMatrixNear(const CCMat4& actual, const CCMat4& expected) {
    // The index is streamed so that a failure names the column-major slot that differs.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.mat[i], expected.mat[i], kElementTolerance) << "element " << i;
}

void expectMapsTo(const CCMat4& m, CCVec3 point, float x, float y, float z) {
    // The point is transformed in place through the 4x4 matrix as if w were 1, and
    // TransformDividesByTheResultingW shows the result is divided by the resulting w.
    ccVec3Transform(&point, &point, &m);
    EXPECT_NEAR(point.x, x, kElementTolerance);
    EXPECT_NEAR(point.y, y, kElementTolerance);
    EXPECT_NEAR(point.z, z, kElementTolerance);
}

TEST(Mat4, TranslationSitsInTheLastColumn) {
    const CCMat4 m = translation(1, 2, 3);
    EXPECT_EQ(m.mat[12], 1);
    EXPECT_EQ(m.mat[13], 2);
    EXPECT_EQ(m.mat[14], 3);
    // (1,1,1) plus (1,2,3) gives (2,3,4).
    expectMapsTo(m, CCVec3{1, 1, 1}, 2, 3, 4);
}

TEST(Mat4, MultiplyAppliesTheRightOperandFirst) {
    const CCMat4 t = translation(1, 2, 3);
    const CCMat4 s = scale(2);
    CCMat4 product;
    // t*s scales first: (1,1,1) -> (2,2,2) -> (3,4,5). The reverse order s*t translates first:
    // (2,3,4) -> (4,6,8).
    ccMat4Multiply(&product, &t, &s);
    expectMapsTo(product, CCVec3{1, 1, 1}, 3, 4, 5);
    ccMat4Multiply(&product, &s, &t);
    expectMapsTo(product, CCVec3{1, 1, 1}, 4, 6, 8);
}

TEST(Mat4, MultiplyMatchesTheTextbookProduct) {
    const CCMat4 a = fromRows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const CCMat4 b = fromRows({2, 0, 1, 0, 0, 1, 0, 3, 1, 0, 0, 1, 0, 2, 1, 0});
    // Traced entry: row 0 of a (1,2,3,4) dotted with column 0 of b (2,0,1,0) is 2+0+3+0 = 5. Row 0
    // with column 3 (0,3,1,0) is 0+6+3+0 = 9.
    const CCMat4 expected = fromRows({5, 10, 5, 9, 17, 22, 13, 25, 29, 34, 21, 41, 41, 46, 29, 57});
    CCMat4 product;
    // The output pointer is returned, which later tests use to chain calls.
    EXPECT_EQ(ccMat4Multiply(&product, &a, &b), &product);
    expectMatrixNear(product, expected);
}

TEST(Mat4, MultiplyMayWriteIntoEitherOperand) {
    const CCMat4 a = fromRows({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const CCMat4 b = fromRows({2, 0, 1, 0, 0, 1, 0, 3, 1, 0, 0, 1, 0, 2, 1, 0});
    CCMat4 expected;
    // The unaliased product is the reference, and the aliased calls below must equal it. A product
    // written element by element straight into an operand would not equal it.
    ccMat4MultiplyFast(&expected, &a, &b);

    CCMat4 intoLeft = a;
    ccMat4Multiply(&intoLeft, &intoLeft, &b);
    expectMatrixNear(intoLeft, expected);
    CCMat4 intoRight = b;
    ccMat4Multiply(&intoRight, &a, &intoRight);
    expectMatrixNear(intoRight, expected);
}

TEST(Mat4, InverseOfTranslationIsTheOppositeTranslation) {
    const CCMat4 t = translation(1, 2, 3);
    CCMat4 inverse;
    ASSERT_EQ(ccMat4Inverse(&inverse, &t), &inverse);
    expectMatrixNear(inverse, translation(-1, -2, -3));
}

TEST(Mat4, InverseNeedsPivotingWhenTheDiagonalHasZeros) {
    // Every diagonal entry is zero, so elimination without row swaps would divide by zero at the
    // first pivot. Checking both product orders catches a wrong inverse either way.
    const CCMat4 m = fromRows({0, 2, 0, 1, 3, 0, 1, 0, 0, 1, 0, 4, 1, 0, 5, 0});
    CCMat4 inverse;
    ASSERT_NE(ccMat4Inverse(&inverse, &m), nullptr);
    CCMat4 product;
    expectMatrixNear(*ccMat4Multiply(&product, &m, &inverse), identity());
    expectMatrixNear(*ccMat4Multiply(&product, &inverse, &m), identity());
}

TEST(Mat4, InverseOfSingularMatrixFailsAndLeavesOutUnchanged) {
    const CCMat4 zeroRow = fromRows({1, 2, 3, 4, 0, 0, 0, 0, 9, 10, 11, 12, 13, 14, 15, 16});
    // Row 1 is twice row 0, so the matrix is singular even though no row is all zeros.
    const CCMat4 dependentRows = fromRows({1, 2, 3, 4, 2, 4, 6, 8, 0, 1, 0, 0, 0, 0, 1, 0});
    for (const CCMat4& singular : {zeroRow, dependentRows}) {
        // A non-identity sentinel shows that a failed inversion writes nothing to out.
        CCMat4 out = translation(7, 8, 9);
        EXPECT_EQ(ccMat4Inverse(&out, &singular), nullptr);
        expectMatrixNear(out, translation(7, 8, 9));
    }
}

TEST(Mat4, DegreesToRadiansUsesTheTruncatedFactor) {
    // 180 degrees gives 3.14154 rather than pi, so this expectation is tied to the exact factor
    // the conversion uses.
    EXPECT_FLOAT_EQ(ccDegreesToRadians(180), 3.14154f);
    EXPECT_FLOAT_EQ(ccSquare(-3), 9);
}

TEST(Mat4, PerspectiveMapsNearAndFarPlanesToTheDepthRange) {
    CCMat4 m;
    ASSERT_EQ(ccMat4PerspectiveProjection(&m, 60, 1.5f, 1, 100), &m);
    // mat[11] = -1 (row 3, column 2) copies -z into w, and mat[15] = 0 drops the constant term of
    // w.
    EXPECT_EQ(m.mat[11], -1);
    EXPECT_EQ(m.mat[15], 0);
    // mat[5] is the y focal factor and mat[0] is that factor divided by the aspect, so mat[0]
    // times 1.5 gives mat[5].
    EXPECT_FLOAT_EQ(m.mat[0] * 1.5f, m.mat[5]);
    // With near 1, a point at z = -1 gets w = 1 and depth -1.
    expectMapsTo(m, CCVec3{0, 0, -1}, 0, 0, -1);
    CCVec3 far{0, 0, -100};
    ccVec3Transform(&far, &far, &m);
    // The far plane reaches +1 only up to rounding, so this tolerance is looser.
    EXPECT_NEAR(far.z, 1, 1e-4f);
}

TEST(Mat4, PerspectiveRejectsDegenerateArgumentsLeavingOutUnchanged) {
    struct Case {
        float fovY, aspect, zNear, zFar;
    };
    // Equal near and far, zero aspect, and zero field of view each leave a division by zero in the
    // matrix terms, so each must be rejected.
    const Case cases[] = {{60, 1.5f, 10, 10}, {60, 0, 1, 100}, {0, 1.5f, 1, 100}};
    for (const Case& c : cases) {
        CCMat4 out = translation(7, 8, 9);
        EXPECT_EQ(ccMat4PerspectiveProjection(&out, c.fovY, c.aspect, c.zNear, c.zFar), nullptr);
        expectMatrixNear(out, translation(7, 8, 9));
    }
}

TEST(Mat4, OrthographicMapsTheBoxOntoTheUnitCube) {
    CCMat4 m;
    // The box is 480 by 320 with depth -1024 to 1024, so the corners land on plus or minus 1 and z
    // = 0 lands mid-depth.
    ccMat4OrthographicProjection(&m, 0, 480, 0, 320, -1024, 1024);
    expectMapsTo(m, CCVec3{480, 320, 0}, 1, 1, 0);
    expectMapsTo(m, CCVec3{0, 0, 0}, -1, -1, 0);
    // z = -1024 is minus the far value and lands on +1, so depth is negated as in the perspective
    // matrix.
    expectMapsTo(m, CCVec3{240, 160, -1024}, 0, 0, 1);
}

TEST(Mat4, LookAtMovesTheEyeToTheOriginLookingDownMinusZ) {
    const CCVec3 up{0, 1, 0};
    const CCVec3 centre{0, 0, 0};

    CCMat4 m;
    const CCVec3 eyeOnZ{0, 0, 5};
    ccMat4LookAt(&m, &eyeOnZ, &centre, &up);
    // An eye on +z looking at the origin needs no rotation, so the view matrix is just a
    // translation by minus the eye.
    expectMatrixNear(m, translation(0, 0, -5));

    const CCVec3 eyeOnX{5, 0, 0};
    ccMat4LookAt(&m, &eyeOnX, &centre, &up);
    // Seen from +x, the centre lies 5 units ahead along -z. The point one unit above the eye stays
    // one unit up, so the up vector keeps its direction.
    expectMapsTo(m, centre, 0, 0, -5);
    expectMapsTo(m, CCVec3{5, 1, 0}, 0, 1, 0);
}

TEST(Mat4, FromAffineTransformKeepsZ) {
    CCMat4 m;
    // A scale of 2 with offset (10, 20): (1,1,0) goes to (12,22,0), and z passes through because
    // the z row and column stay identity.
    ccMat4FromAffineTransform(CCAffineTransformMake(2, 0, 0, 2, 10, 20), &m);
    expectMapsTo(m, CCVec3{1, 1, 0}, 12, 22, 0);
    expectMapsTo(m, CCVec3{0, 0, 3}, 10, 20, 3);
}

TEST(Vec, CrossLengthAndNormalize) {
    const CCVec3 x{1, 0, 0};
    const CCVec3 y{0, 1, 0};
    CCVec3 out;
    // x cross y must be exactly +z, which fixes the handedness.
    ccVec3Cross(&out, &x, &y);
    EXPECT_EQ(out.z, 1);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 0);

    // The length of (2,3,6) is exactly 7, since 4+9+36 = 49.
    ccVec3Fill(&out, 2, 3, 6);
    EXPECT_FLOAT_EQ(ccVec3Length(&out), 7);
    ccVec3Normalize(&out, &out);
    EXPECT_FLOAT_EQ(out.x, 2.0f / 7.0f);
    EXPECT_FLOAT_EQ(ccVec3Length(&out), 1);

    CCVec3 difference;
    // ccVec3Assign returns its output, so this subtracts a copy of out from out, writing into the
    // same vector that holds the copy.
    ccVec3Subtract(&difference, &out, ccVec3Assign(&difference, &out));
    EXPECT_EQ(ccVec3Length(&difference), 0);
}

TEST(Vec, TransformDividesByTheResultingW) {
    CCMat4 m = translation(2, 4, 6);
    // With mat[15] = 2, an input with w = 1 gets w' = 2 and x' = 1 + 2 = 3. ccVec4Transform keeps
    // w undivided and takes its arguments as out, matrix, vector. The Vec3 form divides: (2,4,6)/2
    // = (1,2,3).
    m.mat[15] = 2;
    CCVec4 v;
    ccVec4Fill(&v, 1, 1, 1, 1);
    ccVec4Transform(&v, &m, &v);
    EXPECT_EQ(v.x, 3);
    EXPECT_EQ(v.w, 2);
    expectMapsTo(m, CCVec3{0, 0, 0}, 1, 2, 3);
}

TEST(MatrixStack, InitLeavesRoomForThirtyAndNoTop) {
    CCMatrixStack stack;
    // A freshly initialised stack reserves 30 slots but holds nothing, so there is no top.
    stack.init();
    EXPECT_EQ(stack.getCapacity(), 30);
    EXPECT_EQ(stack.getCount(), 0);
    EXPECT_EQ(stack.getTop(), nullptr);
}

TEST(MatrixStack, ThirtiethPushGrowsByFiftyKeepingEveryMatrix) {
    CCMatrixStack stack;
    stack.init();
    // 29 pushes still fit, and the push that fills the 30th slot is the one that grows the
    // capacity by 50 to 80.
    for (int i = 0; i < 29; ++i) stack.push(translation(static_cast<float>(i), 0, 0));
    EXPECT_EQ(stack.getCapacity(), 30);

    stack.push(translation(29, 0, 0));
    EXPECT_EQ(stack.getCapacity(), 80);
    EXPECT_EQ(stack.getCount(), 30);

    // The 31st push lands in the grown storage, right after the 30th.
    const CCMat4* thirtieth = stack.getTop();
    stack.push(translation(30, 0, 0));
    EXPECT_EQ(stack.getTop(), thirtieth + 1);
    EXPECT_EQ(stack.getCapacity(), 80);

    // On the final pass, at i = 0, the pop is a no-op because the last matrix is never removed.
    for (int i = 30; i >= 0; --i) {
        ASSERT_EQ(stack.getCount(), i + 1);
        EXPECT_EQ(stack.getTop()->mat[12], static_cast<float>(i));
        stack.pop();
    }
}

TEST(MatrixStack, PopKeepsTheLastMatrix) {
    CCMatrixStack stack;
    stack.init();
    // Popping an empty stack leaves the count at zero rather than underflowing it.
    stack.pop();
    EXPECT_EQ(stack.getCount(), 0);

    stack.push(translation(1, 0, 0));
    stack.push(translation(2, 0, 0));
    stack.pop();
    // This pop would take the count to zero, so the bottom matrix stays.
    stack.pop();
    ASSERT_EQ(stack.getCount(), 1);
    EXPECT_EQ(stack.getTop()->mat[12], 1);
}

TEST(MatrixStack, ReleaseEmptiesTheStackAndALaterPushStillWorks) {
    CCMatrixStack stack;
    stack.init();
    stack.push(identity());
    // After release the capacity is zero, so the next push must allocate fresh storage.
    stack.release();
    EXPECT_EQ(stack.getCapacity(), 0);
    EXPECT_EQ(stack.getCount(), 0);
    EXPECT_EQ(stack.getTop(), nullptr);

    stack.push(translation(5, 0, 0));
    ASSERT_EQ(stack.getCount(), 1);
    EXPECT_GT(stack.getCapacity(), 1);
    EXPECT_EQ(stack.getTop()->mat[12], 5);
}

class GLMatrix : public testing::Test {
protected:
    // Freeing on both sides isolates each test from the global stacks and from the selected mode.
    void SetUp() override { ccGLFreeMatrixStacks(); }
    void TearDown() override { ccGLFreeMatrixStacks(); }

    static CCMat4 top(unsigned int mode) {
        CCMat4 m;
        ccGLGetMatrix(mode, &m);
        return m;
    }
};

TEST_F(GLMatrix, LazyInitialisationGivesEachStackOneIdentityWithModelViewCurrent) {
    ccGLLazyInitialize();
    for (unsigned int mode : {CC_GL_MODELVIEW, CC_GL_PROJECTION, CC_GL_TEXTURE}) {
        expectMatrixNear(top(mode), identity());
    }

    ccGLTranslatef(1, 2, 3);
    expectMatrixNear(top(CC_GL_MODELVIEW), translation(1, 2, 3));
    expectMatrixNear(top(CC_GL_PROJECTION), identity());

    // Only one matrix: popping keeps it.
    ccGLPopMatrix();
    expectMatrixNear(top(CC_GL_MODELVIEW), translation(1, 2, 3));
}

TEST_F(GLMatrix, MatrixModeSelectsTheStackAndIgnoresUnknownModes) {
    ccGLMatrixMode(CC_GL_PROJECTION);
    // An unrecognised mode leaves projection selected, so the translate still goes to projection.
    ccGLMatrixMode(0x1703);
    ccGLTranslatef(1, 0, 0);
    ccGLMatrixMode(CC_GL_TEXTURE);
    ccGLTranslatef(0, 2, 0);

    expectMatrixNear(top(CC_GL_MODELVIEW), identity());
    expectMatrixNear(top(CC_GL_PROJECTION), translation(1, 0, 0));
    expectMatrixNear(top(CC_GL_TEXTURE), translation(0, 2, 0));
}

TEST_F(GLMatrix, PushMultiplyPopRestoresTheParentMatrix) {
    const CCMat4 parent = translation(10, 0, 0);
    const CCMat4 child = scale(2);
    ccGLMultMatrix(&parent);
    ccGLPushMatrix();
    ccGLMultMatrix(&child);

    CCMat4 expected;
    // Multiplying onto the top post-multiplies (parent * child), so the child applies to points
    // first.
    ccMat4Multiply(&expected, &parent, &child);
    expectMatrixNear(top(CC_GL_MODELVIEW), expected);

    ccGLPopMatrix();
    expectMatrixNear(top(CC_GL_MODELVIEW), parent);
}

TEST_F(GLMatrix, LoadIdentityResetsOnlyTheCurrentTop) {
    ccGLTranslatef(0, 0, 0);  // not yet initialised: ignored
    // Unlike the translate above, load identity takes effect, and the translate after it is
    // applied.
    ccGLLoadIdentity();
    ccGLTranslatef(4, 5, 6);
    ccGLPushMatrix();
    ccGLLoadIdentity();
    expectMatrixNear(top(CC_GL_MODELVIEW), identity());
    ccGLPopMatrix();
    // Load identity replaced only the pushed copy, so popping brings back the translation beneath
    // it.
    expectMatrixNear(top(CC_GL_MODELVIEW), translation(4, 5, 6));
}

TEST_F(GLMatrix, GetMatrixWithUnknownModeLeavesOutUnchanged) {
    CCMat4 out = translation(7, 8, 9);
    ccGLGetMatrix(0x1703, &out);
    expectMatrixNear(out, translation(7, 8, 9));
}

TEST_F(GLMatrix, PopAndTranslateBeforeInitialisationDoNothing) {
    ccGLPopMatrix();
    ccGLTranslatef(1, 2, 3);
    // Reading afterwards still gives identity, so neither call left a changed matrix.
    expectMatrixNear(top(CC_GL_MODELVIEW), identity());
}

TEST_F(GLMatrix, FreeingRebuildsFreshStacksOnNextUse) {
    ccGLMatrixMode(CC_GL_PROJECTION);
    ccGLTranslatef(1, 2, 3);
    ccGLPushMatrix();
    ccGLFreeMatrixStacks();

    ccGLTranslatef(1, 0, 0);  // freed: ignored
    ccGLPushMatrix();         // rebuilds; model-view current again
    ccGLTranslatef(0, 1, 0);
    // The earlier projection translate went away with the freed stacks.
    expectMatrixNear(top(CC_GL_PROJECTION), identity());
    expectMatrixNear(top(CC_GL_MODELVIEW), translation(0, 1, 0));
    // The pop returns to the identity that the rebuild placed beneath the pushed copy.
    ccGLPopMatrix();
    expectMatrixNear(top(CC_GL_MODELVIEW), identity());
}

TEST_F(GLMatrix, DeepNestingGrowsTheModelViewStack) {
    const CCMat4 step = translation(1, 0, 0);
    // 100 levels exceed the initial 30 slots, so the model-view stack must grow, and each level
    // adds 1 to x.
    for (int depth = 0; depth < 100; ++depth) {
        ccGLPushMatrix();
        ccGLMultMatrix(&step);
    }
    EXPECT_FLOAT_EQ(top(CC_GL_MODELVIEW).mat[12], 100);
    // The last pop leaves the base identity.
    for (int depth = 0; depth < 100; ++depth) ccGLPopMatrix();
    expectMatrixNear(top(CC_GL_MODELVIEW), identity());
}

TEST_F(GLMatrix, MultAffineGivesTheFullProductToTheBit) {
    // A parent with every entry in use, as under a perspective camera.
    const CCMat4 parent = fromRows({0.9f, -0.3f, 0.2f, 11.5f,   //
                                    0.4f, 1.7f, -0.6f, -3.25f,  //
                                    0.1f, 0.05f, 0.8f, 7.0f,    //
                                    0.001f, -0.002f, 0.003f, 1.1f});
    // The cases are identity, a 45-degree rotation with offset, and a mixed scale and shear with
    // offset.
    const CCAffineTransform transforms[] = {
        CCAffineTransformMake(1, 0, 0, 1, 0, 0),
        CCAffineTransformMake(0.70710677f, 0.70710677f, -0.70710677f, 0.70710677f, 33.3f, -12.7f),
        CCAffineTransformMake(2.5f, 0.1f, -0.3f, 0.75f, 480.25f, 319.5f),
    };
    for (const CCAffineTransform& t : transforms) {
        for (const float z : {0.0f, -4.5f}) {
            ccGLLoadIdentity();
            ccGLMultMatrix(&parent);
            CCMat4 full;
            ccMat4FromAffineTransform(t, &full);
            // z goes into the z-translation slot, so the expected top is the parent times the
            // affine lifted to 4x4 with that z.
            full.mat[14] = z;
            ccGLPushMatrix();
            ccGLMultMatrix(&full);
            const CCMat4 expected = top(CC_GL_MODELVIEW);
            ccGLPopMatrix();
            ccGLMultAffine(t, z);
            // The arrays are compared exactly, so MultAffine must produce the same floats as the
            // general multiply, not just close ones.
            EXPECT_EQ(top(CC_GL_MODELVIEW).mat, expected.mat);
        }
    }
}

TEST_F(GLMatrix, TheChangeCountMovesWithEveryChangeOfTheTopAndOnlyThen) {
    ccGLLazyInitialize();
    const CCMat4 matrix = scale(2);
    const CCAffineTransform affine = CCAffineTransformMake(1, 0, 0, 1, 2, 3);
    const std::function<void()> changes[] = {
        [] { ccGLPushMatrix(); },  // a new top
        [] { ccGLPopMatrix(); },
        [] { ccGLLoadIdentity(); },
        [&matrix] { ccGLMultMatrix(&matrix); },
        [&affine] { ccGLMultAffine(affine, 1); },
        [] { ccGLTranslatef(1, 0, 0); },
    };
    // Only projection is selected, so each change must raise projection's count and leave
    // model-view's as it was.
    ccGLMatrixMode(CC_GL_PROJECTION);
    // The extra level lets the pop in the list really remove a matrix instead of stopping at the
    // one-matrix floor.
    ccGLPushMatrix();
    for (const auto& change : changes) {
        const std::uint64_t projection = ccGLGetMatrixChangeCount(CC_GL_PROJECTION);
        const std::uint64_t modelView = ccGLGetMatrixChangeCount(CC_GL_MODELVIEW);
        change();
        EXPECT_GT(ccGLGetMatrixChangeCount(CC_GL_PROJECTION), projection);
        EXPECT_EQ(ccGLGetMatrixChangeCount(CC_GL_MODELVIEW), modelView);
    }
    // Reading changes nothing, and a freed stack built again counts on from where it was.
    const std::uint64_t before = ccGLGetMatrixChangeCount(CC_GL_PROJECTION);
    EXPECT_EQ(ccGLGetTopMatrix(CC_GL_PROJECTION)->mat, top(CC_GL_PROJECTION).mat);
    // Selecting an unknown mode changes no top.
    ccGLMatrixMode(0x1703);
    EXPECT_EQ(ccGLGetMatrixChangeCount(CC_GL_PROJECTION), before);
    ccGLFreeMatrixStacks();
    ccGLLazyInitialize();
    // The rebuilt stack continues the count rather than restarting, so a value read before the
    // free never equals one read after.
    EXPECT_GT(ccGLGetMatrixChangeCount(CC_GL_PROJECTION), before);
    EXPECT_EQ(ccGLGetTopMatrix(0x1703), nullptr);
    // An unknown mode has no top and reports a count of 0.
    EXPECT_EQ(ccGLGetMatrixChangeCount(0x1703), 0u);
}

}  // namespace
}  // namespace engine2d
