/*
 * Draws sprites into the 64 x 64 surface and reads pixels back to check how they come out on
 * screen. The checks cover upright textures, rotated and trimmed sheet frames under flips, colour
 * and opacity blending for premultiplied and straight textures, the greyscale BWSprite, and batch
 * nodes. Textures are built from 32-bit colour constants through premultipliedTexture and
 * straightTexture. drawAlone draws one node and returns a count that the tests compare with 1.
 * pixelNear allows for small blending differences, and quadrant colours are sampled away from
 * edges so that filtering at the borders does not matter.
 */
#include "engine/core/CCNode.h"
#include "engine/graphics/BWSprite.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteBatchNode.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/engine/graphics/SpriteTestSupport.h"
#include "tests/support/DrawAlone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using namespace spritetest;

// Rendering tests: one point is one pixel of the 64 x 64 surface; pixels are read at
// (x, y) from the bottom-left and compared with a tolerance for blending.

namespace {

// A 4 x 4 texture in four one-colour quadrants: red top-left, green top-right, blue
// bottom-left, white bottom-right.
std::vector<std::uint32_t> quadrants() {
    // Row-major, with rows 0 and 1 forming the top half of the picture, as the drawn result at
    // 197-200 shows.
    std::vector<std::uint32_t> pixels(16);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            pixels[y * 4 + x] = y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kWhite);
        }
    }
    return pixels;
}

// A 16 x 16 sheet, yellow but for one 8 x 4 picture (red bottom-left, blue bottom-right,
// green top-left, white top-right) stored turned by 90 degrees clockwise at texels x 4-7,
// y 2-9: the picture's left edge runs along the stored top row, its bottom edge down the
// stored left column.
std::vector<std::uint32_t> rotatedSheet() {
    // Every texel starts yellow, so any texel sampled from outside the picture would show up as a
    // wrong colour.
    std::vector<std::uint32_t> pixels(256, kYellow);
    for (int y = 2; y < 10; ++y) {
        for (int x = 4; x < 8; ++x) {
            // Stored rows 2-5 hold the picture's left half and stored columns 4-5 its bottom half.
            // Texel (4, 2) is therefore the bottom-left corner, red, and texel (7, 9) is the
            // top-right corner, white.
            const bool pictureLeft = y < 6;
            const bool pictureBottom = x < 6;
            pixels[y * 16 + x] = pictureLeft ? (pictureBottom ? kRed : kGreen) : (pictureBottom ? kBlue : kWhite);
        }
    }
    return pixels;
}

using SpriteRenderTest = SpriteGLTest;
using testsupport::drawAlone;

}  // namespace

TEST_F(SpriteRenderTest, SpriteDrawsItsTextureUprightAroundItsPosition) {
    CCSprite* sprite = CCSprite::createWithTexture(premultipliedTexture(4, 4, quadrants()));
    sprite->setPosition(CCPoint(32, 32));
    sprite->setScale(4);  // covers x and y 24 to 40
    // With scale 4 each texel covers 4 x 4 pixels, so each colour quadrant spans 8 x 8 pixels of
    // the 16 x 16 quad.
    EXPECT_EQ(drawAlone(sprite), 1u);

    // Red covers x 24-31 and y 32-39, so (27, 36) is well inside it; the other samples sit at the
    // same distance inside the other quadrants.
    EXPECT_TRUE(pixelNear(readPixel(27, 36), pixelOf(kRed)));
    EXPECT_TRUE(pixelNear(readPixel(36, 36), pixelOf(kGreen)));
    EXPECT_TRUE(pixelNear(readPixel(27, 27), pixelOf(kBlue)));
    EXPECT_TRUE(pixelNear(readPixel(36, 27), pixelOf(kWhite)));
    // (22, 32) lies just left of the quad and (32, 41) just above it, so both must stay black.
    EXPECT_TRUE(pixelNear(readPixel(22, 32), kBlackPixel));
    EXPECT_TRUE(pixelNear(readPixel(32, 41), kBlackPixel));
}

