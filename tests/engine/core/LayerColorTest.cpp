/*
 * Checks the colour layers through their public API and through the vertex and colour arrays they
 * hand to GL, then draws them into a small GL test context and reads the pixels back. The Corners
 * template subclasses a layer type to expose its four corner vertices and colours, so the data
 * tests can compare the fill without rendering. A parameterised suite runs gradient cases through
 * the same corner check. A render fixture narrows the director's window to 64x64 points so that
 * points map one to one onto the context's pixels. Each fixture pushes an autorelease pool in
 * SetUp and pops it in TearDown, so objects made with create or make live until the test ends.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCLayerGradient.h"
#include "engine/core/CCLayerRGBA.h"
#include "engine/core/CCNodeRGBA.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

using namespace engine2d;

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Exposes the corner data that the draw hands to GL.
template <class Layer>
class Corners : public Layer {
public:
    // Heap-allocates and autoreleases like the engine's create functions but runs no init, so each
    // test calls the init it needs before reading corners; the pool pushed by the fixture drops
    // the layer at TearDown.
    static Corners* make() {
        auto* layer = new Corners();
        layer->autorelease();
        return layer;
    }

    // Corner indices follow the order lower left, lower right, upper left, upper right, as in
    // GradientCase: with content size 100x40, corner 1 is (100, 0) and corner 2 is (0, 40).
    std::array<float, 2> vertex(int corner) const {
        return {this->m_squareVertices[corner].x, this->m_squareVertices[corner].y};
    }
    const CCColor4F& color(int corner) const { return this->m_squareColors[corner]; }
};

using ColorCorners = Corners<CCLayerColor>;
using GradientCorners = Corners<CCLayerGradient>;

// Compares all four float channels within 1e-4, which absorbs byte-to-float conversions such as
// 102 / 255 = 0.4, and tags each failure with the corner label passed in.
void expectColorNear(const CCColor4F& actual, const CCColor4F& expected, const std::string& where) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << where;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << where;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << where;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << where;
}

constexpr CCColor4B kRed{255, 0, 0, 255};
constexpr CCColor4B kBlue{0, 0, 255, 255};

// The director's window is 480x320 points; the shader cache needs a GL context.
class LayerColorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The shared GL context is obtained before anything else, since layers take their program
        // from the shader cache when they initialise.
        testsupport::GLTestContext::shared();
        CCPoolManager::sharedPoolManager()->push();
        // Tests that expect a window-sized layer rely on this 480x320 size, because a layer
        // created without a size takes the window's size.
        CCDirector::sharedDirector()->setWinSizeInPoints(CCSize(480, 320));
    }

    void TearDown() override { CCPoolManager::sharedPoolManager()->pop(); }
};

}  // namespace

TEST_F(LayerColorTest, RGBALayerStartsOpaqueWhiteAndCascadesWhenAsked) {
    CCLayerRGBA* parent = CCLayerRGBA::create();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(parent->getOpacity(), 255);
    EXPECT_EQ(parent->getColor().r, 255);
    EXPECT_FALSE(parent->isCascadeOpacityEnabled());
    EXPECT_FALSE(parent->isCascadeColorEnabled());
    EXPECT_TRUE(parent->getContentSize().equals(CCSize(480, 320)));

    CCNodeRGBA* child = CCNodeRGBA::create();
    parent->addChild(child);
    parent->setOpacity(100);
    EXPECT_EQ(child->getDisplayedOpacity(), 255);  // cascade off

    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor(CCColor3B{255, 128, 0});
    child->setOpacity(200);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);  // the child's own cascade is off
    // Setting the parent's opacity again pushes the 128 down onto the child's new own opacity of
    // 200. The parent's colour also reaches the child: green becomes 255 * 128 / 255 = 128 and
    // blue becomes 0.
    parent->setOpacity(128);
    EXPECT_EQ(child->getDisplayedOpacity(), 100);  // 200 * 128 / 255, truncated
    EXPECT_EQ(child->getDisplayedColor().g, 128);
    EXPECT_EQ(child->getDisplayedColor().b, 0);

    // The layer keeps opacity-modify-RGB off even when asked to turn it on.
    parent->setOpacityModifyRGB(true);
    EXPECT_FALSE(parent->isOpacityModifyRGB());
}

TEST_F(LayerColorTest, CreateMakesATransparentBlackWindowSizedLayerBlendingBySourceAlpha) {
    CCLayerColor* layer = CCLayerColor::create();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getOpacity(), 0);
    EXPECT_EQ(layer->getColor().r, 0);
    EXPECT_EQ(layer->getColor().g, 0);
    EXPECT_EQ(layer->getColor().b, 0);
    EXPECT_TRUE(layer->getContentSize().equals(CCSize(480, 320)));
    // 770 and 771 are the GL enum values of GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA, the blend the
    // initialised layer uses.
    EXPECT_EQ(layer->getBlendFunc().src, 770u);
    EXPECT_EQ(layer->getBlendFunc().dst, 771u);
    // Init selects the position-colour program from the shared shader cache, so the two pointers
    // compare equal.
    EXPECT_EQ(layer->getShaderProgram(), CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionColor));

    // Before its init a colour layer blends premultiplied.
    CCLayerColor bare;
    // 1 is the value of GL_ONE, so only the source factor differs from the initialised layer's
    // blend.
    EXPECT_EQ(bare.getBlendFunc().src, 1u);
    EXPECT_EQ(bare.getBlendFunc().dst, 771u);
}

TEST_F(LayerColorTest, ContentSizeMovesTheSquareCorners) {
    ColorCorners* layer = ColorCorners::make();
    // The width and height arguments become the content size, so the upper-right corner, index 3,
    // sits at (16, 8) before any resize.
    ASSERT_TRUE(layer->initWithColor(CCColor4B{10, 20, 30, 40}, 16, 8));
    EXPECT_EQ(layer->vertex(3), (std::array<float, 2>{16, 8}));

    // Resizing rebuilds the corner vertices from the new size, while the corner colours keep the
    // init colour.
    layer->setContentSize(CCSize(100, 40));
    EXPECT_EQ(layer->vertex(0), (std::array<float, 2>{0, 0}));
    EXPECT_EQ(layer->vertex(1), (std::array<float, 2>{100, 0}));
    EXPECT_EQ(layer->vertex(2), (std::array<float, 2>{0, 40}));
    EXPECT_EQ(layer->vertex(3), (std::array<float, 2>{100, 40}));
    EXPECT_TRUE(layer->getContentSize().equals(CCSize(100, 40)));
    // Every corner carries the same colour, each byte divided by 255; for example, alpha 40
    // becomes about 0.157.
    for (int corner = 0; corner < 4; ++corner) {
        expectColorNear(layer->color(corner), CCColor4F{10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 40 / 255.0f},
                        "corner " + std::to_string(corner));
    }
}

TEST_F(LayerColorTest, CascadedOpacityReachesTheFillOnlyWithTheLayersOwnColourChange) {
    CCLayerRGBA* parent = CCLayerRGBA::create();
    parent->setCascadeOpacityEnabled(true);
    ColorCorners* layer = ColorCorners::make();
    layer->initWithColor(CCColor4B{255, 255, 255, 255});
    parent->addChild(layer);

    // The parent's cascade sets the layer's displayed opacity to 102, yet the corner colours keep
    // full alpha until the layer's own setColor rebuilds them.
    parent->setOpacity(102);
    EXPECT_EQ(layer->getDisplayedOpacity(), 102);
    expectColorNear(layer->color(0), CCColor4F{1, 1, 1, 1}, "after the cascade");

    layer->setColor(CCColor3B{255, 0, 0});
    // The rebuild reads the displayed opacity, giving alpha 102 / 255 = 0.4, with red, green and
    // blue taken from the new colour.
    expectColorNear(layer->color(0), CCColor4F{1, 0, 0, 0.4f}, "after setColor");
}

// One gradient case: the start and end colours, the vector and interpolation mode given to the
// layer, and the expected corner colours in vertex order. The name also becomes the instance's
// test name.
struct GradientCase {
    const char* name;
    CCColor4B start;
    CCColor4B end;
    CCPoint vector;
    bool compressed;
    std::array<CCColor4F, 4> corners;  // lower left, lower right, upper left, upper right
};

// Inherits LayerColorTest's SetUp and TearDown, so each case runs with the 480x320 window, the GL
// context and a pushed pool.
class LayerGradientCornersTest : public LayerColorTest, public ::testing::WithParamInterface<GradientCase> {};

TEST_P(LayerGradientCornersTest, CornerColoursFollowTheVector) {
    const GradientCase& c = GetParam();
    GradientCorners* layer = GradientCorners::make();
    // With no size given, the layer is window-sized. Compressed mode is set after init, so the
    // corners checked are the ones the setter rebuilds.
    ASSERT_TRUE(layer->initWithColor(c.start, c.end, c.vector));
    layer->setCompressedInterpolation(c.compressed);
    for (int corner = 0; corner < 4; ++corner) {
        expectColorNear(layer->color(corner), c.corners[corner],
                        std::string(c.name) + " corner " + std::to_string(corner));
    }
}

// Float forms of kRed and kBlue, used to compare corner colours.
constexpr CCColor4F kRedF{1, 0, 0, 1};
constexpr CCColor4F kBlueF{0, 0, 1, 1};

// Start share t = (sqrt 2 + 1) / (2 sqrt 2) at the top, its complement at the bottom.
constexpr float kHigh = 0.8535534f;
// Both constants are written to seven places so that the 1e-4 tolerance in expectColorNear covers
// the rounding.
constexpr float kLow = 0.1464466f;

// In the cases with vector (0, -1), the start colour sits at the upper corners 2 and 3 and the end
// colour at the lower ones, so the vector points from start towards end. Scaling it to (0, -7)
// changes nothing, and a zero vector leaves every corner at the start colour. In the last case,
// end opacity 0 gives alpha 0 at the bottom corners. The final lambda names each instance after
// its case.
INSTANTIATE_TEST_SUITE_P(
    Vectors, LayerGradientCornersTest,
    ::testing::Values(
        GradientCase{"NoVectorShowsTheStartColour", kRed, kBlue, CCPoint(0, 0), true, {kRedF, kRedF, kRedF, kRedF}},
        GradientCase{"DownwardsCompressed", kRed, kBlue, CCPoint(0, -1), true, {kBlueF, kBlueF, kRedF, kRedF}},
        GradientCase{"VectorLengthDoesNotMatter", kRed, kBlue, CCPoint(0, -7), true, {kBlueF, kBlueF, kRedF, kRedF}},
        GradientCase{"RightwardsCompressed", kRed, kBlue, CCPoint(1, 0), true, {kRedF, kBlueF, kRedF, kBlueF}},
        GradientCase{"DownwardsUncompressedStopsShortOfTheEdges",
                     kRed,
                     kBlue,
                     CCPoint(0, -1),
                     false,
                     {CCColor4F{kLow, 0, kHigh, 1}, CCColor4F{kLow, 0, kHigh, 1}, CCColor4F{kHigh, 0, kLow, 1},
                      CCColor4F{kHigh, 0, kLow, 1}}},
        GradientCase{"DiagonalReachesTheCorners",
                     kRed,
                     kBlue,
                     CCPoint(1, 1),
                     false,
                     {kRedF, CCColor4F{0.5f, 0, 0.5f, 1}, CCColor4F{0.5f, 0, 0.5f, 1}, kBlueF}},
        GradientCase{"OpacitiesFadeTowardsTheEnd",
                     CCColor4B{255, 255, 255, 255},
                     CCColor4B{255, 255, 255, 0},
                     CCPoint(0, -1),
                     true,
                     {CCColor4F{1, 1, 1, 0}, CCColor4F{1, 1, 1, 0}, CCColor4F{1, 1, 1, 1}, CCColor4F{1, 1, 1, 1}}}),
    [](const ::testing::TestParamInfo<GradientCase>& testCase) { return std::string(testCase.param.name); });

TEST_F(LayerColorTest, GradientDefaultsAndSettersRecomputeTheCorners) {
    GradientCorners* layer = GradientCorners::make();
    ASSERT_TRUE(layer->init());
    // An initialised gradient defaults to a downward vector, compressed interpolation and opaque
    // ends.
    EXPECT_TRUE(layer->getVector().equals(CCPoint(0, -1)));
    EXPECT_TRUE(layer->isCompressedInterpolation());
    EXPECT_EQ(layer->getStartOpacity(), 255);
    EXPECT_EQ(layer->getEndOpacity(), 255);
    EXPECT_EQ(layer->getOpacity(), 255);
    EXPECT_TRUE(layer->getContentSize().equals(CCSize(480, 320)));
    EXPECT_EQ(layer->getBlendFunc().src, 770u);

    // Each colour setter recomputes the corners at once. With the default downward vector, corner
    // 0 (lower left) takes the end blue and corner 3 (upper right) takes the start red.
    layer->setStartColor(CCColor3B{255, 0, 0});
    layer->setEndColor(CCColor3B{0, 0, 255});
    EXPECT_EQ(layer->getStartColor().r, 255);
    EXPECT_EQ(layer->getEndColor().b, 255);
    expectColorNear(layer->color(0), kBlueF, "after the colours");
    expectColorNear(layer->color(3), kRedF, "after the colours");

    // Reversing the vector to point upwards swaps the ends, so the start red moves to the bottom
    // corners.
    layer->setVector(CCPoint(0, 1));
    expectColorNear(layer->color(0), kRedF, "after the vector");

    // The layer's opacity scales both ends.
    layer->setEndOpacity(0);
    // Opacity 102 is 0.4 of 255, so the start corner gets alpha 1 * 0.4 = 0.4 and the end corner
    // gets 0 * 0.4 = 0.
    layer->setOpacity(102);
    expectColorNear(layer->color(0), CCColor4F{1, 0, 0, 0.4f}, "after the opacities");
    expectColorNear(layer->color(3), CCColor4F{0, 0, 1, 0}, "after the opacities");
    // Start opacity 51 is 0.2, and 0.2 * 0.4 = 0.08 at the start corner.
    layer->setStartOpacity(51);
    expectColorNear(layer->color(0), CCColor4F{1, 0, 0, 0.08f}, "after the start opacity");
}

// Draws layers with a 2D projection of a 64x64-point window onto the 64x64-pixel test context:
// one point is one pixel.
class LayerColorRenderTest : public LayerColorTest {
protected:
    void SetUp() override {
        LayerColorTest::SetUp();
        director = CCDirector::sharedDirector();
        // The projection is saved so that TearDown can restore it, along with the 480x320 window
        // size the other fixtures expect.
        previousProjection = director->getProjection();
        // Invalidating the GL state cache makes the next draw reissue its GL state instead of
        // relying on values cached by earlier tests.
        ccGLInvalidateStateCache();
        director->setWinSizeInPoints(CCSize(64, 64));
        director->setProjection(kCCDirectorProjection2D);
        glViewport(0, 0, 64, 64);
        glDisable(GL_DEPTH_TEST);
        // Clearing to white gives uncovered pixels a known 255, 255, 255 and gives blending a
        // known destination.
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void TearDown() override {
        director->setWinSizeInPoints(CCSize(480, 320));
        director->setProjection(previousProjection);
        glClearColor(0, 0, 0, 1);
        LayerColorTest::TearDown();
    }

    // Resets the GL draw counter, visits the layer tree and flushes the quad batcher so batched
    // quads reach GL. It then waits with glFinish so that readPixel sees the finished frame.
    void draw(CCNode* layer) {
        ccResetGLDraws();
        layer->visit();
        CCQuadBatcher::shared().flush();  // the end of the frame
        glFinish();
    }

    // Checks only red, green and blue, each within the tolerance; alpha is read but never
    // compared.
    static void expectPixel(int x, int y, const Pixel& expected, int tolerance = 2) {
        const Pixel actual = testsupport::GLTestContext::shared().readPixel(x, y);
        for (int channel = 0; channel < 3; ++channel) {
            EXPECT_LE(std::abs(actual[channel] - expected[channel]), tolerance)
                << "pixel (" << x << ", " << y << ") channel " << channel << ": " << int(actual[channel])
                << " instead of " << int(expected[channel]);
        }
    }

    CCDirector* director = nullptr;
    ccDirectorProjection previousProjection = kCCDirectorProjectionDefault;
};

TEST_F(LayerColorRenderTest, ColourLayerFillsItsRectangleInOneDrawCall) {
    // Placed at (8, 8) with size 32x16, the layer covers pixels x 8..39 and y 8..23, so (40, 23),
    // (39, 24) and (7, 7) are the first pixels past each edge and must stay white.
    CCLayerColor* layer = CCLayerColor::create(CCColor4B{255, 0, 0, 255}, 32, 16);
    layer->setPosition(CCPoint(8, 8));
    draw(layer);

    // Because draw reset the counter, this counts only the calls of this frame.
    EXPECT_EQ(ccGetGLDraws(), 1u);
    expectPixel(8, 8, {255, 0, 0, 255}, 0);
    expectPixel(39, 23, {255, 0, 0, 255}, 0);
    expectPixel(40, 23, {255, 255, 255, 255}, 0);
    expectPixel(39, 24, {255, 255, 255, 255}, 0);
    expectPixel(7, 7, {255, 255, 255, 255}, 0);
}

TEST_F(LayerColorRenderTest, HalfTransparentColourLayerBlendsOverWhatIsThere) {
    CCLayerColor* layer = CCLayerColor::create(CCColor4B{0, 0, 255, 255}, 64, 64);
    // Opacity 128 gives alpha 128 / 255 ≈ 0.502. Source-alpha blending over white then gives red
    // and green 255 * (1 - 0.502) ≈ 127, while blue stays 255.
    layer->setOpacity(128);
    draw(layer);
    // 0.502 blue over white.
    expectPixel(32, 32, {127, 127, 255, 255});
}

TEST_F(LayerColorRenderTest, GradientRunsFromTheStartColourAtTheTopToTheEndColourAtTheBottom) {
    // Created with two colours and no vector, the gradient uses the default downward vector, so
    // the start red lies at the top.
    CCLayerGradient* layer = CCLayerGradient::create(kRed, kBlue);
    layer->setContentSize(CCSize(64, 64));
    draw(layer);

    // Colours are interpolated at pixel centres: row y has the start share (y + 0.5) / 64.
    expectPixel(10, 63, {253, 0, 2, 255}, 3);
    // Row 0 has start share 0.5 / 64 ≈ 0.008, giving red about 2 and blue about 253.
    expectPixel(10, 0, {2, 0, 253, 255}, 3);
    // Rows 31 and 32 straddle the middle: 31.5 / 64 ≈ 0.492 gives red about 125, and 32.5 / 64 ≈
    // 0.508 gives red about 129.
    expectPixel(50, 31, {125, 0, 129, 255}, 3);
    expectPixel(50, 32, {129, 0, 125, 255}, 3);
}

TEST_F(LayerColorRenderTest, GradientAlongTheVectorRightwardsRunsFromLeftToRight) {
    // Vector (1, 0) puts the start red at column 0 and the end blue at column 63, each half a
    // pixel in from its pure colour.
    CCLayerGradient* layer = CCLayerGradient::create(kRed, kBlue, CCPoint(1, 0));
    layer->setContentSize(CCSize(64, 64));
    draw(layer);

    expectPixel(0, 20, {253, 0, 2, 255}, 3);
    expectPixel(63, 20, {2, 0, 253, 255}, 3);
}

TEST_F(LayerColorRenderTest, UncompressedGradientStopsShortOfThePureColours) {
    CCLayerGradient* layer = CCLayerGradient::create(kRed, kBlue);
    layer->setContentSize(CCSize(64, 64));
    // Uncompressed, the edges carry shares of about 0.854 and 0.146, and the edge rows sit half a
    // pixel inside those, giving red of about 216 at the top and 39 at the bottom. Both are within
    // 3 of the expected values.
    layer->setCompressedInterpolation(false);
    draw(layer);

    // Top edge 85% red, bottom edge 15% red.
    expectPixel(10, 63, {217, 0, 38, 255}, 3);
    expectPixel(10, 0, {38, 0, 217, 255}, 3);
}
