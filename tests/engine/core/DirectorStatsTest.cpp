/*
 * Tests the director's statistics labels and the built-in glyph texture they draw with.
 * createStatsLabel builds three label atlases from one cached texture, stacks them 17 points apart
 * and scales them with the window height. While statistics are on, the frame loop refreshes their
 * text with rate, build time and draw count once about half a second has passed. SlowNode advances
 * the stage's clock by 2 ms when drawn, so the reported build time is exact. The fixture saves and
 * restores the shared director's display-stats flag, the window size and the global draw counter,
 * so other tests see them unchanged.
 */
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCLayerColor.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/CCLabelAtlas.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/support/DirectorStage.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

using namespace engine2d;

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// Takes 2 ms of the clock to draw, so the frame's build time is known.
class SlowNode : public CCNode {
public:
    // Autoreleased like a create() call. The scene's addChild keeps it alive.
    static SlowNode* make() {
        auto* node = new SlowNode();
        node->autorelease();
        return node;
    }
    // Moves the stage's clock forward instead of waiting, so each frame's drawing takes exactly
    // 0.002 s.
    void draw() override { testsupport::DirectorStage::advanceClock(0.002); }
};

// A snapshot of the three labels' texts, for comparing across frames.
struct Strings {
    std::string fps;
    std::string spf;
    std::string draws;
};

class DirectorStatsTest : public testsupport::DirectorStage {
protected:
    void SetUp() override {
        // Read before the stage's SetUp and written back after its TearDown, so the director
        // leaves this test as it came.
        displayStats = CCDirector::sharedDirector()->isDisplayStats();
        DirectorStage::SetUp();
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    }

    void TearDown() override {
        // Statistics go off before the stage tears down, so teardown frames do not refresh the
        // labels.
        director->setDisplayStats(false);
        DirectorStage::TearDown();
        director->setDisplayStats(displayStats);
        // The first test changes the window height, so 480×320 is restored for the others.
        director->setWinSizeInPoints(CCSize(480, 320));
        // Clears the global draw counter so no count carries into later tests.
        ccResetGLDraws();
    }

    Strings strings() const {
        return {director->getFPSLabel()->getString(), director->getSPFLabel()->getString(),
                director->getDrawsLabel()->getString()};
    }

    bool displayStats = false;
};

void expectPosition(CCLabelAtlas* label, float x, float y) {
    EXPECT_FLOAT_EQ(label->getPosition().x, x);
    EXPECT_FLOAT_EQ(label->getPosition().y, y);
}

}  // namespace

// The factor is height / 320: a 320-high window gives scale 1, and 640 gives 2, placing the labels
// at y = 0, 34 and 68.
TEST_F(DirectorStatsTest, CreateStatsLabelStacksThreeLabelsScaledToTheWindowHeight) {
    const struct {
        float height;
        float factor;
    } cases[] = {{320, 1.0f}, {640, 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        director->setWinSizeInPoints(CCSize(480, c.height));
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGB5A1);
        director->createStatsLabel();
        EXPECT_EQ(CCTexture2D::getDefaultAlphaPixelFormat(), kCCTexture2DPixelFormat_RGB5A1);
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA8888);

        ASSERT_NE(director->getFPSLabel(), nullptr);
        ASSERT_NE(director->getSPFLabel(), nullptr);
        ASSERT_NE(director->getDrawsLabel(), nullptr);
        EXPECT_STREQ(director->getFPSLabel()->getString(), "00.0");
        EXPECT_STREQ(director->getSPFLabel()->getString(), "0.000");
        EXPECT_STREQ(director->getDrawsLabel()->getString(), "000");
        expectPosition(director->getFPSLabel(), 0, 0);
        // Each label sits 17 points above the last, times the scale: 17 × 2 = 34 for the 640-high
        // case.
        expectPosition(director->getSPFLabel(), 0, 17 * c.factor);
        expectPosition(director->getDrawsLabel(), 0, 34 * c.factor);

        CCTexture2D* glyphs = CCTextureCache::sharedTextureCache()->getTextureForKey("cc_fps_images");
        ASSERT_NE(glyphs, nullptr);
        EXPECT_EQ(glyphs->getPixelsWide(), 256u);
        EXPECT_EQ(glyphs->getPixelsHigh(), 32u);
        EXPECT_EQ(glyphs->getPixelFormat(), kCCTexture2DPixelFormat_RGBA4444);
        // All three labels share the cached glyph texture, with 12×32 cells mapped from '.'
        // upward.
        for (CCLabelAtlas* label : {director->getFPSLabel(), director->getSPFLabel(), director->getDrawsLabel()}) {
            EXPECT_EQ(label->getTexture(), glyphs);
            EXPECT_FLOAT_EQ(label->getScale(), c.factor);
            EXPECT_TRUE(label->isIgnoreContentScaleFactor());
            EXPECT_EQ(label->getItemWidth(), 12u);
            EXPECT_EQ(label->getItemHeight(), 32u);
            EXPECT_EQ(label->getMapStartChar(), '.');
        }
    }
}

TEST_F(DirectorStatsTest, RecreatingTheLabelsReleasesTheOldOnes) {
    director->createStatsLabel();
    CCLabelAtlas* old = director->getFPSLabel();
    old->retain();
    // Two references: the director's and the extra retain above.
    ASSERT_EQ(old->retainCount(), 2u);
    director->createStatsLabel();
    // Recreating dropped the director's reference to the old label, leaving only the test's.
    EXPECT_EQ(old->retainCount(), 1u);
    old->release();
    EXPECT_EQ(director->getFPSLabel()->getTexture(),
              CCTextureCache::sharedTextureCache()->getTextureForKey("cc_fps_images"));
}