TEST_F(SpriteRenderTest, RotatedTrimmedFrameDrawsUprightAndMirrors) {
    // The frame rect 8 x 4 is the picture's upright size, while the texels hold it turned,
    // spanning 4 wide and 8 high.
    CCTexture2D* sheet = premultipliedTexture(16, 16, rotatedSheet());
    // Trimmed from a 12 x 8 picture, its centre (1, -1) from the untrimmed centre.
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(sheet, CCRect(4, 2, 8, 4), true, CCPoint(1, -1),
                                                            CCSize(12, 8));
    struct Case {
        const char* name;
        bool flipX;
        bool flipY;
        int left;    // first column of the quad; the untrimmed picture starts at x 26
        int bottom;  // first row; the untrimmed picture starts at y 28
        std::uint32_t bottomLeft, bottomRight, topLeft, topRight;
    };
    // The expected corners follow from the anchor at the centre: the untrimmed 12 x 8 starts at
    // (32 - 6, 32 - 4) = (26, 28). The picture then starts at 26 + (12 - 8) / 2 + 1 = 29 and 28 +
    // (8 - 4) / 2 - 1 = 29. A flip mirrors the offset, which gives x 27 or y 31, and swaps the
    // corner colours.
    const Case cases[] = {
        {"as stored", false, false, 29, 29, kRed, kBlue, kGreen, kWhite},
        {"flip x", true, false, 27, 29, kBlue, kRed, kWhite, kGreen},
        {"flip y", false, true, 29, 31, kGreen, kWhite, kRed, kBlue},
        {"flip both", true, true, 27, 31, kWhite, kGreen, kBlue, kRed},
    };
    for (const Case& c : cases) {
        // A fresh sprite is made for each case from the same frame, so flags from an earlier case
        // cannot carry over.
        CCSprite* sprite = CCSprite::createWithSpriteFrame(frame);
        sprite->setPosition(CCPoint(32, 32));
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        EXPECT_EQ(drawAlone(sprite), 1u) << c.name;

        // The 8 x 4 picture: quadrants of 4 x 2 pixels.
        EXPECT_TRUE(pixelNear(readPixel(c.left + 1, c.bottom), pixelOf(c.bottomLeft))) << c.name;
        EXPECT_TRUE(pixelNear(readPixel(c.left + 6, c.bottom), pixelOf(c.bottomRight))) << c.name;
        EXPECT_TRUE(pixelNear(readPixel(c.left + 1, c.bottom + 3), pixelOf(c.topLeft))) << c.name;
        EXPECT_TRUE(pixelNear(readPixel(c.left + 6, c.bottom + 3), pixelOf(c.topRight))) << c.name;
        // The three samples sit one pixel outside the left, right and top edges, so a quad that is
        // the wrong size or in the wrong place shows up.
        EXPECT_TRUE(pixelNear(readPixel(c.left - 1, c.bottom + 1), kBlackPixel)) << c.name << ": left of the quad";
        EXPECT_TRUE(pixelNear(readPixel(c.left + 8, c.bottom + 1), kBlackPixel)) << c.name << ": right of the quad";
        EXPECT_TRUE(pixelNear(readPixel(c.left + 3, c.bottom + 4), kBlackPixel)) << c.name << ": above the quad";
    }
}

