/*
 * Tests the bitmap-font label. The fixture writes three font descriptions, their pages, and a font
 * whose page file is absent into the resource archive. Tests read back the positions of visible
 * glyph sprites, keyed by tag (the character's index in the text), along with the content size,
 * the text after wrapping, and the colours. The render fixture also draws through the shared GL
 * context and samples pixels. TearDown purges the parsed-configuration cache, so fonts rewritten
 * under the same name in a later test are parsed again.
 */
#include "engine/base/CCArray.h"
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCNodeRGBA.h"
#include "engine/graphics/CCBMFontConfiguration.h"
#include "engine/graphics/CCLabelBMFont.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureAtlas.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/engine/graphics/SheetTestFiles.h"
#include "tests/support/ScopedContentScale.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

// Index: fixture fonts; glyph layout; wrapping and alignment; texts laid out again; colour and
// fonts; drawing.

using namespace engine2d;
using namespace sheettest;

namespace {

using Pixel = std::array<std::uint8_t, 4>;

// A 32 x 16 page: A red at x 0-7, B green at 8-15, C blue 6 x 6 at 16-21, a clear space at
// 24-27, all from the top row. Line height 10; A before B kerns by -2.
const char* const kLayoutFont =
    "info face=\"Lay\" size=10 bold=0 italic=0 padding=0,0,0,0 spacing=0,0\n"
    "common lineHeight=10 base=8 scaleW=32 scaleH=16 pages=1 packed=0\n"
    "page id=0 file=\"lay.png\"\n"
    "chars count=4\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=15\n"
    "char id=66 x=8 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8 page=0 chnl=15\n"
    "char id=67 x=16 y=0 width=6 height=6 xoffset=1 yoffset=2 xadvance=8 page=0 chnl=15\n"
    "char id=32 x=24 y=0 width=4 height=10 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=66 amount=-2\n";

// Glyphs 20 pixels wide that advance by 18, line height 32.
const char* const kWideFont =
    "common lineHeight=32 base=26 scaleW=32 scaleH=32 pages=1\n"
    "page id=0 file=\"wide.png\"\n"
    "char id=87 x=0 y=0 width=20 height=32 xoffset=0 yoffset=0 xadvance=18\n";

// The same A as the layout font, on another page: white.
const char* const kOtherFont =
    "common lineHeight=10 base=8 scaleW=8 scaleH=10 pages=1\n"
    "page id=0 file=\"other.png\"\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8\n";

// Each colour packs RGBA into one word with red in the top byte.
constexpr std::uint32_t kRedRGBA = 0xFF0000FF;
constexpr std::uint32_t kGreenRGBA = 0x00FF00FF;
constexpr std::uint32_t kBlueRGBA = 0x0000FFFF;
constexpr std::uint32_t kClearRGBA = 0x00000000;

// Paints the page the layout font describes: A red 8 x 10 at x 0, B green 8 x 10 at x 8, C blue 6
// x 6 at x 16; every other pixel, including the space's cell and rows 10 to 15, stays transparent.
Bytes layoutPage() {
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            std::uint32_t colour = kClearRGBA;
            if (y < 10 && x < 8) colour = kRedRGBA;
            if (y < 10 && x >= 8 && x < 16) colour = kGreenRGBA;
            if (y < 6 && x >= 16 && x < 22) colour = kBlueRGBA;
            // Bytes go out from the highest shift down, so each pixel is written R, G, B, A.
            for (int shift : {24, 16, 8, 0}) pixels.push_back(static_cast<unsigned char>(colour >> shift));
        }
    }
    return testsupport::encodeRgbaPng(32, 16, pixels);
}

struct Placed {
    float x;
    float y;
    // Equality is exact; the expected positions are whole numbers or halves, which floats hold
    // exactly.
    bool operator==(const Placed& other) const { return x == other.x && y == other.y; }
};

std::ostream& operator<<(std::ostream& out, const Placed& placed) {
    return out << "(" << placed.x << ", " << placed.y << ")";
}

