/*
 * Tests CCScale9Sprite, which cuts one image into nine pieces by its cap insets and places them so
 * the corners keep their size while the edges and centre stretch to the content size. makeTexture
 * builds RGBA textures and spriteOver wraps one in a nine-piece sprite. expectPlacements checks
 * each piece's position and scale after place() has visited the sprite. SetUp pushes an
 * autorelease pool that TearDown pops, so the textures and sprites the tests autorelease live for
 * one test; TearDown also fails the test on a pending GL error.
 */
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/extension/controls/CCScale9Sprite.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteBatchNode.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/support/LogCapture.h"
#include "tests/support/GLTestContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using namespace engine2d;
using engine2d::extension::CCScale9Sprite;

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// An autoreleased straight-alpha texture; `colourAt` gives 0xRRGGBBAA for (x, y), y = 0 the top row.
template <class ColourAt>
CCTexture2D* makeTexture(int width, int height, ColourAt colourAt) {
    // Row-major, top row first, four bytes a pixel: the shifts take the colour high byte first, so
    // 0xFF0000FF becomes the bytes 255, 0, 0, 255.
    std::vector<std::uint8_t> bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgba = colourAt(x, y);
            for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<std::uint8_t>(rgba >> shift));
        }
    }
    auto* texture = new CCTexture2D();
    EXPECT_TRUE(texture->initWithData(bytes.data(), kCCTexture2DPixelFormat_RGBA8888, width, height,
                                      CCSize(static_cast<float>(width), static_cast<float>(height))));
    // Autoreleased into the pool pushed by SetUp, so the texture lives until TearDown pops it
    // unless something retains it.
    texture->autorelease();
    return texture;
}

CCTexture2D* plainTexture(int width, int height) {
    return makeTexture(width, height, [](int, int) { return 0xFFFFFFFFu; });
}

// With the default zero rectangle and insets the whole texture is used and the pieces fall back to
// equal thirds, as the tests below show.
CCScale9Sprite* spriteOver(CCTexture2D* texture, const CCRect& rect = CCRectZero, const CCRect& insets = CCRectZero) {
    CCScale9Sprite* sprite = CCScale9Sprite::create();
    EXPECT_TRUE(sprite->initWithBatchNode(CCSpriteBatchNode::createWithTexture(texture, 9), rect, insets));
    return sprite;
}