TEST_F(SpriteRenderTest, ColourAndOpacityBlendAlikeForBothTextureKinds) {
    struct Case {
        const char* name;
        CCTexture2D* texture;
        CCColor3B colour;
        std::uint8_t opacity;
        Pixel expected;  // over blue
    };
    // Each result works out as standard blending over blue. Red at opacity 128 gives red 255 x
    // 128/255 ≈ 128 and blue 255 x 127/255 = 127. White texels with alpha 0x80 give 128 in red and
    // green and 128 + 127 = 255 in blue. Both texture kinds must give the same pixel, because each
    // kind gets its own blend function.
    const Case cases[] = {
        {"premultiplied, half faded red", premultipliedTexture(2, 2, kWhite), {255, 0, 0}, 128, {128, 0, 127, 0}},
        {"straight, half faded red", straightTexture(2, 2, kWhite), {255, 0, 0}, 128, {128, 0, 127, 0}},
        {"premultiplied, half transparent texels", premultipliedTexture(2, 2, 0xFFFFFF80), {255, 255, 255}, 255,
         {128, 128, 255, 0}},
        {"straight, half transparent texels", straightTexture(2, 2, 0xFFFFFF80), {255, 255, 255}, 255,
         {128, 128, 255, 0}},
        {"straight, tinted green", straightTexture(2, 2, kWhite), {0, 255, 0}, 255, {0, 255, 0, 0}},
    };
    for (const Case& c : cases) {
        CCSprite* sprite = CCSprite::createWithTexture(c.texture);
        sprite->setPosition(CCPoint(32, 32));
        // Scale 8 turns the 2 x 2 texture into a 16 x 16 quad covering 24-40, so (32, 32) is
        // inside it and (2, 2) is background.
        sprite->setScale(8);
        sprite->setColor(c.colour);
        sprite->setOpacity(c.opacity);
        // Each case draws over a fresh opaque blue, so the expected values never depend on an
        // earlier case.
        clear(0x0000FFFF);
        sprite->visit();
        EXPECT_TRUE(pixelNear(readPixel(32, 32), c.expected, 2, 3)) << c.name;
        EXPECT_TRUE(pixelNear(readPixel(2, 2), pixelOf(0x0000FFFF), 0, 3)) << c.name << ": background";
    }
}

TEST_F(SpriteRenderTest, SpriteWithoutTextureDrawsNothingVisible) {
    CCSprite* sprite = CCSprite::create();
    sprite->setPosition(CCPoint(32, 32));
    EXPECT_EQ(drawAlone(sprite), 1u);
    // A sprite without a texture has a zero content size and zero-area quad, so the centre must
    // stay exactly black, with tolerance 0.
    EXPECT_TRUE(pixelNear(readPixel(32, 32), kBlackPixel, 0));
}

TEST_F(SpriteRenderTest, GreySpriteDrawsLumaWhileFlaggedAndIgnoresItsColour) {
    CCTexture2D* texture = premultipliedTexture(2, 2, kRed);
    CCSpriteFrame* frame = CCSpriteFrame::createWithTexture(texture, CCRect(0, 0, 2, 2), false, CCPointZero,
                                                            CCSize(2, 2));
    Zandu::BWSprite* sprite = Zandu::BWSprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    // The flag starts off, yet the sprite already uses a program of its own rather than the shared
    // position-texture-colour program.
    EXPECT_FALSE(sprite->isGray);
    EXPECT_NE(sprite->getShaderProgram(),
              CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionTextureColor));
    sprite->setPosition(CCPoint(32, 32));
    sprite->setScale(8);
    // The green tint is set so that the expected pixels can show it has no effect in either mode:
    // the sprite stays red when not grey.
    sprite->setColor(CCColor3B{0, 255, 0});

    struct Case {
        bool grey;
        Pixel expected;
    };
    // 76 is the luma weight of red, 0.299 x 255. The cases go on, off, on, so the flag is shown to
    // switch in both directions between draws.
    const Case cases[] = {
        {true, {76, 76, 76, 255}},  // 0.299 x 255
        {false, {255, 0, 0, 255}},
        {true, {76, 76, 76, 255}},
    };
    for (const Case& c : cases) {
        sprite->isGray = c.grey;
        EXPECT_EQ(drawAlone(sprite), 1u);
        EXPECT_TRUE(pixelNear(readPixel(32, 32), c.expected)) << "grey " << c.grey;
    }
    // A null frame gives a null sprite rather than one without a texture.
    EXPECT_EQ(Zandu::BWSprite::createWithSpriteFrame(nullptr), nullptr);

    // A plain sprite drawn after it still uses the shared program.
    CCSprite* plain = CCSprite::createWithTexture(texture);
    plain->setPosition(CCPoint(32, 32));
    plain->setScale(8);
    drawAlone(plain);
    EXPECT_TRUE(pixelNear(readPixel(32, 32), pixelOf(kRed)));
}