using Layout = std::map<int, Placed>;  // tag -> position of each visible glyph sprite

// Hidden sprites are skipped, so sprites left over from a longer text, line feeds and spaces
// turned into line feeds do not appear.
Layout layoutOf(CCLabelBMFont* label) {
    Layout layout;
    if (CCArray* children = label->getChildren()) {
        for (CCObject* object : *children) {
            auto* sprite = static_cast<CCSprite*>(object);
            if (sprite->isVisible()) layout[sprite->getTag()] = {sprite->getPositionX(), sprite->getPositionY()};
        }
    }
    return layout;
}

// A node without a children array counts as having none.
unsigned int childCount(CCNode* node) { return node->getChildren() ? node->getChildren()->count() : 0; }

// The displayed text, one byte per unit (the tests use ASCII).
std::string shownText(CCLabelBMFont* label) {
    std::string text;
    for (unsigned short unit : label->getDisplayedText()) text.push_back(static_cast<char>(unit));
    return text;
}

// A resource archive holding the fonts, a real GL context, and a projection in which one point
// is one pixel of the 64 x 64 surface.
class LabelBMFontTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        writeArchive({{"lay.fnt", testsupport::toBytes(kLayoutFont)},
                      {"lay.png", layoutPage()},
                      {"wide.fnt", testsupport::toBytes(kWideFont)},
                      {"wide.png", solidPng(32, 32)},
                      {"other.fnt", testsupport::toBytes(kOtherFont)},
                      {"other.png", solidPng(8, 10, 0xFFFFFFFF)},
                      {"nopage.fnt", testsupport::toBytes("common lineHeight=10\npage id=0 file=\"gone.png\"\n")}});
    }

    void TearDown() override {
        purgeBMFontConfigurationCache();
        ResourceTest::TearDown();
    }

    // By default the label does not wrap and is left aligned.
    static CCLabelBMFont* make(const char* text, float width = kCCLabelAutomaticWidth,
                               CCTextAlignment alignment = kCCTextAlignmentLeft) {
        CCLabelBMFont* label = CCLabelBMFont::create(text, "lay.fnt", width, alignment);
        EXPECT_NE(label, nullptr);
        return label;
    }
};

class LabelBMFontRenderTest : public LabelBMFontTest {
protected:
    void SetUp() override {
        LabelBMFontTest::SetUp();
        const auto& context = testsupport::GLTestContext::shared();
        context.resetToPixelProjection(1024);
        // With depth testing off, later quads are not rejected by depth.
        glDisable(GL_DEPTH_TEST);
    }

    // Draws the node alone on black and returns the draw calls it made.
    static unsigned int drawAlone(CCNode* node) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        ccResetGLDraws();
        node->visit();
        // Flushing makes any quads still queued in the shared batcher reach GL before the count is
        // read.
        CCQuadBatcher::shared().flush();  // the end of the frame
        return ccGetGLDraws();
    }

    // Only red, green and blue are compared, each within tolerance; alpha is ignored. The failure
    // message names the pixel and its actual colour.
    static ::testing::AssertionResult pixelIs(int x, int y, const Pixel& expected, int tolerance = 2) {
        const Pixel actual = testsupport::GLTestContext::shared().readPixel(x, y);
        for (int i = 0; i < 3; ++i) {
            if (std::abs(actual[i] - expected[i]) > tolerance) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is (" << int(actual[0]) << ", " << int(actual[1])
                       << ", " << int(actual[2]) << ")";
            }
        }
        return ::testing::AssertionSuccess();
    }
};

}  // namespace