::testing::AssertionResult near(const CCPoint& actual, const CCPoint& expected) {
    // Positions come from float arithmetic such as 80 / 30, so each axis is compared within 0.001.
    if (std::abs(actual.x - expected.x) < 1e-3f && std::abs(actual.y - expected.y) < 1e-3f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") instead of (" << expected.x
                                         << ", " << expected.y << ")";
}

// A real GL context with one point per pixel of the 64 x 64 surface, and an autorelease pool.
class Scale9SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::GLTestContext::shared().resetToPixelProjection(1024);
        CCPoolManager::sharedPoolManager()->push();
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        // Undrawn pixels read opaque black, which the drawing test relies on for the area outside
        // the sprite.
        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    void TearDown() override {
        // Popping first releases this test's autoreleased textures and sprites before the GL error
        // check.
        CCPoolManager::sharedPoolManager()->pop();
        ccGLBindVAO(0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Visiting places the pieces (and draws them).
    static void place(CCScale9Sprite* sprite) {
        // Resets the draw counter so that ccGetGLDraws() reports only the draws of this visit.
        ccResetGLDraws();
        sprite->visit();
        CCQuadBatcher::shared().flush();  // a small batch node queues its quads with the frame's sprites
        // Waits for GL to finish, so pixels read right after place() show this visit.
        glFinish();
    }
};

// Expected state of one piece: its getter, its bottom-left position in the sprite's space and its
// two scales.
struct PiecePlacement {
    const char* name;
    CCSprite* (CCScale9Sprite::*piece)() const;
    CCPoint position;
    float scaleX;
    float scaleY;
};

void expectPlacements(CCScale9Sprite* sprite, const std::vector<PiecePlacement>& placements) {
    for (const PiecePlacement& p : placements) {
        CCSprite* piece = (sprite->*p.piece)();
        // ASSERT_NE returns only from this helper, so a missing piece skips the remaining
        // placements while the test goes on.
        ASSERT_NE(piece, nullptr) << p.name;
        EXPECT_TRUE(near(piece->getPosition(), p.position)) << p.name;
        EXPECT_FLOAT_EQ(piece->getScaleX(), p.scaleX) << p.name;
        EXPECT_FLOAT_EQ(piece->getScaleY(), p.scaleY) << p.name;
        // Each piece is anchored at its bottom-left corner, which makes its position that corner.
        EXPECT_TRUE(piece->getAnchorPoint().equals(CCPointZero)) << p.name;
    }
}

}  // namespace

TEST_F(Scale9SpriteTest, EmptySpriteBuildsNothingAndIgnoresColour) {
    CCScale9Sprite* sprite = CCScale9Sprite::create();
    ASSERT_NE(sprite, nullptr);
    // Created without an image: no batch node and no pieces, the colour and opacity setters are
    // ignored so opacity stays 255, and nothing is drawn.
    EXPECT_EQ(sprite->getBatchNode(), nullptr);
    EXPECT_EQ(sprite->getCentre(), nullptr);
    sprite->setColor(CCColor3B{255, 0, 0});
    sprite->setOpacity(10);
    EXPECT_EQ(sprite->getColor().g, 255);
    EXPECT_EQ(sprite->getOpacity(), 255);
    sprite->setCapInsets(CCRect(1, 1, 1, 1));  // no image: nothing happens
    EXPECT_TRUE(sprite->getCapInsets().equals(CCRectZero));
    place(sprite);
    EXPECT_EQ(ccGetGLDraws(), 0u);
}

TEST_F(Scale9SpriteTest, ZeroInsetsStretchEqualThirds) {
    CCScale9Sprite* sprite = spriteOver(plainTexture(90, 90));
    EXPECT_TRUE(sprite->getOriginalSize().equals(CCSize(90, 90)));
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(90, 90)));
    EXPECT_TRUE(sprite->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    // Thirds of 90 are 30, so the corners stay 30 x 30. The middle column spans 180 - 60 = 120
    // (scale 4) and the middle row 120 - 60 = 60 (scale 2). The right column starts at 180 - 30 =
    // 150 and the top row at 120 - 30 = 90.
    sprite->setContentSize(CCSize(180, 120));
    place(sprite);
    EXPECT_EQ(ccGetGLDraws(), 1u);  // nine pieces, one batch

    EXPECT_TRUE(sprite->getTopLeft()->getContentSize().equals(CCSize(30, 30)));
    EXPECT_TRUE(sprite->getBottomRight()->getContentSize().equals(CCSize(30, 30)));
    expectPlacements(sprite, {
                                 {"bottomLeft", &CCScale9Sprite::getBottomLeft, CCPoint(0, 0), 1, 1},
                                 {"bottomRight", &CCScale9Sprite::getBottomRight, CCPoint(150, 0), 1, 1},
                                 {"topLeft", &CCScale9Sprite::getTopLeft, CCPoint(0, 90), 1, 1},
                                 {"topRight", &CCScale9Sprite::getTopRight, CCPoint(150, 90), 1, 1},
                                 {"left", &CCScale9Sprite::getLeft, CCPoint(0, 30), 1, 2},
                                 {"right", &CCScale9Sprite::getRight, CCPoint(150, 30), 1, 2},
                                 {"bottom", &CCScale9Sprite::getBottom, CCPoint(30, 0), 4, 1},
                                 {"top", &CCScale9Sprite::getTop, CCPoint(30, 90), 4, 1},
                                 {"centre", &CCScale9Sprite::getCentre, CCPoint(30, 30), 4, 2},
                             });
}

