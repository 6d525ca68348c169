/*
 * Tests CCLabelTTF through the sprite GL fixture: default construction, when a label renders a new
 * texture, how its settings reach the font definition at a content scale, and the pixels a drawn
 * label leaves. Most tests build a label with create or initWithString, change one setting, and
 * then compare texture pointers or content sizes. The drawing tests put the label's centre at
 * (32,32), draw it with drawAlone, and sample pixels with readPixel, comparing them through
 * pixelNear with a tolerance. LabelProbe only makes buildFontDefinition public so the test can
 * inspect that request. ContentScale sets the content scale for the scope it lives in.
 */
#include "engine/core/CCDirector.h"
#include "engine/graphics/CCLabelTTF.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "tests/engine/graphics/SpriteTestSupport.h"
#include "tests/support/DrawAlone.h"
#include "tests/support/ScopedContentScale.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine2d;
using namespace spritetest;

namespace {

// Used where a test needs ink across the whole glyph box, so a sample inside the label finds fill
// and a sample just outside finds background.
constexpr const char* kBlock = "\xE2\x96\x88";  // U+2588, a glyph filling its whole cell

using ContentScale = testsupport::ScopedContentScale;

// Exposes the rendering request.
class LabelProbe : public CCLabelTTF {
public:
    using CCLabelTTF::buildFontDefinition;
};

using LabelTTFTest = SpriteGLTest;
using testsupport::drawAlone;

}  // namespace

// A label made with no arguments has its settings but no text, so there is nothing to render until
// setString is called.
TEST_F(LabelTTFTest, CreateWithoutArgumentsWaitsForATextWithDefaultSettings) {
    CCLabelTTF* label = CCLabelTTF::create();
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->getFontName(), "Helvetica");
    EXPECT_FLOAT_EQ(label->getFontSize(), 12.0f);
    EXPECT_EQ(label->getHorizontalAlignment(), kCCTextAlignmentLeft);
    EXPECT_EQ(label->getVerticalAlignment(), kCCVerticalTextAlignmentTop);
    EXPECT_TRUE(label->getDimensions().equals(CCSizeZero));
    EXPECT_STREQ(label->getString(), "");
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_TRUE(label->getContentSize().equals(CCSizeZero));
    // The default program is the position-texture-colour shader taken from the shared cache, the
    // same object the cache returns for that key.
    EXPECT_EQ(label->getShaderProgram(),
              CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionTextureColor));

    // Setting text is what first renders a texture; up to here the texture is null and the content
    // size zero.
    label->setString("Hi");
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_GT(label->getContentSize().width, 0.0f);
    EXPECT_GT(label->getContentSize().height, 0.0f);
}

// Re-rendering is detected by pointer identity: an unchanged string must keep the very same
// texture object.
TEST_F(LabelTTFTest, OnlyADifferentTextRendersANewTextureWhoseSizeTheLabelTakes) {
    CCLabelTTF* label = CCLabelTTF::create("ab", "", 20);
    CCTexture2D* first = label->getTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->retainCount(), 1u);  // the sprite's only: labels' textures are not cached
    const CCSize shortSize = label->getContentSize();
    EXPECT_TRUE(shortSize.equals(first->getContentSize()));
    // The texture rect starts at the origin and covers the whole texture in points, so the sprite
    // shows all of the bitmap.
    EXPECT_TRUE(label->getTextureRect().equals(CCRect(0, 0, shortSize.width, shortSize.height)));

    label->setString("ab");
    EXPECT_EQ(label->getTexture(), first);

    // Same line count but more characters, so only the width may grow while the height stays that
    // of one line.
    label->setString("ab ab ab");
    EXPECT_NE(label->getTexture(), nullptr);
    EXPECT_TRUE(label->getContentSize().equals(label->getTexture()->getContentSize()));
    EXPECT_GT(label->getContentSize().width, shortSize.width);
    EXPECT_FLOAT_EQ(label->getContentSize().height, shortSize.height);
}

// The reference receives every setting in one call; the label receives them one at a time while
// its text is empty, and both must end up the same size.
TEST_F(LabelTTFTest, SettingsChangedWhileTheTextIsEmptyApplyToTheNextText) {
    CCLabelTTF* reference =
        CCLabelTTF::create("Wide\nx", "", 18, CCSize(50, 60), kCCTextAlignmentRight, kCCVerticalTextAlignmentBottom);

    CCLabelTTF* label = CCLabelTTF::create();
    label->setFontSize(18);
    label->setFontName("");
    label->setDimensions(CCSize(50, 60));
    label->setHorizontalAlignment(kCCTextAlignmentRight);
    label->setVerticalAlignment(kCCVerticalTextAlignmentBottom);
    // The false argument asks for no update now; with empty text there would be nothing to render
    // anyway.
    label->setFontFillColor(CCColor3B{0, 255, 0}, false);
    // Changing settings on an empty label still leaves it without a texture or a size.
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_TRUE(label->getContentSize().equals(CCSizeZero));

    label->setString("Wide\nx");
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_TRUE(label->getContentSize().equals(reference->getContentSize()));
    EXPECT_TRUE(label->getContentSize().equals(CCSize(50, 60)));  // the box, larger than the text
}

