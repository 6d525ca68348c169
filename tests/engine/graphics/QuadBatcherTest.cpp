/*
 * Draws scenes with the shared quad batcher switched off and then on, and checks that both frames
 * are byte-identical and that each counts the expected draw calls. The helpers build tinted
 * sprites, colour layers, batch rows, scissor boxes, shifted projections, custom draws and grids,
 * so each test can put one kind of state change between runs of quads. The QuadBatcherTest fixture
 * reads the 64 x 64 surface after every frame and checks single pixels within a tolerance. Later
 * tests also check that a warmed-up frame allocates nothing, that 50,000 sprites split into ranges
 * when 16-bit indices are used, and that frames run by the director count their real draw calls.
 */
#include "engine/core/CCDirector.h"
#include "engine/core/CCGridBase.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCLayerGradient.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/BWSprite.h"
#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/CCQuadIndexBuffer.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteBatchNode.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/ccGLStateCache.h"
#include "engine/graphics/ccShaders.h"
#include "tests/engine/graphics/AllocationCounter.h"
#include "tests/engine/graphics/SpriteTestSupport.h"
#include "tests/support/DirectorStage.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace engine2d;
using namespace spritetest;

// Rendering tests of automatic batching: every scene is drawn with batching on and off into the
// 64 x 64 surface (one point is one pixel); the pictures must be identical and the draw calls
// what the changes of state require.

namespace {

// Scoped switch for the shared batcher: sets the wanted state on construction and puts back the
// earlier state on destruction, so a failing expectation cannot leave batching changed for later
// tests.
class BatchingSwitch {
public:
    // The old state is captured in the initialiser, before setEnabled overwrites it.
    explicit BatchingSwitch(bool enabled) : saved_(CCQuadBatcher::shared().isEnabled()) {
        CCQuadBatcher::shared().setEnabled(enabled);
    }
    ~BatchingSwitch() { CCQuadBatcher::shared().setEnabled(saved_); }
    // Copying is deleted because each copy would restore the state again from its own destructor.
    BatchingSwitch(const BatchingSwitch&) = delete;
    BatchingSwitch& operator=(const BatchingSwitch&) = delete;

private:
    bool saved_;
};

struct Frame {
    std::vector<std::uint8_t> pixels;  // 64 x 64 RGBA, rows from the bottom
    // Draw calls counted while the scene was visited; the batched and unbatched counts are checked
    // separately.
    unsigned int draws = 0;
};

// A point of the surface and the colour it should hold, compared with pixelNear rather than
// exactly.
struct PixelProbe {
    int x;
    int y;
    Pixel expected;
};

// Takes the top three bytes as red, green and blue and drops the low alpha byte; for example
// 0xFF800040 gives (255, 128, 0).
CCColor3B tintOf(std::uint32_t rgba) {
    return {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
            static_cast<std::uint8_t>(rgba >> 8)};
}

// A side x side square of the texture centred on (x, y), tinted and faded.
CCSprite* square(CCTexture2D* texture, float x, float y, float side, std::uint32_t tint = kWhite,
                 std::uint8_t opacity = 255) {
    CCSprite* sprite = CCSprite::createWithTexture(texture);
    sprite->setPosition(CCPoint(x, y));
    // Scale is side over the content width, so a texture 4 wide drawn with side 16 gets scale 4.
    sprite->setScale(side / sprite->getContentSize().width);
    sprite->setColor(tintOf(tint));
    sprite->setOpacity(opacity);
    return sprite;
}

// A width x height colour layer with its lower-left corner at (x, y).
CCLayerColor* box(float x, float y, float width, float height, const CCColor4B& colour) {
    CCLayerColor* layer = CCLayerColor::create(colour, width, height);
    layer->setPosition(CCPoint(x, y));
    return layer;
}

// A batch node of the texture with `count` squares of side 4 in a row from (x, y).
CCSpriteBatchNode* batchRow(CCTexture2D* texture, int count, float x, float y, std::uint32_t tint) {
    // The batch node's capacity is the number of squares it will hold.
    CCSpriteBatchNode* node = CCSpriteBatchNode::createWithTexture(texture, static_cast<unsigned int>(count));
    // The x offset wraps every 16 squares while y stays the same, so one row spans 64 points and
    // square 16 lands on square 0 again; only the count of quads changes between cases.
    for (int i = 0; i < count; ++i) node->addChild(square(texture, x + 4.0f * static_cast<float>(i % 16), y, 4, tint));
    return node;
}

// Clips its subtree as clipping layers do: the scissor test around the children's drawing.
class ClipNode : public CCNode {
public:
    // The node is autoreleased, so the current pool owns it until a parent retains it.
    static ClipNode* create(GLint x, GLint y, GLsizei width, GLsizei height) {
        auto* node = new ClipNode();
        node->autorelease();
        node->box_ = {x, y, width, height};
        return node;
    }
    // Scissoring is on only while the children are visited; it is switched off afterwards
    // regardless of the state before, so nesting one ClipNode in another would leave the rest of
    // the outer subtree unclipped.
    void visit() override {
        ccGLEnableScissorTest(true);
        ccGLScissor(box_[0], box_[1], box_[2], box_[3]);
        CCNode::visit();
        ccGLEnableScissorTest(false);
    }

private:
    // Held in the order ccGLScissor takes: x, y, width, height, in surface pixels.
    std::array<GLint, 4> box_{};
};

// A sprite whose own draw adds a blue square over its lower-left quarter.
class MarkedSprite : public CCSprite {
public:
    static MarkedSprite* create(CCTexture2D* texture) {
        auto* sprite = new MarkedSprite();
        sprite->autorelease();
        // A failed init is recorded as a test failure, but the sprite is still returned.
        EXPECT_TRUE(sprite->initWithTexture(texture));
        return sprite;
    }
    // Draws the normal sprite quad first and then its own quad with raw GL, counting it with
    // ccIncrementGLDraws so both counters include it; the mark must land after the sprite's quad
    // for the picture to match.
    void draw() override {
        CCSprite::draw();
        const CCSize size = getContentSize();
        // Triangle-strip corners in the sprite's local points, half its content size each way; a 4
        // x 4 content scaled by 4 gives an 8 x 8 pixel mark.
        const GLfloat corners[] = {0, 0, size.width / 2, 0, 0, size.height / 2, size.width / 2, size.height / 2};
        // One opaque blue RGBA colour per corner, four corners.
        const GLubyte colours[] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
        CCGLProgram* program = CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionColor);
        program->use();
        // setUniformsForBuiltins gives the mark the sprite's current matrices, which is what
        // places it in local coordinates.
        program->setUniformsForBuiltins();
        ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        ccGLEnableVertexAttribs(kVertexAttribFlagPosition | kVertexAttribFlagColor);
        glVertexAttribPointer(kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, corners);
        glVertexAttribPointer(kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colours);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        ccIncrementGLDraws(1);
    }
};