TEST_F(Scale9SpriteTest, CapInsetsCutThePiecesFromTheImage) {
    // Insets (10, 20, 30, 40) of a 100x100 image inside a sheet at (50, 60): right and bottom
    // borders of 60 and 40. Texture rectangles are y-down.
    CCScale9Sprite* sprite = spriteOver(plainTexture(200, 200), CCRect(50, 60, 100, 100), CCRect(10, 20, 30, 40));
    // Expected texture rectangle, z-order and tag of one piece: the centre has z 0, the edges 1
    // and the corners 2, and the tags run 0 to 8 in table order.
    struct Case {
        const char* name;
        CCSprite* (CCScale9Sprite::*piece)() const;
        CCRect textureRect;
        int zOrder;
        int tag;
    };
    // Centre: x 50 + 10 = 60, y 60 + 20 = 80, size 30 x 40; the top row spans y 60 to 80 and the
    // bottom row starts at 80 + 40 = 120.
    const Case cases[] = {
        {"centre", &CCScale9Sprite::getCentre, CCRect(60, 80, 30, 40), 0, 0},
        {"top", &CCScale9Sprite::getTop, CCRect(60, 60, 30, 20), 1, 1},
        {"left", &CCScale9Sprite::getLeft, CCRect(50, 80, 10, 40), 1, 2},
        {"right", &CCScale9Sprite::getRight, CCRect(90, 80, 60, 40), 1, 3},
        {"bottom", &CCScale9Sprite::getBottom, CCRect(60, 120, 30, 40), 1, 4},
        {"topRight", &CCScale9Sprite::getTopRight, CCRect(90, 60, 60, 20), 2, 5},
        {"topLeft", &CCScale9Sprite::getTopLeft, CCRect(50, 60, 10, 20), 2, 6},
        {"bottomRight", &CCScale9Sprite::getBottomRight, CCRect(90, 120, 60, 40), 2, 7},
        {"bottomLeft", &CCScale9Sprite::getBottomLeft, CCRect(50, 120, 10, 40), 2, 8},
    };
    for (const Case& c : cases) {
        CCSprite* piece = (sprite->*c.piece)();
        EXPECT_TRUE(piece->getTextureRect().equals(c.textureRect)) << c.name;
        EXPECT_FALSE(piece->isTextureRectRotated()) << c.name;
        EXPECT_EQ(piece->getZOrder(), c.zOrder) << c.name;
        EXPECT_EQ(piece->getTag(), c.tag) << c.name;
        // Pieces are children of the batch node, not of the scale-9 sprite itself.
        EXPECT_EQ(piece->getParent(), sprite->getBatchNode()) << c.name;
    }

    // Middle width 150 - 10 - 60 = 80 over the centre's 30 gives 80 / 30, while middle height 100
    // - 20 - 40 = 40 equals the centre's 40, so scaleY stays 1. The right column sits at 150 - 60
    // = 90 and the top row at 100 - 20 = 80.
    sprite->setPreferredSize(CCSize(150, 100));
    EXPECT_TRUE(sprite->getPreferredSize().equals(CCSize(150, 100)));
    place(sprite);
    // Borders: left 10, right 60, top 20, bottom 40; the centre takes the rest.
    expectPlacements(sprite, {
                                 {"bottomLeft", &CCScale9Sprite::getBottomLeft, CCPoint(0, 0), 1, 1},
                                 {"bottomRight", &CCScale9Sprite::getBottomRight, CCPoint(90, 0), 1, 1},
                                 {"topLeft", &CCScale9Sprite::getTopLeft, CCPoint(0, 80), 1, 1},
                                 {"topRight", &CCScale9Sprite::getTopRight, CCPoint(90, 80), 1, 1},
                                 {"left", &CCScale9Sprite::getLeft, CCPoint(0, 40), 1, 1},
                                 {"right", &CCScale9Sprite::getRight, CCPoint(90, 40), 1, 1},
                                 {"bottom", &CCScale9Sprite::getBottom, CCPoint(10, 0), 80.0f / 30, 1},
                                 {"top", &CCScale9Sprite::getTop, CCPoint(10, 80), 80.0f / 30, 1},
                                 {"centre", &CCScale9Sprite::getCentre, CCPoint(10, 40), 80.0f / 30, 1},
                             });
}