TEST_F(LabelBMFontTest, GlyphCentresFollowOffsetsAdvancesAndKerning) {
    CCLabelBMFont* label = make("AB");
    // A's 8 x 10 cell is centred at (4, 5); B starts at A's advance 8 minus 2, at 6, so its centre
    // is 10 and the line is 6 + 8 = 14 wide.
    EXPECT_EQ(layoutOf(label), (Layout{{0, {4, 5}}, {1, {10, 5}}}));  // B kerned 2 to the left
    EXPECT_TRUE(label->getContentSize().equals(CCSize(14, 10)));
    // Kerning is looked up in order, so only A followed by B has an amount.
    EXPECT_EQ(label->getKerningAmount('A', 'B'), -2);
    EXPECT_EQ(label->getKerningAmount('B', 'A'), 0);

    auto* a = static_cast<CCSprite*>(label->getChildByTag(0));
    EXPECT_TRUE(a->getTextureRect().equals(CCRect(0, 0, 8, 10)));
    // Each glyph's z order is its index in the text.
    EXPECT_EQ(a->getZOrder(), 0);
    EXPECT_EQ(label->getChildByTag(1)->getZOrder(), 1);
    EXPECT_TRUE(label->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
}

TEST_F(LabelBMFontTest, LayoutInPixelsIsShownInPointsOfTheContentScaleWithTheImageOffset) {
    testsupport::ScopedContentScale scale(2.0f);
    CCLabelBMFont* label =
        CCLabelBMFont::create("AB", "lay.fnt", kCCLabelAutomaticWidth, kCCTextAlignmentLeft, CCPoint(1, 2));
    ASSERT_NE(label, nullptr);
    // Pixels: A centred at (4, 5), B at (10, 5) after the kerning of -2; line 14 x 10.
    EXPECT_EQ(layoutOf(label), (Layout{{0, {2, 2.5f}}, {1, {5, 2.5f}}}));
    EXPECT_TRUE(label->getContentSize().equals(CCSize(7, 5)));
    // The 8 x 10 pixel cells become 4 x 5 point rects, shifted by the image offset (1, 2); B's
    // cell at pixel 8 starts at 4 + 1 = 5.
    EXPECT_TRUE(static_cast<CCSprite*>(label->getChildByTag(0))->getTextureRect().equals(CCRect(1, 2, 4, 5)));
    EXPECT_TRUE(static_cast<CCSprite*>(label->getChildByTag(1))->getTextureRect().equals(CCRect(5, 2, 4, 5)));
}

TEST_F(LabelBMFontTest, OnlyAChangedAnchorPointLaysTheTextOutAgain) {
    CCLabelBMFont* label = make("AB");
    label->getChildByTag(1)->setPosition(CCPoint(50, 50));
    // 0.5, 0.5 is the anchor the label already has, so nothing is laid out again and the moved
    // sprite stays.
    label->setAnchorPoint(CCPoint(0.5f, 0.5f));
    EXPECT_EQ(layoutOf(label).at(1), (Placed{50, 50}));
    label->setAnchorPoint(CCPoint(0, 0));
    // A different anchor lays the text out again, and B returns to its computed place.
    EXPECT_EQ(layoutOf(label).at(1), (Placed{10, 5}));
}

TEST_F(LabelBMFontTest, LastGlyphWiderThanItsAdvanceWidensTheLabel) {
    CCLabelBMFont* label = CCLabelBMFont::create("WW", "wide.fnt");
    ASSERT_NE(label, nullptr);
    // W's 20-wide glyph centres 10 past each pen position, 0 and 18.
    EXPECT_EQ(layoutOf(label), (Layout{{0, {10, 16}}, {1, {28, 16}}}));
    EXPECT_TRUE(label->getContentSize().equals(CCSize(38, 32)));  // longest line 36, plus 20 - 18
}

TEST_F(LabelBMFontTest, LineFeedsStartLinesDownwardsAndATrailingOneAddsNoLine) {
    struct Case {
        const char* text;
        Layout layout;
        CCSize size;
    };
    // In "A\nC" the two lines give height 20; C's top is 2 below the lower line's top at 10, so
    // its 6-high centre is 10 - 2 - 3 = 5, and its x is 1 + 3 = 4.
    const Case cases[] = {
        {"A\nC", {{0, {4, 15}}, {2, {4, 5}}}, {8, 20}},  // C: x offset 1, y offset 2, 6 high
        {"A\n", {{0, {4, 5}}}, {8, 10}},
        // Kerning pairs B with the A of an earlier line.
        {"\nA\n\nB", {{1, {4, 25}}, {4, {2, 5}}}, {8, 40}},
        {"AB\nBA", {{0, {4, 15}}, {1, {10, 15}}, {3, {4, 5}}, {4, {12, 5}}}, {16, 20}},
    };
    for (const Case& c : cases) {
        CCLabelBMFont* label = make(c.text);
        EXPECT_EQ(layoutOf(label), c.layout) << c.text;
        EXPECT_TRUE(label->getContentSize().equals(c.size))
            << c.text << ": " << label->getContentSize().width << " x " << label->getContentSize().height;
    }
}

TEST_F(LabelBMFontTest, ACharacterMissingFromTheFontLeavesNoGapAndKeepsTheKerningPartner) {
    CCLabelBMFont* label = make("AxB");
    // The missing x has no sprite and no advance; B still kerns against A, centring at 10 as in
    // "AB".
    EXPECT_EQ(layoutOf(label), (Layout{{0, {4, 5}}, {2, {10, 5}}}));
    EXPECT_EQ(label->getChildByTag(1), nullptr);
    EXPECT_TRUE(label->getContentSize().equals(CCSize(14, 10)));
}

TEST_F(LabelBMFontTest, AnEmptyTextHidesEveryGlyphAndKeepsTheSize) {
    // "ABA" is 8 + 6 + 8 = 22 wide.
    CCLabelBMFont* label = make("ABA");
    label->setString("");
    // An empty text hides every sprite but keeps them as children and keeps the old size.
    EXPECT_TRUE(layoutOf(label).empty());
    EXPECT_EQ(childCount(label), 3u);
    EXPECT_TRUE(label->getContentSize().equals(CCSize(22, 10)));
    EXPECT_STREQ(label->getString(), "");

    label->setString("B");  // reuses the sprite of tag 0
    EXPECT_EQ(layoutOf(label), (Layout{{0, {4, 5}}}));
    EXPECT_EQ(childCount(label), 3u);
}

TEST_F(LabelBMFontTest, SettingTheSameTextLaysItOutAgain) {
    CCLabelBMFont* label = make("AB");
    label->getChildByTag(1)->setPosition(CCPoint(50, 50));
    // Setting an equal text still lays it out, so the moved sprite returns.
    label->setString("AB");
    EXPECT_EQ(layoutOf(label), (Layout{{0, {4, 5}}, {1, {10, 5}}}));
}

TEST_F(LabelBMFontTest, TextWithoutUpdateIsShownAsItIsAndGetStringKeepsTheLastText) {
    CCLabelBMFont* label = make("AB", 12, kCCTextAlignmentRight);
    // With update false the text is shown as given: B, B, a 4-wide space, then A from 20 and A
    // from 28, whose centre is 32.
    label->setString("BB AA", false);
    EXPECT_EQ(shownText(label), "BB AA");  // neither wrapped nor aligned
    EXPECT_EQ(layoutOf(label).at(4), (Placed{32, 5}));
    // getString still returns the last text set with an update.
    EXPECT_STREQ(label->getString(), "AB");

    label->setCString("BA");
    EXPECT_STREQ(label->getString(), "BA");
    static_cast<CCLabelProtocol*>(label)->setString("AB");
    EXPECT_STREQ(static_cast<CCLabelProtocol*>(label)->getString(), "AB");
}

TEST_F(LabelBMFontTest, WrappingMovesWholeWordsAndTrimsTheSpacesBeforeTheBreak) {
    struct Case {
        const char* what;
        const char* text;
        float width;
        bool breakWithoutSpaces;
        float scale;
        const char* shown;
    };
    // Widths are compared against laid-out glyphs: in "AA AA" at 20, "AA " ends at 20 and the next
    // word moves down. At scale 2 and width 40, "AA " takes 40 scaled points and wraps the same
    // way. Breaking inside words, "AA A" ends at 28 within 30, and the next A would end at 36.
    const Case cases[] = {
        {"fits", "AA AA", 36, false, 1, "AA AA"},
        {"word moves down", "AA AA", 20, false, 1, "AA\nAA"},
        {"spaces trimmed", "AA   AA", 20, false, 1, "AA\nAA"},
        {"three lines", "A A A", 9, false, 1, "A\nA\nA"},
        {"long word stays whole", "AAAA", 20, false, 1, "AAAA"},
        {"line feeds kept", "A\nAA AA", 20, false, 1, "A\nAA\nAA"},
        {"scaled label", "AA AA", 40, false, 2, "AA\nAA"},
        {"break inside a word", "AAAA", 20, true, 1, "AA\nAA"},
        {"break after a space", "AA AAA", 30, true, 1, "AA A\nAA"},
        {"glyph wider than the width", "AA", 5, true, 1, "A\nA"},
        {"glyph wider than the width, by spaces", "AA", 5, false, 1, "AA"},
        {"first glyph wider than the width", "A", 5, true, 1, "A"},
    };
    for (const Case& c : cases) {
        CCLabelBMFont* label = make(c.text);
        label->setScale(c.scale);
        label->setLineBreakWithoutSpaces(c.breakWithoutSpaces);
        // The width is set last, so the wrap runs with the scale and break mode already in place.
        label->setWidth(c.width);
        EXPECT_EQ(shownText(label), c.shown) << c.what;
        // getString keeps the unwrapped text.
        EXPECT_STREQ(label->getString(), c.text) << c.what;
    }
}

TEST_F(LabelBMFontTest, WrappedLinesAreLaidOutAsLines) {
    CCLabelBMFont* label = make("AA AA", 20);
    EXPECT_EQ(shownText(label), "AA\nAA");
    // The upper line centres at y 15 and the lower at 5; the wider line is 16.
    EXPECT_EQ(layoutOf(label), (Layout{{0, {4, 15}}, {1, {12, 15}}, {3, {4, 5}}, {4, {12, 5}}}));
    EXPECT_TRUE(label->getContentSize().equals(CCSize(16, 20)));
    EXPECT_FALSE(label->getChildByTag(2)->isVisible());  // the space, now a line feed

    // An automatic width lays the text out unwrapped again.
    label->setWidth(kCCLabelAutomaticWidth);
    EXPECT_EQ(shownText(label), "AA AA");
}

TEST_F(LabelBMFontTest, AlignmentShiftsEachLineByItsRightEdge) {
    struct Case {
        CCTextAlignment alignment;
        float secondLineX;
    };
    // Line 1 "AB" is as wide as the label (14) and stays; line 2 "A" ends at 8.
    for (const Case& c : {Case{kCCTextAlignmentLeft, 4}, Case{kCCTextAlignmentCenter, 7},
                          Case{kCCTextAlignmentRight, 10}}) {
        CCLabelBMFont* label = make("AB\nA", kCCLabelAutomaticWidth, c.alignment);
        EXPECT_EQ(layoutOf(label), (Layout{{0, {4, 15}}, {1, {10, 15}}, {3, {c.secondLineX, 5}}}))
            << "alignment " << c.alignment;
    }

    CCLabelBMFont* label = make("AB\nA");
    // Changing the alignment lays the text out again.
    label->setAlignment(kCCTextAlignmentRight);
    EXPECT_EQ(layoutOf(label).at(3), (Placed{10, 5}));
    label->setAlignment(kCCTextAlignmentLeft);
    EXPECT_EQ(layoutOf(label).at(3), (Placed{4, 5}));
}

TEST_F(LabelBMFontTest, ALineEndingInAMissingGlyphIsNotShifted) {
    CCLabelBMFont* label = make("AB\nAx", kCCLabelAutomaticWidth, kCCTextAlignmentRight);
    // Right alignment leaves the second line's A at 4, where left alignment puts it.
    EXPECT_EQ(layoutOf(label), (Layout{{0, {4, 15}}, {1, {10, 15}}, {3, {4, 5}}}));
}

TEST_F(LabelBMFontTest, LayingOutAfterALongerTextMatchesAFreshLabel) {
    struct Case {
        const char* before;
        const char* text;
        float width;
        CCTextAlignment alignment;
        bool breakWithoutSpaces;
    };
    // The longer texts leave hidden sprites where the new text has line feeds and glyph-less
    // characters.
    const Case cases[] = {
        {"ABABAB", "A\nxB", kCCLabelAutomaticWidth, kCCTextAlignmentLeft, false},
        {"ABABABAB", "A\nB A", 12, kCCTextAlignmentCenter, false},
        {"AAAAAAAAAAAA", "Ax\nA AB xA", 20, kCCTextAlignmentRight, false},
        {"AAAAAAAAAAAA", "Ax\nA AB xA", 20, kCCTextAlignmentRight, true},
        {"A A A A A A", "A\n\nAx", 9, kCCTextAlignmentCenter, true},
        {"AAAA AAAA AAAA", "xx\nA A\nxx", 9, kCCTextAlignmentRight, false},
        {"AAAAAAAA", "\n\n\n\n\n\n\nA", 20, kCCTextAlignmentCenter, false},
    };
    for (const Case& c : cases) {
        CCLabelBMFont* fresh = make(c.text, c.width, c.alignment);
        fresh->setLineBreakWithoutSpaces(c.breakWithoutSpaces);

        CCLabelBMFont* reused = make(c.before, c.width, c.alignment);
        reused->setLineBreakWithoutSpaces(c.breakWithoutSpaces);
        reused->setString(c.text);

        EXPECT_EQ(shownText(reused), shownText(fresh)) << c.text;
        EXPECT_EQ(layoutOf(reused), layoutOf(fresh)) << c.text;
        EXPECT_TRUE(reused->getContentSize().equals(fresh->getContentSize())) << c.text;
    }
}

TEST_F(LabelBMFontTest, ColourAndOpacityReachTheGlyphsButCascadeNoFurther) {
    CCLabelBMFont* label = make("AB");
    EXPECT_TRUE(label->isOpacityModifyRGB());  // a PNG page is premultiplied
    EXPECT_FALSE(label->isCascadeColorEnabled());
    EXPECT_FALSE(label->isCascadeOpacityEnabled());

    // The label's colour and opacity are set on its existing glyph sprites.
    label->setColor(CCColor3B{200, 100, 50});
    label->setOpacity(128);
    auto* glyph = static_cast<CCSprite*>(label->getChildByTag(1));
    EXPECT_EQ(glyph->getDisplayedColor().r, 200);
    EXPECT_EQ(glyph->getDisplayedColor().b, 50);
    EXPECT_EQ(glyph->getDisplayedOpacity(), 128);

    // The third glyph sprite is created by this text and starts with the label's colour and
    // opacity.
    label->setString("ABA");  // a new glyph starts with the label's colour
    auto* added = static_cast<CCSprite*>(label->getChildByTag(2));
    EXPECT_EQ(added->getDisplayedColor().g, 100);
    EXPECT_EQ(added->getDisplayedOpacity(), 128);

    // The parent's displayed values multiply in when it cascades.
    CCNodeRGBA* parent = CCNodeRGBA::create();
    parent->setCascadeColorEnabled(true);
    parent->setCascadeOpacityEnabled(true);
    parent->setColor(CCColor3B{128, 255, 255});
    parent->setOpacity(255);
    parent->addChild(label);
    label->setColor(CCColor3B{255, 255, 255});
    EXPECT_EQ(label->getColor().r, 255);
    // The parent's cascaded red, 128, multiplied by the label's 255 / 255, gives 128 for the label
    // and for its glyph, while getColor keeps 255.
    EXPECT_EQ(label->getDisplayedColor().r, 128);
    EXPECT_EQ(glyph->getDisplayedColor().r, 128);

    label->setCascadeColorEnabled(false);
    label->setColor(CCColor3B{255, 255, 255});
    // After cascading is turned off on the label, setting its colour leaves its displayed red at
    // 255.
    EXPECT_EQ(label->getDisplayedColor().r, 255);

    label->setOpacityModifyRGB(false);
    // The opacity-modify setting is passed on to the glyph sprites.
    EXPECT_FALSE(glyph->isOpacityModifyRGB());
}

TEST_F(LabelBMFontTest, AFontThatCannotBeReadOrDrawnGivesNoLabel) {
    EXPECT_EQ(CCLabelBMFont::create("A", "missing.fnt"), nullptr);
    // A font file that cannot be read, and a font whose page image is missing, both make create
    // return null.
    EXPECT_EQ(CCLabelBMFont::create("A", "nopage.fnt"), nullptr);
}

TEST_F(LabelBMFontTest, FontsWithBadLinesDrawOnlyTheirValidGlyphs) {
    struct Case {
        const char* what;
        std::string lines;
        std::vector<int> tags;  // visible glyphs of "AB\nBA"
    };
    const std::string page = "page id=0 file=\"lay.png\"\n";
    const std::string glyphA = "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8\n";
    // Tags of "AB\nBA" are 0 and 1 on the first line and 3 and 4 on the second; where B is
    // rejected only the two A's, 0 and 4, remain.
    const Case cases[] = {
        {"no line height", page + glyphA, {0, 4}},
        {"B without advance", "common lineHeight=10\n" + page + glyphA +
                                  "char id=66 x=8 y=0 width=8 height=10 xoffset=0 yoffset=0\n",
         {0, 4}},
        {"B beyond the page, extreme offsets", "common lineHeight=10\n" + page + glyphA +
                                                   "char id=66 x=900 y=900 width=8 height=10 xoffset=32767 "
                                                   "yoffset=-32768 xadvance=-32768\n",
         {0, 1, 3, 4}},
        {"huge kerning", "common lineHeight=10\n" + page + glyphA +
                             "char id=66 x=8 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8\n"
                             "kerning first=65 second=66 amount=2147483647\n",
         {0, 1, 3, 4}},
        {"no glyphs", "common lineHeight=10\n" + page, {}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string name = "bad" + std::to_string(i) + ".fnt";
        // Each case gets a fresh file name and rewrites lay.png alongside it.
        writeArchive({{name, testsupport::toBytes(c.lines)}, {"lay.png", layoutPage()}});
        CCLabelBMFont* label = CCLabelBMFont::create("AB\nBA", name.c_str(), 12, kCCTextAlignmentCenter);
        ASSERT_NE(label, nullptr) << c.what;
        std::vector<int> tags;
        for (const auto& [tag, placed] : layoutOf(label)) tags.push_back(tag);
        EXPECT_EQ(tags, c.tags) << c.what;
        // These texts and the break mode must lay out on every font without failing; nothing else
        // is checked.
        label->setString("BBBB BBBB\nxA");
        label->setLineBreakWithoutSpaces(true);
    }
}

TEST_F(LabelBMFontTest, ALabelWithoutFontShowsNothingWhateverItsText) {
    // Without a font, no sprites are made and the size stays zero, yet the text is still stored.
    CCLabelBMFont* label = CCLabelBMFont::create();
    ASSERT_NE(label, nullptr);
    label->setString("AB\nA");
    label->setWidth(5);
    label->setAlignment(kCCTextAlignmentCenter);
    EXPECT_EQ(childCount(label), 0u);
    EXPECT_TRUE(label->getContentSize().equals(CCSizeZero));
    EXPECT_STREQ(label->getString(), "AB\nA");
    EXPECT_EQ(label->getConfiguration(), nullptr);
}

TEST_F(LabelBMFontTest, InitialisingAgainSwitchesTheFontAndItsPage) {
    CCLabelBMFont* label = make("AB");
    CCBMFontConfiguration* first = label->getConfiguration();
    // Initialising again replaces the configuration, the font file and the page texture.
    ASSERT_TRUE(label->initWithString("AA", "other.fnt"));
    EXPECT_NE(label->getConfiguration(), first);
    EXPECT_STREQ(label->getFntFile(), "other.fnt");

    CCTexture2D* page = CCTextureCache::sharedTextureCache()->addImage("other.png");
    EXPECT_EQ(label->getTexture(), page);
    EXPECT_EQ(childCount(label), 2u);
    // The two sprites for "AA" draw from the new page.
    for (int tag : {0, 1}) EXPECT_EQ(static_cast<CCSprite*>(label->getChildByTag(tag))->getTexture(), page);
    EXPECT_EQ(label->getTextureAtlas()->getTotalQuads(), 2u);
}

TEST_F(LabelBMFontTest, LabelsOfOneFontShareItsParsedConfiguration) {
    CCLabelBMFont* first = make("A");
    CCLabelBMFont* second = make("B");
    EXPECT_EQ(first->getConfiguration(), second->getConfiguration());
    // Both labels hold the configuration loaded from the cache for the font.
    EXPECT_EQ(first->getConfiguration(), loadBMFontConfiguration("lay.fnt"));
}

TEST_F(LabelBMFontRenderTest, GlyphsDrawTheirCellsOfThePageInOneCall) {
    // "BA": B covers x 24-31 and A x 32-39, both y 27-36, around the label's centre (32, 32).
    CCLabelBMFont* label = make("BA");
    label->setPosition(CCPoint(32, 32));
    EXPECT_EQ(drawAlone(label), 1u);

    EXPECT_TRUE(pixelIs(25, 28, {0, 255, 0, 255}));
    EXPECT_TRUE(pixelIs(30, 36, {0, 255, 0, 255}));
    EXPECT_TRUE(pixelIs(33, 28, {255, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(39, 36, {255, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(23, 32, {0, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(40, 32, {0, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(32, 26, {0, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(32, 37, {0, 0, 0, 255}));
}

TEST_F(LabelBMFontRenderTest, SmallGlyphsSitAtTheirOffsetsAndHiddenGlyphsDrawNothing) {
    CCLabelBMFont* label = make("ABC");
    label->setString("AC");  // C: 6 x 6 at x offset 1, y offset 2; the third sprite hides
    label->setAnchorPoint(CCPoint(0, 0));
    label->setPosition(CCPoint(10, 10));
    drawAlone(label);

    // C covers x 19-24 and y 12-17 (its line is y 10-19, 2 down from the top).
    EXPECT_TRUE(pixelIs(19, 12, {0, 0, 255, 255}));
    EXPECT_TRUE(pixelIs(24, 17, {0, 0, 255, 255}));
    EXPECT_TRUE(pixelIs(18, 15, {0, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(21, 18, {0, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(21, 11, {0, 0, 0, 255}));
    EXPECT_TRUE(pixelIs(28, 15, {0, 0, 0, 255}));  // where the hidden third glyph was
    // A covers x 10 to 17, from the label's origin.
    EXPECT_TRUE(pixelIs(10, 10, {255, 0, 0, 255}));
}

TEST_F(LabelBMFontRenderTest, OpacityFadesTheGlyphs) {
    CCLabelBMFont* label = make("A");
    label->setPosition(CCPoint(32, 32));
    label->setOpacity(128);
    drawAlone(label);
    // The page is premultiplied, so red 255 at opacity 128 comes out near 128 over black.
    EXPECT_TRUE(pixelIs(32, 32, {128, 0, 0, 255}));
}