// The position-texture-colour program with the projection and model-view applied one by one,
// so it needs the model-view matrix of each draw.
CCGLProgram* modelViewProgram() {
    // The vertex stage applies CC_PMatrix and CC_MVMatrix separately, so the test expects
    // canDrawPreTransformed to report false for this program.
    constexpr const char* vertex = R"(// separate matrices vertex stage
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = CC_PMatrix * (CC_MVMatrix * a_position);
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";
    auto* program = new CCGLProgram();
    program->autorelease();
    program->initWithShaderSources(vertex, ccPositionTextureColorFrag);
    // Attribute locations are bound before link so they match the kVertexAttrib indices that
    // sprites set pointers for.
    program->bindAttribLocation(kAttributeNamePosition, kVertexAttribPosition);
    program->bindAttribLocation(kAttributeNameColor, kVertexAttribColor);
    program->bindAttribLocation(kAttributeNameTexCoord, kVertexAttribTexCoords);
    program->link();
    // Built-in uniforms are looked up only after linking, when their locations exist.
    program->lookUpBuiltinUniforms();
    return program;
}

class QuadBatcherTest : public SpriteGLTest {
protected:
    // Draws the scene on black with batching on or off, as one frame.
    static Frame drawFrame(CCNode* scene, bool batching) {
        // The switch lives until return, so batching goes back to its earlier state only after the
        // count and pixels are read.
        BatchingSwitch batchingSwitch(batching);
        // Opaque black background; every probe outside the drawn shapes expects kBlackPixel.
        clear(0x000000FF);
        ccResetGLDraws();
        scene->visit();
        Frame frame;
        frame.draws = drawCallsAtFrameEnd();
        frame.pixels.resize(64 * 64 * 4);
        // Reads the whole 64 x 64 surface from its lower-left corner, so row 0 is the bottom row.
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels.data());
        return frame;
    }

    // The scene drawn both ways: the same picture, holding the probes, with the given draws.
    static void expectSamePicture(CCNode* scene, unsigned int batchedDraws, unsigned int unbatchedDraws,
                                  const std::vector<PixelProbe>& probes) {
        // Each frame starts from a cleared surface and a reset counter, so the order of the two
        // frames does not affect the results.
        const Frame unbatched = drawFrame(scene, false);
        const Frame batched = drawFrame(scene, true);
        EXPECT_EQ(batched.draws, batchedDraws) << "batched";
        EXPECT_EQ(unbatched.draws, unbatchedDraws) << "one by one";
        // The two pictures must match byte for byte; only the probes are allowed a tolerance.
        EXPECT_TRUE(batched.pixels == unbatched.pixels) << "the pictures differ";
        for (const PixelProbe& probe : probes) {
            // Byte offset (y * 64 + x) * 4; probe (4, 4) reads from byte 1040.
            const std::uint8_t* p = &batched.pixels[(static_cast<std::size_t>(probe.y) * 64 + probe.x) * 4];
            EXPECT_TRUE(pixelNear(Pixel{p[0], p[1], p[2], p[3]}, probe.expected, 2, 3))
                << "at (" << probe.x << ", " << probe.y << ")";
        }
    }
};

}  // namespace