// The layer makes one draw call, and SlowNode adds 2 ms of build time to every frame.
TEST_F(DirectorStatsTest, TheLabelsRefreshAfterHalfASecondWithRateBuildTimeAndDrawCount) {
    director->createStatsLabel();
    CCScene* scene = CCScene::create();
    scene->addChild(CCLayerColor::create(CCColor4B{0, 0, 0, 255}, 8, 8));  // one draw call
    scene->addChild(SlowNode::make());
    show(scene);
    // Statistics are turned on only after the scene is shown, so the first measured frame is the
    // long one below.
    director->setDisplayStats(true);

    // A long frame refreshes the labels, so the counts start from zero.
    frame(1.0);
    const Strings synced = strings();

    // Each frame is 0.125 s apart: 0.123 s between frames plus the 2 ms the drawing takes.
    for (int i = 0; i < 4; ++i) {
        frame(0.123);
        // With statistics on, the draw counter is cleared at the end of every frame.
        EXPECT_EQ(ccGetGLDraws(), 0u) << "the counter is reset every frame";
        const Strings now = strings();
        EXPECT_EQ(now.fps, synced.fps) << "0.5 s do not yet refresh";
        EXPECT_EQ(now.spf, synced.spf);
        EXPECT_EQ(now.draws, synced.draws);
    }

    frame(0.123);
    // Five frames 0.125 s apart span 0.625 s, and 5 / 0.625 = 8.
    EXPECT_FLOAT_EQ(director->getFrameRate(), 8.0f);  // 5 frames in 0.625 s
    EXPECT_EQ(strings().fps, "8.0");
    // The build time is SlowNode's 2 ms. Clearing and the layer take no time on the stage's clock.
    EXPECT_EQ(strings().spf, "0.002");
    // One draw call, from the layer, right-aligned in the label.
    EXPECT_EQ(strings().draws, "   1");
    EXPECT_EQ(ccGetGLDraws(), 0u);
}

// Two 1 s frames would refresh a live label twice. With statistics off, the text stays at its
// initial value.
TEST_F(DirectorStatsTest, StatisticsOffLeaveTheLabelsAlone) {
    director->createStatsLabel();
    director->setDisplayStats(false);
    frame(1.0);
    frame(1.0);
    EXPECT_STREQ(director->getFPSLabel()->getString(), "00.0");
}

// The built-in glyphs: "8", a space and "." drawn 1:1 over black.
TEST_F(DirectorStatsTest, TheGlyphTextureDrawsDigitsAndLeavesSpacesBlank) {
    director->createStatsLabel();
    CCTexture2D* glyphs = CCTextureCache::sharedTextureCache()->getTextureForKey("cc_fps_images");
    auto* label = new CCLabelAtlas();
    label->autorelease();
    // With '.' as the first mapped character, "8 ." lays out 12-pixel cells: "8" at x 0–11, the
    // space at 12–23 and "." at 24–35, which the sample points below follow.
    ASSERT_TRUE(label->initWithString("8 .", glyphs, 12, 32, '.'));

    const auto& context = testsupport::GLTestContext::shared();
    // Viewport and orthographic projection both match the context's pixel size, so one point is
    // one pixel with the origin at the lower left.
    glViewport(0, 0, context.width(), context.height());
    ccGLMatrixMode(CC_GL_PROJECTION);
    ccGLPushMatrix();
    ccGLLoadIdentity();
    // Both matrix stacks are pushed here and popped after the visit, so the director's matrices
    // are left as they were.
    CCMat4 ortho;
    ccMat4OrthographicProjection(&ortho, 0, static_cast<float>(context.width()), 0,
                                 static_cast<float>(context.height()), -1, 1);
    ccGLMultMatrix(&ortho);
    ccGLMatrixMode(CC_GL_MODELVIEW);
    ccGLPushMatrix();
    ccGLLoadIdentity();
    // A black clear makes every unlit glyph pixel read as opaque black.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // visit() draws the label at its default position, the origin.
    label->visit();
    ccGLPopMatrix();
    ccGLMatrixMode(CC_GL_PROJECTION);
    ccGLPopMatrix();
    ccGLMatrixMode(CC_GL_MODELVIEW);

    // Lit pixels must read full white and unlit ones opaque black, with no blending in between at
    // these points.
    constexpr Pixel kLit{255, 255, 255, 255};
    constexpr Pixel kDark{0, 0, 0, 255};
    const struct {
        const char* where;
        int x;
        int y;
        Pixel expected;
    } cases[] = {
        {"8, top bar", 4, 24, kLit},      {"8, left of the top bar", 1, 24, kDark},
        {"8, upper left side", 1, 21, kLit}, {"8, upper hole", 5, 21, kDark},
        {"8, waist", 5, 15, kLit},        {"space", 16, 24, kDark},
        {"space, low", 17, 4, kDark},     {"dot", 28, 8, kLit},
        {"above the dot", 28, 24, kDark},
    };
    // Each point is checked against the glyph cell it falls in, and the message names the point.
    for (const auto& c : cases) {
        EXPECT_EQ(testsupport::GLTestContext::shared().readPixel(c.x, c.y), c.expected) << c.where;
    }
    // Clears the draw counter that drawing the label may have raised, so it does not leak into
    // later tests.
    ccResetGLDraws();
}