TEST_F(Scale9SpriteTest, AZeroWidthCentreDoesNotStretchAndTheRightColumnFollowsTheLeft) {
    // Left column 45 wide, centre 0 wide, right column 90 - 45 = 45; the three rows are 30 high
    // each.
    CCScale9Sprite* sprite = spriteOver(plainTexture(90, 90), CCRectZero, CCRect(45, 30, 0, 30));
    sprite->setContentSize(CCSize(200, 120));
    // Middle height 120 - 60 = 60 over 30 gives scaleY 2. The zero-wide centre and top get scaleX
    // 0, and the right column is placed at x 45, straight after the left one, not at 200 - 45.
    place(sprite);
    expectPlacements(sprite, {
                                 {"left", &CCScale9Sprite::getLeft, CCPoint(0, 30), 1, 2},
                                 {"right", &CCScale9Sprite::getRight, CCPoint(45, 30), 1, 2},
                                 {"top", &CCScale9Sprite::getTop, CCPoint(45, 90), 0, 1},
                                 {"centre", &CCScale9Sprite::getCentre, CCPoint(45, 30), 0, 2},
                                 {"topRight", &CCScale9Sprite::getTopRight, CCPoint(45, 90), 1, 1},
                             });
}

TEST_F(Scale9SpriteTest, InsetValuesBecomeCapInsets) {
    CCScale9Sprite* sprite = spriteOver(plainTexture(90, 60));
    sprite->setInsetLeft(10);
    // With only the left inset set, the centre spans the rest: width 90 - 10 = 80 and the full
    // height 60.
    EXPECT_TRUE(sprite->getCapInsets().equals(CCRect(10, 0, 80, 60)));
    EXPECT_FLOAT_EQ(sprite->getInsetLeft(), 10);
    sprite->setInsetTop(5);
    sprite->setInsetRight(20);
    sprite->setInsetBottom(15);
    // Width 90 - 10 - 20 = 60 and height 60 - 5 - 15 = 40; the pieces follow, so the left piece is
    // 10 x 40 and the bottom-right one 20 x 15.
    EXPECT_TRUE(sprite->getCapInsets().equals(CCRect(10, 5, 60, 40)));
    EXPECT_TRUE(sprite->getLeft()->getContentSize().equals(CCSize(10, 40)));
    EXPECT_TRUE(sprite->getBottomRight()->getContentSize().equals(CCSize(20, 15)));

    // All four back to 0: equal thirds again.
    for (auto setter : {&CCScale9Sprite::setInsetLeft, &CCScale9Sprite::setInsetTop, &CCScale9Sprite::setInsetRight,
                        &CCScale9Sprite::setInsetBottom}) {
        (sprite->*setter)(0);
    }
    EXPECT_TRUE(sprite->getCapInsets().equals(CCRectZero));
    // Back at zero, the centre is the middle third of 90 x 60.
    EXPECT_TRUE(sprite->getCentre()->getContentSize().equals(CCSize(30, 20)));
}

TEST_F(Scale9SpriteTest, SetCapInsetsKeepsTheContentSizeAndRebuildsAllPieces) {
    CCScale9Sprite* sprite = spriteOver(plainTexture(90, 90));
    sprite->setContentSize(CCSize(200, 50));
    CCSprite* oldCentre = sprite->getCentre();
    // Retained so that it outlives the rebuild and its parent can still be checked; it is released
    // below.
    oldCentre->retain();
    sprite->setCapInsets(CCRect(10, 10, 70, 70));
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(200, 50)));
    EXPECT_NE(sprite->getCentre(), oldCentre);
    EXPECT_EQ(oldCentre->getParent(), nullptr);
    EXPECT_EQ(sprite->getBatchNode()->getChildren()->count(), 9u);
    // The sprite's only child is its batch node, which holds the nine new pieces.
    EXPECT_EQ(sprite->getChildren()->count(), 1u);
    EXPECT_TRUE(sprite->getPreferredSize().equals(CCSize(90, 90)));  // reset by the rebuild
    oldCentre->release();

    // Insets (10, 10, 70, 70) leave borders of 10: top-right at (200 - 10, 50 - 10), and the
    // centre scaled 180 / 70 across and 30 / 70 up.
    place(sprite);
    expectPlacements(sprite, {{"topRight", &CCScale9Sprite::getTopRight, CCPoint(190, 40), 1, 1},
                              {"centre", &CCScale9Sprite::getCentre, CCPoint(10, 10), 180.0f / 70, 30.0f / 70}});
}