TEST_F(QuadBatcherTest, ARunOfTintedAndFadedSpritesIsOneDrawCall) {
    CCTexture2D* texture = premultipliedTexture(4, 4, kWhite);
    CCNode* scene = CCNode::create();
    const std::uint32_t palette[] = {kRed, kGreen, kBlue, kYellow};
    for (int i = 0; i < 8; ++i) {
        // Centres step by 6 from (10, 10); odd squares are opaque and even ones have opacity 128,
        // cycling red, green, blue and yellow, so colour and opacity differ on every quad but
        // batched they still make one call.
        scene->addChild(square(texture, 10.0f + 6 * i, 10.0f + 6 * i, 16, palette[i % 4], i % 2 ? 255 : 128));
    }
    // The first square, red faded to half, alone; the last, opaque yellow, on top.
    expectSamePicture(scene, 1, 8, {{4, 4, {128, 0, 0, 255}}, {58, 58, pixelOf(kYellow)}, {62, 4, kBlackPixel}});
}

TEST_F(QuadBatcherTest, InterleavedTexturesDrawOneCallPerRunInOrder) {
    CCTexture2D* red = premultipliedTexture(4, 4, kRed);
    CCTexture2D* blue = straightTexture(4, 4, kBlue);
    CCNode* scene = CCNode::create();
    // Squares of 16 pixels, each covering the right half of the one before.
    CCTexture2D* textures[] = {red, red, blue, red, red};
    // Spans are 4-20, 12-28, 20-36, 28-44 and 36-52; the texture order red, red, blue, red, red
    // makes three runs, so batched counts 3 against 5.
    for (int i = 0; i < 5; ++i) scene->addChild(square(textures[i], 12.0f + 8 * i, 32, 16));
    // (22, 32) is in squares 1 and 2, so the later blue shows; (30, 32) is in squares 2 and 3, so
    // red shows.
    expectSamePicture(scene, 3, 5,
                      {{6, 32, pixelOf(kRed)}, {22, 32, pixelOf(kBlue)}, {30, 32, pixelOf(kRed)}, {62, 32, kBlackPixel}});
}

TEST_F(QuadBatcherTest, ABlendFunctionChangeStartsANewDrawCall) {
    CCTexture2D* halfWhite = premultipliedTexture(4, 4, 0xFFFFFF80);
    CCNode* scene = CCNode::create();
    for (int i = 0; i < 4; ++i) {
        CCSprite* sprite = square(halfWhite, 12.0f + 8 * i, 32, 16);
        // Only square 2 blends additively, which splits the squares into runs of 0-1, 2 and 3:
        // three draws.
        if (i == 2) sprite->setBlendFunc(CCBlendFunc{GL_ONE, GL_ONE});
        scene->addChild(sprite);
    }
    // Square 1 over square 0 at x 16: 128 + 128 x (1 - 0.5) = 192.
    const Pixel twoLayers = {192, 192, 192, 255};  // half white over half white
    // At x 25 square 2 adds 128 to square 1's 128, and the sum clamps at 255.
    const Pixel added = {255, 255, 255, 255};       // half white added to half white
    expectSamePicture(scene, 3, 4, {{16, 32, twoLayers}, {25, 32, added}, {6, 32, {128, 128, 128, 255}}});
}

TEST_F(QuadBatcherTest, ClippedSpritesDrawInTheirScissorBoxes) {
    CCTexture2D* white = premultipliedTexture(4, 4, kWhite);
    CCNode* scene = CCNode::create();
    scene->addChild(square(white, 16, 16, 32, kGreen));
    scene->addChild(square(white, 48, 16, 32, kGreen));
    ClipNode* left = ClipNode::create(8, 40, 16, 16);
    left->addChild(square(white, 32, 32, 64, kRed));
    // Centred at y 56 with side 8 it spans 52 to 60 while the box ends at 56, so (16, 54) is
    // yellow and (16, 58) stays black.
    left->addChild(square(white, 16, 56, 8, kYellow));  // half inside the box
    ClipNode* right = ClipNode::create(40, 40, 16, 16);
    right->addChild(square(white, 32, 32, 64, kRed));
    scene->addChild(left);
    scene->addChild(right);
    scene->addChild(square(white, 32, 32, 16, kBlue));
    // Batched counts four draws (the two greens, each clip box's subtree and the blue square)
    // against six sprite draws one by one; (32, 48) lies between the two boxes, so the red
    // 64-point squares leave it black.
    expectSamePicture(scene, 4, 6,
                      {{4, 4, pixelOf(kGreen)},
                       {60, 28, pixelOf(kGreen)},
                       {16, 48, pixelOf(kRed)},
                       {16, 54, pixelOf(kYellow)},
                       {16, 58, kBlackPixel},
                       {48, 48, pixelOf(kRed)},
                       {32, 48, kBlackPixel},
                       {4, 60, kBlackPixel},
                       {32, 32, pixelOf(kBlue)}});
}