TEST_F(SpriteRenderTest, BatchNodeDrawsAllItsSpritesInOneCall) {
    CCTexture2D* texture = premultipliedTexture(4, 4, kWhite);
    // Each of the 8 iterations adds one sprite to the batch and one to a plain node at the same
    // place, so the two ways of drawing can be compared.
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, 0);
    CCNode* plain = CCNode::create();
    const std::uint32_t palette[] = {kRed, kGreen, kBlue, kYellow};
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t colour = palette[i % 4];
        // The tint takes the top three bytes of each 32-bit RGBA constant as red, green and blue;
        // the low byte, alpha, is dropped.
        const CCColor3B tint{static_cast<std::uint8_t>(colour >> 24), static_cast<std::uint8_t>(colour >> 16),
                             static_cast<std::uint8_t>(colour >> 8)};
        // Two sprites are made per iteration because a sprite can have only one parent.
        for (CCNode* parent : {static_cast<CCNode*>(batch), plain}) {
            CCSprite* sprite = CCSprite::createWithTexture(texture);
            // Centres lie 7 apart. A 4-pixel sprite centred at 6 covers 4-8, so x 9 (centre + 3)
            // is a gap before the next sprite, which starts at 11.
            sprite->setPosition(CCPoint(6.0f + 7.0f * i, 10));
            sprite->setColor(tint);
            parent->addChild(sprite);
        }
    }
    EXPECT_EQ(drawAlone(plain), 1u) << "plain sprites of one texture share a draw call too";
    EXPECT_EQ(drawAlone(batch), 1u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(pixelNear(readPixel(6 + 7 * i, 10), pixelOf(palette[i % 4]))) << "sprite " << i;
        EXPECT_TRUE(pixelNear(readPixel(6 + 7 * i + 3, 10), kBlackPixel)) << "gap after sprite " << i;
    }
}

TEST_F(SpriteRenderTest, BatchedSpritesCoverEachOtherByZOrder) {
    CCTexture2D* texture = straightTexture(4, 4, kWhite);
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, 0);
    CCSprite* red = CCSprite::createWithTexture(texture);
    red->setColor(CCColor3B{255, 0, 0});
    CCSprite* blue = CCSprite::createWithTexture(texture);
    blue->setColor(CCColor3B{0, 0, 255});
    // The green child is 4 x 4 placed at its parent's origin, the parent's bottom-left (18, 18),
    // so it covers 16-20. That puts (17, 17) on green alone, while (20, 20) is covered by its
    // parents.
    CCSprite* greenChild = CCSprite::createWithTexture(texture);  // drawn under its parent
    greenChild->setColor(CCColor3B{0, 255, 0});
    for (CCSprite* sprite : {red, blue}) sprite->setPosition(CCPoint(20, 20));
    // Red at z 1 sorts above blue at z 0, so red shows at (20, 20) first.
    batch->addChild(red, 1);
    batch->addChild(blue, 0);
    blue->addChild(greenChild, -1);
    greenChild->setPosition(CCPoint(0, 0));  // sticks out below-left of its parent

    drawAlone(batch);
    EXPECT_TRUE(pixelNear(readPixel(20, 20), pixelOf(kRed)));
    EXPECT_TRUE(pixelNear(readPixel(17, 17), pixelOf(kGreen)));

    // Moving red to -1 puts it below blue, so blue now shows on top.
    batch->reorderChild(red, -1);
    drawAlone(batch);
    EXPECT_TRUE(pixelNear(readPixel(20, 20), pixelOf(kBlue)));

    // Raising the child to z 1 and moving it to (2, 2) centres it at (20, 20) above its parent, so
    // green must show there.
    blue->reorderChild(greenChild, 1);
    greenChild->setPosition(CCPoint(2, 2));  // now on top of its parent's centre
    drawAlone(batch);
    EXPECT_TRUE(pixelNear(readPixel(20, 20), pixelOf(kGreen)));
}