TEST_F(Scale9SpriteTest, RotatedFrameCutsRotatedPiecesAndKeepsThemAcrossInsetChanges) {
    // A 30x60 picture stored turned in the texture at (5, 7): it occupies 60 x 30 texels there.
    CCTexture2D* texture = plainTexture(128, 128);
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, CCRect(5, 7, 30, 60), true, CCPointZero,
                                                            CCSize(30, 60));
    CCScale9Sprite* sprite = CCScale9Sprite::create();
    ASSERT_TRUE(sprite->initWithSpriteFrame(frame));
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(30, 60)));

    // Piece (x, y, w, h) of the picture lies at (5 + 60 - y - h, 7 + x) in the texture.
    const auto expectRotated = [&](const char* name, CCSprite* piece, const CCRect& expected) {
        const CCRect& rect = piece->getTextureRect();
        EXPECT_TRUE(near(rect.origin, expected.origin)) << name;
        EXPECT_TRUE(rect.size.equals(expected.size)) << name;
        EXPECT_TRUE(piece->isTextureRectRotated()) << name;
    };
    // Thirds of 30 x 60 are 10 x 20. Top-left (0, 0) lands at x 5 + 60 - 0 - 20 = 45, y 7, and
    // bottom-right (20, 40) at x 5 + 60 - 40 - 20 = 5, y 7 + 20 = 27. Sizes stay in picture
    // orientation.
    expectRotated("topLeft", sprite->getTopLeft(), CCRect(45, 7, 10, 20));         // (0, 0, 10, 20)
    expectRotated("centre", sprite->getCentre(), CCRect(25, 17, 10, 20));          // (10, 20, 10, 20)
    expectRotated("bottomRight", sprite->getBottomRight(), CCRect(5, 27, 10, 20)); // (20, 40, 10, 20)

    sprite->setCapInsets(CCRect(5, 5, 20, 50));
    // Top-left (0, 0, 5, 5) goes to x 5 + 60 - 0 - 5 = 60. Centre (5, 5, 20, 50) goes to x 5 + 60
    // - 5 - 50 = 10, y 7 + 5 = 12.
    expectRotated("topLeft after insets", sprite->getTopLeft(), CCRect(60, 7, 5, 5));
    expectRotated("centre after insets", sprite->getCentre(), CCRect(10, 12, 20, 50));

    // Rotated images read their insets turned: bottom, left, ...
    sprite->setInsetLeft(4);
    // The 4 lands in the y of the cap rectangle, the width 26 is 30 minus 4, and the height is the
    // full 60.
    EXPECT_TRUE(sprite->getCapInsets().equals(CCRect(0, 4, 26, 60)));
}

TEST_F(Scale9SpriteTest, SetSpriteFrameResetsSizeAndInsets) {
    CCTexture2D* texture = plainTexture(64, 64);
    CCScale9Sprite* sprite = spriteOver(texture);
    sprite->setInsetLeft(5);
    sprite->setContentSize(CCSize(300, 300));
    sprite->setSpriteFrame(
        CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, 24, 12), false, CCPointZero, CCSize(24, 12)));
    // A new frame resets the content size to the frame's 24 x 12 and clears every inset, so the
    // centre is the middle third (8, 4, 8, 4).
    EXPECT_TRUE(sprite->getContentSize().equals(CCSize(24, 12)));
    EXPECT_FLOAT_EQ(sprite->getInsetLeft(), 0);
    EXPECT_TRUE(sprite->getCapInsets().equals(CCRectZero));
    EXPECT_TRUE(sprite->getCentre()->getTextureRect().equals(CCRect(8, 4, 8, 4)));
}

TEST_F(Scale9SpriteTest, FrameNamesComeFromTheFrameCache) {
    CCSpriteFrameCache* cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    const char* name = "scale9-test-frame.png";
    cache->addSpriteFrame(
        CCSpriteFrame::createWithTexture(plainTexture(30, 30), CCRect(0, 0, 30, 30), false, CCPointZero,
                                         CCSize(30, 30)),
        name);

    CCScale9Sprite* missing = CCScale9Sprite::create();
    // An unknown frame name fails without building a batch node.
    EXPECT_FALSE(missing->initWithSpriteFrameName("no-such-frame.png"));
    EXPECT_EQ(missing->getBatchNode(), nullptr);

    CCScale9Sprite* found = CCScale9Sprite::create();
    EXPECT_TRUE(found->initWithSpriteFrameName(name, CCRect(3, 3, 24, 24)));
    EXPECT_TRUE(found->getCapInsets().equals(CCRect(3, 3, 24, 24)));
    // The frame cache is shared, so the frame is removed before the test ends.
    cache->removeSpriteFrameByName(name);
}