TEST_F(QuadBatcherTest, ALabelBetweenSpritesDrawsInItsPlace) {
    CCTexture2D* white = premultipliedTexture(4, 4, kWhite);
    CCNode* scene = CCNode::create();
    scene->addChild(square(white, 8, 32, 16, kGreen));
    scene->addChild(square(white, 16, 32, 16, kGreen));
    CCLabelTTF* label = CCLabelTTF::create("Hi", "", 16);
    // ASSERT_NE ends the test here if the label cannot be created.
    ASSERT_NE(label, nullptr);
    label->setPosition(CCPoint(32, 32));
    scene->addChild(label);
    scene->addChild(square(white, 48, 32, 16, kBlue));
    scene->addChild(square(white, 56, 32, 16, kBlue));
    // Batched counts three draws: the greens, the label and the blues.
    expectSamePicture(scene, 3, 5, {{4, 32, pixelOf(kGreen)}, {60, 32, pixelOf(kBlue)}});
}

TEST_F(QuadBatcherTest, AGreySpriteBetweenColourSpritesStaysGrey) {
    CCTexture2D* red = premultipliedTexture(2, 2, kRed);
    // A frame covering the whole 2 x 2 red texture, so the grey sprite uses the same texture as
    // the red squares.
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(red, CCRect(0, 0, 2, 2), false, CCPointZero, CCSize(2, 2));
    CCNode* scene = CCNode::create();
    scene->addChild(square(red, 12, 32, 16));
    scene->addChild(square(red, 20, 32, 16));
    Zandu::BWSprite* grey = Zandu::BWSprite::createWithSpriteFrame(frame);
    grey->isGray = true;
    grey->setPosition(CCPoint(28, 32));
    // Scale 8 makes the 2 x 2 frame 16 points wide, spanning 20 to 36.
    grey->setScale(8);
    scene->addChild(grey);
    scene->addChild(square(red, 36, 32, 16));
    scene->addChild(square(red, 44, 32, 16));
    // At x 25 the grey sprite is on top of square 1 and at x 30 square 3 (28 to 44) covers it;
    // batched counts three draws, the grey one between the two red pairs.
    expectSamePicture(scene, 3, 5,
                      {{6, 32, pixelOf(kRed)}, {25, 32, {76, 76, 76, 255}}, {30, 32, pixelOf(kRed)}});
}

TEST_F(QuadBatcherTest, ASpritesOwnDrawOverrideKeepsItsOrder) {
    CCTexture2D* white = premultipliedTexture(4, 4, kWhite);
    CCNode* scene = CCNode::create();
    scene->addChild(square(white, 16, 16, 16, kGreen));
    MarkedSprite* marked = MarkedSprite::create(white);
    marked->setPosition(CCPoint(24, 24));
    marked->setScale(4);  // 16 x 16 from (16, 16); the blue mark covers (16, 16) to (24, 24)
    marked->setColor(tintOf(kRed));
    scene->addChild(marked);
    scene->addChild(square(white, 32, 32, 16, kGreen));
    // First green under the red sprite, its blue mark on top; the last green covers the red.
    expectSamePicture(scene, 3, 4,
                      {{10, 10, pixelOf(kGreen)}, {18, 18, pixelOf(kBlue)}, {28, 20, pixelOf(kRed)},
                       {28, 28, pixelOf(kGreen)}});
}

TEST_F(QuadBatcherTest, AColourLayerBetweenSpritesCoversTheSpritesBeforeIt) {
    CCTexture2D* white = premultipliedTexture(4, 4, kWhite);
    CCNode* scene = CCNode::create();
    scene->addChild(square(white, 16, 32, 32, kRed));
    scene->addChild(square(white, 48, 32, 32, kRed));
    // The layer covers x 24 to 40 over the whole height, so it is drawn between the red run and
    // the green square: three draws batched.
    CCLayerColor* layer = CCLayerColor::create(CCColor4B{0, 0, 255, 255}, 16, 64);
    layer->setPosition(CCPoint(24, 0));
    scene->addChild(layer);
    scene->addChild(square(white, 32, 32, 8, kGreen));
    // The green square, side 8 centred at 32, spans 28 to 36 and lies on top of the layer.
    expectSamePicture(scene, 3, 4,
                      {{8, 32, pixelOf(kRed)}, {26, 32, pixelOf(kBlue)}, {32, 32, pixelOf(kGreen)}});
}