// All cases run in order on one label, so each "same" case restates the value left by the case
// before it. For example, "same alignment" uses centre because the three-argument create centres,
// and "new alignment" then moves the label to left.
TEST_F(LabelTTFTest, EachChangedSettingRendersAgainAndAnUnchangedOneDoesNot) {
    CCLabelTTF* label = CCLabelTTF::create("Text", "", 16);
    struct Case {
        const char* what;
        void (*change)(CCLabelTTF*);
        bool renders;
    };
    const Case cases[] = {
        {"same size", [](CCLabelTTF* l) { l->setFontSize(16); }, false},
        {"new size", [](CCLabelTTF* l) { l->setFontSize(17); }, true},
        {"same font", [](CCLabelTTF* l) { l->setFontName(""); }, false},
        {"new font", [](CCLabelTTF* l) { l->setFontName("DejaVu Sans"); }, true},
        {"same box", [](CCLabelTTF* l) { l->setDimensions(CCSizeZero); }, false},
        {"new box", [](CCLabelTTF* l) { l->setDimensions(CCSize(40, 40)); }, true},
        {"same alignment", [](CCLabelTTF* l) { l->setHorizontalAlignment(kCCTextAlignmentCenter); }, false},
        {"new alignment", [](CCLabelTTF* l) { l->setHorizontalAlignment(kCCTextAlignmentLeft); }, true},
        {"same vertical alignment", [](CCLabelTTF* l) { l->setVerticalAlignment(kCCVerticalTextAlignmentTop); },
         false},
        {"new vertical alignment", [](CCLabelTTF* l) { l->setVerticalAlignment(kCCVerticalTextAlignmentCenter); },
         true},
        {"same fill", [](CCLabelTTF* l) { l->setFontFillColor(ccWHITE); }, false},
        {"new fill without update", [](CCLabelTTF* l) { l->setFontFillColor(CCColor3B{1, 2, 3}, false); }, false},
        {"new fill", [](CCLabelTTF* l) { l->setFontFillColor(CCColor3B{4, 5, 6}); }, true},
    };
    // Each case begins from whatever texture the previous case left behind.
    for (const Case& c : cases) {
        CCTexture2D* before = label->getTexture();
        before->retain();  // so that a new texture cannot reuse its address
        c.change(label);
        // A change counts as a render only if the texture pointer differs from the one held before
        // the change.
        EXPECT_EQ(label->getTexture() != before, c.renders) << c.what;
        // Balances the retain above, so the old texture is freed only after the comparison.
        before->release();
    }
}

// Covers conversion from points to pixels: sizes are multiplied by the content scale and the font
// size ends up as a truncated integer.
TEST_F(LabelTTFTest, FontDefinitionCarriesTheSettingsInPixelsOfTheContentScale) {
    auto* label = new LabelProbe();
    // LabelProbe has no create factory, so the autorelease pool takes ownership of the object made
    // with new.
    label->autorelease();
    ASSERT_TRUE(label->initWithString("", "Fonts/Marker Felt.ttf", 15.5f, CCSize(30, 12.5f), kCCTextAlignmentRight,
                                      kCCVerticalTextAlignmentCenter));
    label->setFontFillColor(CCColor3B{10, 20, 30});

    // Without scaling, 15.5 reaches the definition as 15 while the box width stays 30.
    const CCFontDefinition unscaled = label->buildFontDefinition(false);
    EXPECT_EQ(unscaled.m_fontSize, 15);
    EXPECT_FLOAT_EQ(unscaled.m_dimensions.width, 30.0f);

    // The content scale is 2 from here to the end of the test.
    ContentScale scale(2.0f);
    const CCFontDefinition definition = label->buildFontDefinition(true);
    EXPECT_EQ(definition.m_fontName, "Fonts/Marker Felt.ttf");
    // 15.5 times 2 is exactly 31.
    EXPECT_EQ(definition.m_fontSize, 31);
    EXPECT_EQ(definition.m_alignment, kCCTextAlignmentRight);
    EXPECT_EQ(definition.m_vertAlignment, kCCVerticalTextAlignmentCenter);
    // The 30 by 12.5 box doubled gives 60 by 25.
    EXPECT_TRUE(definition.m_dimensions.equals(CCSize(60, 25)));
    EXPECT_EQ(definition.m_fontFillColor.r, 10);
    EXPECT_EQ(definition.m_fontFillColor.g, 20);
    EXPECT_EQ(definition.m_fontFillColor.b, 30);
    EXPECT_FALSE(definition.m_shadow.m_shadowEnabled);
    EXPECT_FALSE(definition.m_stroke.m_strokeEnabled);

    label->setFontSize(7.3f);
    EXPECT_EQ(label->buildFontDefinition(true).m_fontSize, 14);  // 14.6 truncated
}