TEST_F(Scale9SpriteTest, MissingImageFileFailsSoftlyWithOneLogLine) {
    std::vector<std::string> lines;
    LogSink previous = ccSetLogSink(
        [&lines](LogLevel, const char* tag, const char* message) {
            // Lines tagged by the file layer are dropped, so only the nine-slice message is
            // compared.
            if (!testsupport::isFileLayerTag(tag)) lines.push_back(std::string(tag) + ": " + message);
        });
    CCScale9Sprite* sprite = CCScale9Sprite::create();
    EXPECT_FALSE(sprite->initWithFile("no/such/image.png"));
    // The previous sink is put back right after the call, so the sink that captures the local
    // `lines` is not left installed.
    ccSetLogSink(std::move(previous));

    EXPECT_EQ(lines, std::vector<std::string>{"nine-slice: cannot load image 'no/such/image.png'"});
    EXPECT_EQ(sprite->getBatchNode(), nullptr);
    place(sprite);
    EXPECT_EQ(ccGetGLDraws(), 0u);
}

TEST_F(Scale9SpriteTest, ColourAndOpacityReachEveryPieceAndSurviveARebuild) {
    CCScale9Sprite* sprite = spriteOver(plainTexture(30, 30));
    sprite->setColor(CCColor3B{10, 20, 30});
    sprite->setOpacity(100);
    // Every child of the batch node is one of the pieces, and each piece has received the colour
    // and opacity.
    for (CCObject* object : *sprite->getBatchNode()->getChildren()) {
        auto* piece = static_cast<CCSprite*>(object);
        EXPECT_EQ(piece->getColor().g, 20);
        EXPECT_EQ(piece->getOpacity(), 100);
    }
    // The rebuilt pieces take over the stored colour and opacity.
    sprite->setCapInsets(CCRect(5, 5, 20, 20));
    EXPECT_EQ(sprite->getCentre()->getColor().b, 30);
    EXPECT_EQ(sprite->getTopLeft()->getOpacity(), 100);

    // What a cascading parent passes down replaces the sprite's own values.
    sprite->updateDisplayedOpacity(50);
    sprite->updateDisplayedColor(CCColor3B{1, 2, 3});
    EXPECT_EQ(sprite->getOpacity(), 50);
    EXPECT_EQ(sprite->getBottom()->getOpacity(), 50);
    EXPECT_EQ(sprite->getBottom()->getColor().r, 1);
}

TEST_F(Scale9SpriteTest, DrawsCornersUnstretchedAroundAStretchedCentre) {
    // A 12x12 image of 4x4 blocks: red corners, green edges, blue centre.
    const auto colourAt = [](int x, int y) -> std::uint32_t {
        const bool edgeX = x < 4 || x >= 8;
        const bool edgeY = y < 4 || y >= 8;
        if (edgeX && edgeY) return 0xFF0000FF;
        if (edgeX || edgeY) return 0x00FF00FF;
        return 0x0000FFFF;
    };
    CCScale9Sprite* sprite = spriteOver(makeTexture(12, 12, colourAt));
    sprite->setAnchorPoint(CCPointZero);
    // The pixels below put the sprite at 0 to 40 across and 0 to 24 up, so the corners cover 0 to
    // 4 and 36 to 40 across, and 0 to 4 and 20 to 24 up.
    sprite->setContentSize(CCSize(40, 24));
    place(sprite);
    EXPECT_EQ(ccGetGLDraws(), 1u);

    const auto& gl = testsupport::GLTestContext::shared();
    const Pixel red{255, 0, 0, 255};
    const Pixel green{0, 255, 0, 255};
    const Pixel blue{0, 0, 255, 255};
    const Pixel black{0, 0, 0, 255};
    EXPECT_EQ(gl.readPixel(1, 1), red);
    EXPECT_EQ(gl.readPixel(38, 22), red);
    EXPECT_EQ(gl.readPixel(20, 1), green);   // bottom edge, stretched
    EXPECT_EQ(gl.readPixel(1, 12), green);   // left edge
    EXPECT_EQ(gl.readPixel(20, 12), blue);   // centre
    EXPECT_EQ(gl.readPixel(41, 12), black);  // outside
}