TEST_F(QuadBatcherTest, ColourLayersInARowShareOneDrawCall) {
    CCNode* scene = CCNode::create();
    scene->addChild(box(0, 0, 32, 32, CCColor4B{255, 0, 0, 255}));
    scene->addChild(box(16, 16, 32, 32, CCColor4B{0, 0, 255, 128}));  // half over the red
    CCLayerColor* turned = box(40, 40, 16, 16, CCColor4B{0, 255, 0, 255});
    // (57, 57) is about 12.7 from the centre along the diagonal, past the rotated edge, which lies
    // 8 away, so it stays black.
    turned->setRotation(45);  // about its centre (48, 48)
    scene->addChild(turned);
    CCNode* parent = CCNode::create();
    parent->setScale(2);
    parent->addChild(box(28, 2, 4, 4, CCColor4B{255, 255, 0, 255}));  // 56 to 64, 4 to 12
    scene->addChild(parent);
    // All four layers, including the rotated and the scaled one, make one draw batched; at (24,
    // 24) the half-transparent blue keeps 127 of the red and adds 128 of blue, and over black at
    // (40, 24) it gives 128 of blue.
    expectSamePicture(scene, 1, 4,
                      {{8, 8, pixelOf(kRed)},
                       {24, 24, {127, 0, 128, 255}},
                       {40, 24, {0, 0, 128, 255}},
                       {48, 48, pixelOf(kGreen)},
                       {57, 57, kBlackPixel},
                       {60, 8, pixelOf(kYellow)},
                       {60, 24, kBlackPixel}});
}

