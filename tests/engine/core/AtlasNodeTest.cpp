/*
 * GL-backed tests for CCAtlasNode. They cover how initWithTexture divides the texture into tiles,
 * how the blend function and the opacity-modify-RGB setting follow the texture's premultiplied
 * alpha, how colour and opacity reach the screen and the colour uniform, and how many draw calls
 * are made. TileNode lays its quads in a row of 16-pixel squares with black vertex colours, so the
 * drawn colour comes only from the texture and the node's colour. Each test runs inside its own
 * autorelease pool, starts from a black frame with a pixel projection, and must end with no GL
 * error.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCAtlasNode.h"
#include "engine/core/CCDirector.h"
#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureAtlas.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/engine/graphics/SheetTestFiles.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/ScopedContentScale.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using namespace engine2d;

namespace {

using Pixel = std::array<std::uint8_t, 4>;

using testsupport::ScopedContentScale;

// An atlas node whose quads each cover one 16 x 16 square side by side, sampling the whole
// texture, with black vertex colours: what shows comes from the texture and the colour uniform.
class TileNode : public CCAtlasNode {
public:
    // The quad count sets the atlas capacity. The quads are filled right after init, so the node
    // can draw as soon as it is returned.
    static TileNode* make(CCTexture2D* texture, unsigned int quads, unsigned int tileWidth = 16,
                          unsigned int tileHeight = 16) {
        auto* node = new TileNode();
        node->autorelease();
        EXPECT_TRUE(node->initWithTexture(texture, tileWidth, tileHeight, quads));
        node->updateAtlasValues();
        return node;
    }

    void updateAtlasValues() override {
        CCQuad* quads = m_pTextureAtlas->getQuads();
        const CCColor4B black{0, 0, 0, 255};
        // Quad i covers x from 16i to 16i + 16 and y from 0 to 16, and samples the whole texture.
        // For example, quad 2 covers x 32 to 48, which is why pixel x = 40 falls in a third quad.
        for (unsigned int i = 0; i < m_pTextureAtlas->getCapacity(); ++i) {
            const float left = 16.0f * i;
            quads[i].tl = {{left, 16, 0}, black, {0, 0}};
            quads[i].bl = {{left, 0, 0}, black, {0, 1}};
            quads[i].tr = {{left + 16, 16, 0}, black, {1, 0}};
            quads[i].br = {{left + 16, 0, 0}, black, {1, 1}};
        }
        // Raises the used count to the capacity, so every filled quad is drawn. With capacity 3
        // and 0 in use, this adds 3.
        m_pTextureAtlas->increaseTotalQuadsWith(m_pTextureAtlas->getCapacity() - m_pTextureAtlas->getTotalQuads());
    }

    // Exposes the colour uniform location so a test can read the uniform back from the program.
    GLint colorLocation() const { return m_nUniformColor; }
};

// A texture of one colour, straight alpha.
CCTexture2D* straightTexture(unsigned int wide, unsigned int high, Pixel rgba) {
    // The size is computed in size_t, one four-byte pixel at a time.
    std::vector<std::uint8_t> pixels(std::size_t{wide} * high * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::copy(rgba.begin(), rgba.end(), pixels.begin() + i);
    auto* texture = new CCTexture2D();
    texture->autorelease();
    // The content size equals the pixel size, and data passed in this way is expected to stay
    // straight alpha.
    texture->initWithData(pixels.data(), kCCTexture2DPixelFormat_RGBA8888, wide, high, CCSize(wide, high));
    EXPECT_FALSE(texture->hasPremultipliedAlpha());
    return texture;
}

// A texture of one colour decoded from a PNG with alpha, so premultiplied.
CCTexture2D* premultipliedTexture(int wide, int high, std::uint32_t rgba) {
    const sheettest::Bytes png = testsupport::solidPng(wide, high, rgba);
    CCImage image;
    // Decoding a PNG with alpha is expected to give a texture with premultiplied alpha.
    EXPECT_TRUE(image.initWithImageData(png.data(), static_cast<long>(png.size())));
    auto* texture = new CCTexture2D();
    texture->autorelease();
    EXPECT_TRUE(texture->initWithImage(&image));
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    return texture;
}

void expectColor(const CCColor3B& actual, const CCColor3B& expected, const char* what) {
    EXPECT_EQ(actual.r, expected.r) << what;
    EXPECT_EQ(actual.g, expected.g) << what;
    EXPECT_EQ(actual.b, expected.b) << what;
}

class AtlasNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& context = testsupport::GLTestContext::shared();
        // Each test gets a fresh autorelease pool, and TearDown pops it, which frees the textures
        // and nodes made with autorelease.
        CCPoolManager::sharedPoolManager()->push();
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();  // the maximum texture size
        context.resetToPixelProjection();
        glClearColor(0, 0, 0, 1);
        // Clearing to opaque black lets tests treat any non-black pixel as drawn.
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void TearDown() override {
        CCPoolManager::sharedPoolManager()->pop();
        ccGLBindVAO(0);
        // Unbinding the VAO before checking the error means each test ends with no VAO left bound
        // and no GL error pending.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Coordinates are in pixels, because SetUp resets the projection to pixel space.
    static Pixel pixel(int x, int y) { return testsupport::GLTestContext::shared().readPixel(x, y); }
};

}  // namespace

TEST_F(AtlasNodeTest, InitCutsTheTextureIntoTilesAndSuitsTheBlendToItsAlpha) {
    const struct {
        bool premultiplied;
        CCBlendFunc blend;
    } cases[] = {{true, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}}, {false, {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.premultiplied);
        CCTexture2D* texture =
            c.premultiplied ? premultipliedTexture(256, 64, 0xFFFFFFFF) : straightTexture(256, 64, {255, 255, 255, 255});
        auto* node = new CCAtlasNode();
        node->autorelease();
        // For 256 x 64 with 16 x 32 tiles, 256 / 16 gives 16 per row and 64 / 32 gives 2 per
        // column. The atlas capacity is the 5 quads asked for.
        ASSERT_TRUE(node->initWithTexture(texture, 16, 32, 5));

        EXPECT_EQ(node->getItemsPerRow(), 16u);
        EXPECT_EQ(node->getItemsPerColumn(), 2u);
        EXPECT_EQ(node->getItemWidth(), 16u);
        EXPECT_EQ(node->getItemHeight(), 32u);
        EXPECT_EQ(node->getQuadsToDraw(), 5u);
        ASSERT_NE(node->getTextureAtlas(), nullptr);
        EXPECT_EQ(node->getTextureAtlas()->getCapacity(), 5u);
        EXPECT_EQ(node->getTexture(), texture);
        EXPECT_EQ(node->getBlendFunc().src, c.blend.src);
        EXPECT_EQ(node->getBlendFunc().dst, c.blend.dst);
        // A premultiplied texture gets ONE / ONE_MINUS_SRC_ALPHA and turns on opacity-modify-RGB.
        // A straight texture gets SRC_ALPHA / ONE_MINUS_SRC_ALPHA with the setting off.
        EXPECT_EQ(node->isOpacityModifyRGB(), c.premultiplied);
        expectColor(node->getColor(), ccWHITE, "colour");
        EXPECT_EQ(node->getShaderProgram(),
                  CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionTextureUColor));
    }
}

TEST_F(AtlasNodeTest, InitWithoutATextureFails) {
    CCAtlasNode node;
    EXPECT_FALSE(node.initWithTexture(nullptr, 16, 16, 1));
    EXPECT_EQ(node.getTextureAtlas(), nullptr);
    EXPECT_EQ(node.getTexture(), nullptr);
}

TEST_F(AtlasNodeTest, TilesAreCountedInPointsUnlessTheScaleFactorIsIgnored) {
    // At scale 2, the 256 x 64 pixel texture is 128 x 32 points. 16 x 32 tiles then give 8 per row
    // and 1 per column; ignoring the scale gives 16 and 2.
    ScopedContentScale scale(2.0f);
    CCTexture2D* texture = straightTexture(256, 64, {255, 255, 255, 255});
    const struct {
        bool ignore;
        unsigned int perRow;
        unsigned int perColumn;
    } cases[] = {{false, 8, 1}, {true, 16, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ignore);
        auto* node = new CCAtlasNode();
        node->autorelease();
        node->setIgnoreContentScaleFactor(c.ignore);
        ASSERT_TRUE(node->initWithTexture(texture, 16, 32, 1));
        EXPECT_EQ(node->getItemsPerRow(), c.perRow);
        EXPECT_EQ(node->getItemsPerColumn(), c.perColumn);
    }
}

TEST_F(AtlasNodeTest, PremultipliedColourFollowsTheOpacityButReadsAsSet) {
    TileNode* node = TileNode::make(premultipliedTexture(16, 16, 0xFFFFFFFF), 1);
    node->setOpacity(128);
    node->setColor(CCColor3B{255, 128, 0});
    // Premultiplied, the displayed colour is the set colour times 128 / 255: 255 becomes 128 and
    // 128 becomes 64.
    expectColor(node->getDisplayedColor(), CCColor3B{128, 64, 0}, "premultiplied");
    expectColor(node->getColor(), CCColor3B{255, 128, 0}, "as set");

    node->setOpacity(255);  // the premultiplied colour follows the new opacity
    expectColor(node->getDisplayedColor(), CCColor3B{255, 128, 0}, "after opacity 255");
    node->setOpacity(128);

    node->setOpacityModifyRGB(false);
    EXPECT_FALSE(node->isOpacityModifyRGB());
    // With opacity-modify-RGB turned off, the displayed colour goes back to the colour as set,
    // although the opacity is still 128.
    expectColor(node->getDisplayedColor(), CCColor3B{255, 128, 0}, "straight again");
    expectColor(node->getColor(), CCColor3B{255, 128, 0}, "read back");
}

TEST_F(AtlasNodeTest, StraightColourIsLeftAloneByTheOpacity) {
    TileNode* node = TileNode::make(straightTexture(16, 16, {255, 255, 255, 255}), 1);
    node->setColor(CCColor3B{255, 128, 0});
    // With a straight texture, the opacity does not change the displayed colour.
    node->setOpacity(128);
    expectColor(node->getDisplayedColor(), CCColor3B{255, 128, 0}, "displayed");
    expectColor(node->getColor(), CCColor3B{255, 128, 0}, "as set");
}

TEST_F(AtlasNodeTest, SetTextureTakesItsPremultiplicationAndOnlyEverSwitchesToStraightBlending) {
    CCTexture2D* premultiplied = premultipliedTexture(16, 16, 0xFFFFFFFF);
    CCTexture2D* straight = straightTexture(16, 16, {255, 255, 255, 255});
    TileNode* node = TileNode::make(premultiplied, 1);

    node->setTexture(straight);
    EXPECT_EQ(node->getTexture(), straight);
    EXPECT_FALSE(node->isOpacityModifyRGB());
    // Switching to a straight texture turns off opacity-modify-RGB and sets the source blend to
    // SRC_ALPHA.
    EXPECT_EQ(node->getBlendFunc().src, static_cast<std::uint32_t>(GL_SRC_ALPHA));

    node->setTexture(premultiplied);
    EXPECT_TRUE(node->isOpacityModifyRGB());
    // A chosen blend function is kept for a premultiplied texture.
    EXPECT_EQ(node->getBlendFunc().src, static_cast<std::uint32_t>(GL_SRC_ALPHA));
    EXPECT_EQ(node->getBlendFunc().dst, static_cast<std::uint32_t>(GL_ONE_MINUS_SRC_ALPHA));
}

TEST_F(AtlasNodeTest, SetTextureAtlasHoldsTheNewAtlas) {
    CCTexture2D* texture = straightTexture(16, 16, {255, 255, 255, 255});
    TileNode* node = TileNode::make(texture, 1);
    CCTextureAtlas* atlas = CCTextureAtlas::createWithTexture(texture, 3);
    const unsigned int before = atlas->retainCount();
    node->setTextureAtlas(atlas);
    EXPECT_EQ(node->getTextureAtlas(), atlas);
    // The node retains the atlas it is given, and setting null releases it again.
    EXPECT_EQ(atlas->retainCount(), before + 1);
    node->setTextureAtlas(nullptr);
    EXPECT_EQ(atlas->retainCount(), before);
}

// Half-transparent white drawn in red over black: the premultiplied and the straight texture
// give the same picture, each with its own blend function and colour handling.
TEST_F(AtlasNodeTest, ColourAndOpacityTintTheTextureThroughTheUniformForBothAlphaKinds) {
    const struct {
        bool premultiplied;
        std::uint8_t opacity;
        int red;
    } cases[] = {{true, 255, 128}, {true, 128, 64}, {false, 255, 128}, {false, 128, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.premultiplied ? "premultiplied" : "straight") + " opacity " +
                     std::to_string(c.opacity));
        glClear(GL_COLOR_BUFFER_BIT);
        CCTexture2D* texture = c.premultiplied ? premultipliedTexture(4, 4, 0xFFFFFF80)
                                               : straightTexture(4, 4, {255, 255, 255, 128});
        TileNode* node = TileNode::make(texture, 2);
        node->setColor(CCColor3B{255, 0, 0});
        node->setOpacity(c.opacity);
        // Each quad's centre, at x = 8 and x = 24, should show red at about half intensity at full
        // opacity (near 128) and about a quarter at opacity 128 (near 64), with a tolerance of 2
        // for rounding.
        node->visit();

        for (const int x : {8, 24}) {
            const Pixel drawn = pixel(x, 8);
            EXPECT_NEAR(drawn[0], c.red, 2) << "x " << x;
            EXPECT_EQ(drawn[1], 0) << "x " << x;
            EXPECT_EQ(drawn[2], 0) << "x " << x;
        }
        EXPECT_EQ(pixel(40, 8), (Pixel{0, 0, 0, 255}));  // no third quad
    }
}

TEST_F(AtlasNodeTest, AllQuadsDrawWithOneCall) {
    TileNode* node = TileNode::make(straightTexture(4, 4, {255, 255, 255, 255}), 3);
    ccResetGLDraws();
    node->visit();
    // All three quads are drawn in one call, and pixel x = 40 in the third quad turns white.
    EXPECT_EQ(ccGetGLDraws(), 1u);
    EXPECT_EQ(pixel(40, 8), (Pixel{255, 255, 255, 255}));

    // Only the first quad is drawn, so the second stays black.
    node->setQuadsToDraw(1);
    glClear(GL_COLOR_BUFFER_BIT);
    node->visit();
    EXPECT_EQ(pixel(8, 8), (Pixel{255, 255, 255, 255}));
    EXPECT_EQ(pixel(24, 8), (Pixel{0, 0, 0, 255}));
    // Resetting the counter again keeps this test's draw count from carrying into other tests.
    ccResetGLDraws();
}

TEST_F(AtlasNodeTest, NoQuadsToDrawDrawsNothingButStillSetsTheColourUniform) {
    TileNode* node = TileNode::make(straightTexture(4, 4, {255, 255, 255, 255}), 2);
    // With zero quads to draw, visit makes no draw call, yet it still loads the colour uniform.
    node->setQuadsToDraw(0);
    node->setColor(CCColor3B{51, 102, 153});
    node->setOpacity(204);
    ccResetGLDraws();
    node->visit();

    EXPECT_EQ(ccGetGLDraws(), 0u);
    EXPECT_EQ(pixel(8, 8), (Pixel{0, 0, 0, 255}));
    std::array<GLfloat, 4> uniform{};
    glGetUniformfv(node->getShaderProgram()->getProgram(), node->colorLocation(), uniform.data());
    // The uniform holds the colour and opacity divided by 255: 51 gives 0.2, 102 gives 0.4, 153
    // gives 0.6, and opacity 204 gives 0.8. The texture is straight, so the colour is not scaled
    // by the opacity.
    EXPECT_FLOAT_EQ(uniform[0], 0.2f);
    EXPECT_FLOAT_EQ(uniform[1], 0.4f);
    EXPECT_FLOAT_EQ(uniform[2], 0.6f);
    EXPECT_FLOAT_EQ(uniform[3], 0.8f);
}