// Content size is measured in points, so rendering at twice the pixel density must leave it about
// the same.
TEST_F(LabelTTFTest, ContentSizeIsTheBitmapInPointsOfTheContentScale) {
    CCSize atScale1;
    {
        CCLabelTTF* label = CCLabelTTF::create("Mm", "", 20);
        atScale1 = label->getContentSize();
    }
    ContentScale scale(2.0f);
    CCLabelTTF* label = CCLabelTTF::create("Mm", "", 20);
    // Twice the pixels at twice the font size, so about the same points.
    EXPECT_EQ(label->getTexture()->getContentSizeInPixels().height, 2 * label->getContentSize().height);
    // Glyph metrics at twice the font size need not double exactly, so a tolerance of 2 points is
    // allowed.
    EXPECT_NEAR(label->getContentSize().width, atScale1.width, 2.0f);
    EXPECT_NEAR(label->getContentSize().height, atScale1.height, 2.0f);
}

// The create and initWithString overloads that take three arguments pick different horizontal
// alignments.
TEST_F(LabelTTFTest, ThreeArgumentCreateCentresWhileThreeArgumentInitAlignsLeft) {
    CCLabelTTF* created = CCLabelTTF::create(kBlock, "", 10);
    EXPECT_EQ(created->getHorizontalAlignment(), kCCTextAlignmentCenter);
    EXPECT_EQ(created->getVerticalAlignment(), kCCVerticalTextAlignmentTop);

    auto* initialised = new CCLabelTTF();
    initialised->autorelease();
    ASSERT_TRUE(initialised->initWithString(kBlock, "", 10));
    EXPECT_EQ(initialised->getHorizontalAlignment(), kCCTextAlignmentLeft);
    EXPECT_EQ(initialised->getVerticalAlignment(), kCCVerticalTextAlignmentTop);
    EXPECT_TRUE(initialised->getDimensions().equals(CCSizeZero));
}

// The size bounds give room for the inner sample at (30,28), which lies 2 pixels left of and 4
// pixels below the centre.
TEST_F(LabelTTFTest, ABlockGlyphDrawsInkOnlyInsideTheLabel) {
    CCLabelTTF* label = CCLabelTTF::create(kBlock, "", 32);
    const CCSize size = label->getContentSize();
    ASSERT_GT(size.width, 12.0f);
    ASSERT_GT(size.height, 24.0f);
    // The edge samples below assume that this position puts the label's centre at (32,32).
    label->setPosition(CCPoint(32, 32));
    EXPECT_EQ(drawAlone(label), 1u);

    const Pixel white = {255, 255, 255, 255};
    EXPECT_TRUE(pixelNear(readPixel(32, 32), white, 2, 3));
    EXPECT_TRUE(pixelNear(readPixel(30, 28), white, 2, 3));
    // For a label 20 points wide, left is 22, and the sample at x 20 lies two pixels outside the
    // box.
    const int left = static_cast<int>(32 - size.width / 2);
    const int bottom = static_cast<int>(32 - size.height / 2);
    EXPECT_TRUE(pixelNear(readPixel(left - 2, 32), kBlackPixel, 2, 3));
    EXPECT_TRUE(pixelNear(readPixel(static_cast<int>(32 + size.width / 2) + 2, 32), kBlackPixel, 2, 3));
    EXPECT_TRUE(pixelNear(readPixel(32, bottom - 2), kBlackPixel, 2, 3));
    EXPECT_TRUE(pixelNear(readPixel(32, static_cast<int>(32 + size.height / 2) + 2), kBlackPixel, 2, 3));
}

// The fill colour is baked into the texture, and the sprite colour is then multiplied over it when
// drawn.
TEST_F(LabelTTFTest, FillColourIsRenderedAndTheSpriteColourTintsItOnTop) {
    CCLabelTTF* label = CCLabelTTF::create(kBlock, "", 32);
    label->setPosition(CCPoint(32, 32));
    label->setFontFillColor(CCColor3B{0, 255, 255});
    drawAlone(label);
    EXPECT_TRUE(pixelNear(readPixel(32, 32), {0, 255, 255, 255}, 2, 3));

    label->setColor(CCColor3B{255, 255, 0});
    drawAlone(label);
    // Cyan (0,255,255) tinted by yellow (255,255,0) gives (0,0,255)/255 per channel, that is
    // (0,255,0).
    EXPECT_TRUE(pixelNear(readPixel(32, 32), {0, 255, 0, 255}, 2, 3));
}

// The stroke's edges are antialiased, so samples inside it allow a tolerance of 8 instead of 2.
TEST_F(LabelTTFTest, AnIStrokeHasInkInItsMiddleColumnAndNoneAtTheSides) {
    CCLabelTTF* label = CCLabelTTF::create("I", "", 40);
    label->setPosition(CCPoint(32, 32));
    drawAlone(label);
    const Pixel white = {255, 255, 255, 255};
    EXPECT_TRUE(pixelNear(readPixel(32, 32), white, 8, 3));
    EXPECT_TRUE(pixelNear(readPixel(32, 26), white, 8, 3));
    const int halfWidth = static_cast<int>(label->getContentSize().width / 2);
    EXPECT_TRUE(pixelNear(readPixel(32 - halfWidth + 1, 32), kBlackPixel, 2, 3));
    EXPECT_TRUE(pixelNear(readPixel(32 + halfWidth - 1, 32), kBlackPixel, 2, 3));
}