TEST_F(QuadBatcherTest, ColourLayersBetweenSpritesDrawOneCallPerRun) {
    CCTexture2D* white = premultipliedTexture(4, 4, kWhite);
    struct Case {
        const char* name;
        const char* order;  // s: a sprite, l: a colour layer
        unsigned int batchedDraws;
    };
    const Case cases[] = {
        {"layers then sprites", "llss", 2},
        {"sprites around layers", "sllls", 3},
        {"alternating", "slsl", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCNode* scene = CCNode::create();
        const std::string order = c.order;
        for (std::size_t i = 0; i < order.size(); ++i) {
            // Items step by 8; each sprite spans x to x + 16 and each layer x to x + 16 over y 16
            // to 48, so every item overlaps the one before.
            const float x = 8.0f * static_cast<float>(i);
            if (order[i] == 's') {
                scene->addChild(square(white, x + 8, 32, 16, kGreen));
            } else {
                scene->addChild(box(x, 16, 16, 32, CCColor4B{0, 0, 255, 192}));
            }
        }
        // Each change between sprite and layer starts a new call: "llss" gives 2, "sllls" 3 and
        // "slsl" 4, while one by one each item is its own call.
        expectSamePicture(scene, c.batchedDraws, static_cast<unsigned int>(order.size()), {{60, 60, kBlackPixel}});
    }
}

TEST_F(QuadBatcherTest, GradientLayersDrawTheSamePictureBatched) {
    CCNode* scene = CCNode::create();
    CCLayerGradient* across = CCLayerGradient::create(CCColor4B{255, 0, 0, 255}, CCColor4B{0, 0, 255, 255},
                                                      CCPoint(1, 0));
    across->setContentSize(CCSize(64, 32));
    scene->addChild(across);
    CCLayerGradient* diagonal = CCLayerGradient::create(CCColor4B{0, 255, 0, 255}, CCColor4B{0, 0, 0, 0},
                                                        CCPoint(1, -1));
    diagonal->setContentSize(CCSize(64, 32));
    diagonal->setPosition(CCPoint(0, 32));
    scene->addChild(diagonal);
    // A batched frame is checked first for the direction of the gradient, since the byte
    // comparison alone would also accept a wrong direction drawn the same way both times.
    const Frame frame = drawFrame(scene, true);
    const auto at = [&frame](int x, int y) { return &frame.pixels[(static_cast<std::size_t>(y) * 64 + x) * 4]; };
    EXPECT_GT(at(2, 16)[0], at(61, 16)[0]) << "red fades out to the right";
    EXPECT_LT(at(2, 16)[2], at(61, 16)[2]) << "blue fades in to the right";
    // The two gradient layers share one draw batched.
    expectSamePicture(scene, 1, 2, {});
}

TEST_F(QuadBatcherTest, ASmallBatchNodeJoinsTheBatchAndALargeOneDrawsAlone) {
    CCTexture2D* white = premultipliedTexture(4, 4, kWhite);
    struct Case {
        const char* name;
        int quads;
        unsigned int batchedDraws;
    };
    // With 128 quads the node joins the red and blue squares in one call; at 129 it draws alone,
    // so the frame has three calls.
    const Case cases[] = {{"a label's few quads", 12, 1}, {"the most queued", 128, 1}, {"one more", 129, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCNode* scene = CCNode::create();
        scene->addChild(square(white, 4, 4, 8, kRed));
        CCSpriteBatchNode* row = batchRow(white, c.quads, 2, 16, kGreen);
        // Moved up by 8, the row at y 16 shows at y 24, where probe (2, 24) expects the first
        // green square, which spans 0 to 4.
        row->setPosition(CCPoint(0, 8));  // the batch node's own transform applies
        scene->addChild(row);
        scene->addChild(square(white, 60, 60, 8, kBlue));
        // One by one there are always three calls: the red square, the batch node and the blue
        // square.
        expectSamePicture(scene, c.batchedDraws, 3,
                          {{4, 4, pixelOf(kRed)}, {2, 24, pixelOf(kGreen)}, {60, 60, pixelOf(kBlue)}});
    }
}

namespace {

// Draws its subtree under the projection moved right by `shift` pixels.
class ShiftedProjection : public CCNode {
public:
    // The node is autoreleased; the shift is set afterwards and applies on every visit.
    static ShiftedProjection* create(float shift) {
        auto* node = new ShiftedProjection();
        node->autorelease();
        node->shift_ = shift;
        return node;
    }
    // Pushes the projection, translates it and switches back to model-view before the children are
    // visited, since nodes transform the model-view stack; the pop afterwards restores the
    // projection for the siblings drawn later.
    void visit() override {
        ccGLMatrixMode(CC_GL_PROJECTION);
        ccGLPushMatrix();
        ccGLTranslatef(shift_, 0, 0);
        ccGLMatrixMode(CC_GL_MODELVIEW);
        CCNode::visit();
        ccGLMatrixMode(CC_GL_PROJECTION);
        ccGLPopMatrix();
        ccGLMatrixMode(CC_GL_MODELVIEW);
    }

private:
    float shift_ = 0;
};

}  // namespace

TEST_F(QuadBatcherTest, AChangedProjectionStartsANewDrawCallAndTheSameOneDoesNot) {
    CCTexture2D* white = premultipliedTexture(4, 4, kWhite);
    CCNode* scene = CCNode::create();
    scene->addChild(square(white, 8, 8, 8, kRed));
    ShiftedProjection* shifted = ShiftedProjection::create(16);
    shifted->addChild(square(white, 8, 24, 8, kGreen));  // shows at (24, 24)
    scene->addChild(shifted);
    // Pushed, moved by nothing and popped: the same projection as the sprite after it.
    ShiftedProjection* unmoved = ShiftedProjection::create(0);
    unmoved->addChild(square(white, 40, 8, 8, kBlue));
    scene->addChild(unmoved);
    scene->addChild(square(white, 56, 8, 8, kRed));
    // Batched counts three draws: the red, the shifted green, then the unmoved blue joined with
    // the last red, since their projections match.
    expectSamePicture(scene, 3, 4,
                      {{8, 8, pixelOf(kRed)}, {24, 24, pixelOf(kGreen)}, {8, 24, kBlackPixel},
                       {40, 8, pixelOf(kBlue)}, {56, 8, pixelOf(kRed)}});
}

TEST_F(QuadBatcherTest, AProgramThatNeedsTheModelViewDrawsEachSpriteAlone) {
    CCTexture2D* white = premultipliedTexture(4, 4, kWhite);
    CCGLProgram* separate = modelViewProgram();
    // The engine's own position-texture-colour program is expected to report true, so only sprites
    // 1 and 2 differ.
    EXPECT_FALSE(separate->canDrawPreTransformed());
    EXPECT_TRUE(CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionTextureColor)->canDrawPreTransformed());
    CCNode* scene = CCNode::create();
    for (int i = 0; i < 5; ++i) {
        CCSprite* sprite = square(white, 8.0f + 12 * i, 32, 16, i % 2 ? kRed : kGreen);
        // Sprites 1 and 2 use the separate-matrix program; they draw one call each even though
        // they follow one another, and sprites 3 and 4 join, giving four draws.
        if (i == 1 || i == 2) sprite->setShaderProgram(separate);
        scene->addChild(sprite);
    }
    // Spans are 0-16, 12-28, 24-40, 36-52 and 48-64, so (18, 32) is only in the red sprite 1 and
    // (62, 32) only in the green sprite 4.
    expectSamePicture(scene, 4, 5, {{3, 32, pixelOf(kGreen)}, {18, 32, pixelOf(kRed)}, {62, 32, pixelOf(kGreen)}});
}

TEST_F(QuadBatcherTest, NestedTransformsAndFlipsDrawTheSamePicture) {
    // The probes show red at the upper left, green at the upper right and blue at the lower left
    // of the upright sprite.
    CCTexture2D* quadrants = premultipliedTexture(2, 2, {kRed, kGreen, kBlue, kWhite});
    CCNode* scene = CCNode::create();
    CCNode* parent = CCNode::create();
    parent->setPosition(CCPoint(8, 4));
    parent->setScale(2);
    scene->addChild(parent);
    CCSprite* upright = CCSprite::createWithTexture(quadrants);
    // Content 2 x 2 scaled by 4 spans 2 to 10 locally; the parent's scale 2 and position (8, 4)
    // map that to 12-28 by 8-24.
    upright->setPosition(CCPoint(6, 6));
    upright->setScale(4);
    CCSprite* mirrored = CCSprite::createWithTexture(quadrants);
    mirrored->setPosition(CCPoint(18, 18));
    mirrored->setScale(4);
    mirrored->setFlipX(true);
    mirrored->setFlipY(true);
    parent->addChild(upright);
    parent->addChild(mirrored);
    // Upright from (12, 8) to (28, 24); mirrored both ways from (36, 32) to (52, 48).
    expectSamePicture(scene, 1, 2,
                      {{14, 20, pixelOf(kRed)}, {26, 20, pixelOf(kGreen)}, {14, 10, pixelOf(kBlue)},
                       {38, 34, pixelOf(kGreen)}, {50, 46, pixelOf(kBlue)}, {38, 46, pixelOf(kWhite)}});
}

TEST_F(QuadBatcherTest, ASpriteGridDrawsIntoItsTextureBetweenTheOthers) {
    // The grid's texture is drawn back over the whole window, mirrored left to right.
    class MirrorGrid : public CCGridBase {
    public:
        // Draws the grid's texture over the whole 64 x 64 window with u running from 1 to 0 left
        // to right, which mirrors it horizontally, and counts the call.
        void blit() override {
            CCGLProgram* program = CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionTexture);
            const GLfloat corners[] = {0, 0, 64, 0, 0, 64, 64, 64};
            const GLfloat texels[] = {1, 0, 0, 0, 1, 1, 0, 1};
            program->use();
            program->setUniformsForBuiltins();
            ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            ccGLEnableVertexAttribs(kVertexAttribFlagPosition | kVertexAttribFlagTexCoords);
            glVertexAttribPointer(kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, corners);
            glVertexAttribPointer(kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, 0, texels);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            ccIncrementGLDraws(1);
        }
    };
    CCDirector* director = CCDirector::sharedDirector();
    const CCSize savedSize = director->getWinSize();
    const ccDirectorProjection savedProjection = director->getProjection();
    // The grid is set up for a 64-point window in the 2D projection; both earlier values are saved
    // above and put back at the end of the test.
    director->setWinSizeInPoints(CCSize(64, 64));
    director->setProjection(kCCDirectorProjection2D);

    auto* gridTexture = new CCTexture2D();
    // A 64 x 64 RGBA texture created without initial data, passed to the grid to draw into.
    gridTexture->initWithData(nullptr, kCCTexture2DPixelFormat_RGBA8888, 64, 64, CCSize(64, 64));
    gridTexture->autorelease();
    auto* grid = new MirrorGrid();
    grid->autorelease();
    ASSERT_TRUE(grid->initWithTexture(gridTexture));
    // The grid is active, so the gridded node's children are drawn into the grid's texture and
    // then blitted.
    grid->setActive(true);

    CCTexture2D* white = premultipliedTexture(4, 4, kWhite);
    CCNode* scene = CCNode::create();
    scene->addChild(square(white, 16, 32, 32, kGreen));
    scene->addChild(square(white, 24, 32, 16, kGreen));
    CCNode* gridded = CCNode::create();
    gridded->setGrid(grid);
    gridded->addChild(square(white, 32, 48, 16, kRed));
    gridded->addChild(square(white, 40, 48, 16, kRed));
    scene->addChild(gridded);
    scene->addChild(square(white, 48, 16, 16, kBlue));
    // The reds, drawn from x 24 to 48 into the grid's texture, show mirrored from 16 to 40; the
    // texture is transparent elsewhere, so the greens show through.
    expectSamePicture(scene, 4, 6,
                      {{8, 32, pixelOf(kGreen)}, {18, 48, pixelOf(kRed)}, {26, 44, pixelOf(kRed)},
                       {44, 48, kBlackPixel}, {48, 16, pixelOf(kBlue)}, {60, 60, kBlackPixel}});

    director->setWinSizeInPoints(savedSize);
    director->setProjection(savedProjection);
    // The shared GL test context is put back to its pixel projection after the director's settings
    // are restored.
    testsupport::GLTestContext::shared().resetToPixelProjection(1024);
}

TEST_F(QuadBatcherTest, DrawingAQueuedFrameAllocatesNothing) {
    CCTexture2D* red = premultipliedTexture(4, 4, kRed);
    CCTexture2D* blue = premultipliedTexture(4, 4, kBlue);
    CCNode* scene = CCNode::create();
    // Squares step by 1.5 and switch texture every 5, giving runs of red and blue.
    for (int i = 0; i < 40; ++i) scene->addChild(square(i % 10 < 5 ? red : blue, 1.5f * i, 32, 8));
    scene->addChild(box(4, 4, 8, 8, CCColor4B{0, 255, 0, 128}));
    scene->addChild(CCLayerGradient::create(CCColor4B{255, 0, 0, 255}, CCColor4B{0, 0, 255, 255}));
    ClipNode* clipped = ClipNode::create(0, 0, 32, 32);
    clipped->addChild(batchRow(red, 8, 4, 4, kWhite));
    clipped->addChild(square(blue, 16, 16, 8));
    scene->addChild(clipped);
    for (const bool batching : {true, false}) {
        SCOPED_TRACE(batching ? "batched" : "one by one");
        // Warming up first leaves only steady-state work inside the counted frame.
        drawFrame(scene, batching);  // the first frame may grow the queue and the buffers
        BatchingSwitch batchingSwitch(batching);
        AllocationCounter allocations;
        scene->visit();
        // The explicit flush keeps the drawing of any queued quads inside the counted window.
        CCQuadBatcher::shared().flush();
        // Counted the same way with batching on and off.
        EXPECT_EQ(allocations.count(), 0);
    }
}

// Sprite i is the pixel (i % 256, i / 256) of a 256 x 256 frame, tinted (x, y, 255).
TEST_F(QuadBatcherTest, FiftyThousandSpritesEachDrawTheirPixel) {
    constexpr int count = 50000;
    constexpr int side = 256;
    CCTexture2D* white = premultipliedTexture(1, 1, kWhite);
    struct Case {
        const char* name;
        bool batchNode;
        bool wideIndices;
    };
    const Case cases[] = {
        {"plain sprites", false, true},
        {"batch node, 32-bit indices", true, true},
        {"batch node, 16-bit indices in ranges", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A pool of its own per case lets pop release that case's 50,000 autoreleased sprites
        // before the next one.
        CCPoolManager::sharedPoolManager()->push();
        // The batch node's atlas sets up its indices as it grows.
        CCQuadIndexBuffer::setWideIndicesAllowed(c.wideIndices);
        // Read straight after the setting changes and before any sprite is added, this decides the
        // expected draw count.
        const bool wideInUse = CCQuadIndexBuffer::usesWideIndices();
        CCNode* root = c.batchNode ? static_cast<CCNode*>(CCSpriteBatchNode::createWithTexture(white, 0))
                                   : CCNode::create();
        for (int i = 0; i < count; ++i) {
            CCSprite* sprite = CCSprite::createWithTexture(white);
            sprite->setPosition(CCPoint(i % side + 0.5f, i / side + 0.5f));
            sprite->setColor(CCColor3B{static_cast<std::uint8_t>(i % side), static_cast<std::uint8_t>(i / side), 255});
            root->addChild(sprite);
        }
        // Wide indices are allowed again once the sprites are in, so later tests see the default.
        CCQuadIndexBuffer::setWideIndicesAllowed(true);

        ScopedFrame frame(side, side);
        ccResetGLDraws();
        root->visit();
        const std::vector<Pixel> pixels = frame.readAll();
        // 16,384 quads make 65,536 vertices, the number of values a 16-bit index has; 50,000 quads
        // then need four ranges (three full and 848 left over).
        EXPECT_EQ(ccGetGLDraws(), wideInUse ? 1u : 4u) << "50,000 quads in ranges of 16,384";
        int wrong = 0;
        for (int i = 0; i < side * side; ++i) {
            // Pixels past sprite 49,999, from row 195 column 80 onwards, must stay black.
            const Pixel expected = i < count ? Pixel{static_cast<std::uint8_t>(i % side),
                                                     static_cast<std::uint8_t>(i / side), 255, 255}
                                             : kBlackPixel;
            // Every wrong pixel is counted, but only the first five are reported.
            if (pixels[static_cast<std::size_t>(i)] != expected && wrong++ < 5) {
                ADD_FAILURE() << "pixel " << i % side << ", " << i / side;
            }
        }
        EXPECT_EQ(wrong, 0);
        CCPoolManager::sharedPoolManager()->pop();
    }
}

namespace {

// Frames run by the director, in its perspective projection of a 480 x 320 window onto the
// 64 x 64 surface.
class QuadBatcherDirectorTest : public testsupport::DirectorStage {
protected:
    // Sets up the director stage before asking the configuration for the GPU details.
    void SetUp() override {
        DirectorStage::SetUp();
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();  // the maximum texture size
    }

    // Runs one frame of the scene and returns its draw calls and picture.
    Frame runFrame(CCScene* scene, bool batching) {
        BatchingSwitch batchingSwitch(batching);
        // The scene is shown before the counter is reset, so only the work of frame() is counted.
        show(scene);
        ccResetGLDraws();
        frame();
        Frame result;
        // The counter is read straight after the director's frame.
        result.draws = ccGetGLDraws();
        result.pixels.resize(64 * 64 * 4);
        glReadPixels(0, 0, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, result.pixels.data());
        return result;
    }
};

}  // namespace

TEST_F(QuadBatcherDirectorTest, TheDrawCounterCountsTheFramesRealDrawCalls) {
    CCTexture2D* white = premultipliedTexture(4, 4, kWhite);
    CCScene* scene = CCScene::create();
    // Twenty 64-point squares along y 100 alternate red and green in the 480 x 320 window; the
    // colour changes do not split the batch.
    for (int i = 0; i < 20; ++i) scene->addChild(square(white, 40.0f + 20 * i, 100, 64, i % 2 ? kRed : kGreen));
    CCLayerColor* layer = CCLayerColor::create(CCColor4B{0, 0, 255, 128}, 480, 40);
    layer->setPosition(CCPoint(0, 80));
    scene->addChild(layer);
    for (int i = 0; i < 5; ++i) scene->addChild(square(white, 80.0f + 80 * i, 240, 96, kYellow));

    const Frame unbatched = runFrame(scene, false);
    const Frame batched = runFrame(scene, true);
    // One by one: 25 squares and the layer; batched: the first run of 20, the layer and the run of
    // 5.
    EXPECT_EQ(unbatched.draws, 26u);
    EXPECT_EQ(batched.draws, 3u);
    EXPECT_TRUE(batched.pixels == unbatched.pixels) << "the pictures differ";
}
