/*
 * Renders strings with CCImage::initWithString and compares the results with
 * CCImage::measureString. The checks cover image size for one and several lines, placement inside
 * a larger box, wrapping, stroke and shadow padding, font fallback, and refusal of unusable sizes.
 * Positions are checked as shifts from a top-left render of the same text, so no test depends on
 * exact glyph shapes. Ink is any pixel with non-zero red, which keeps the black shadow out of the
 * bounds.
 */
#include "engine/graphics/CCImage.h"
#include "tests/support/ImageEncoders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using namespace testsupport;

namespace {

// The same point size is used for rendering and measuring, so measured sizes match rendered ones.
constexpr int kSize = 16;

// The bounds of the pixels that hold colour (the text itself, not a black shadow).
struct Ink {
    // Each field stays -1 when no pixel has ink.
    int left = -1;
    int top = -1;
    int right = -1;
    int bottom = -1;
};

// The scan goes row by row. top is set at the first ink row and bottom is overwritten until the
// last one. left and right keep the minimum and maximum ink column.
Ink inkOf(CCImage& image) {
    Ink ink;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            if (pixelAt(image.getData(), image.getWidth(), x, y).r == 0) continue;
            if (ink.left < 0 || x < ink.left) ink.left = x;
            if (ink.top < 0) ink.top = y;
            ink.right = std::max(ink.right, x);
            ink.bottom = y;
        }
    }
    return ink;
}

// The defaults mean no box, top-left alignment and the system font.
bool render(CCImage& image, const char* text, unsigned width = 0, unsigned height = 0,
            CCImageTextAlign align = kCCImageAlignTopLeft, const char* font = "") {
    return image.initWithString(text, width, height, align, font, kSize);
}

CCSize measured(const char* text, const char* font = "") {
    return CCImage::measureString(text, font, kSize, CCSize());
}

std::vector<unsigned char> pixelsOf(CCImage& image) {
    return std::vector<unsigned char>(image.getData(), image.getData() + image.getDataLen());
}

}  // namespace

// With no box, the image is as wide as the widest line and as tall as the line heights added
// together.
TEST(ImageText, TwoLinesAreAsWideAsTheWiderAndAsTallAsBoth) {
    CCImage image;
    ASSERT_TRUE(render(image, "a\nbbbb"));
    const CCSize a = measured("a");
    const CCSize b = measured("bbbb");
    EXPECT_EQ(image.getWidth(), b.width);
    EXPECT_EQ(image.getHeight(), a.height + b.height);
    EXPECT_TRUE(measured("a\nbbbb").equals(CCSize(b.width, a.height + b.height)));
}

TEST(ImageText, ResultIsPremultipliedWithAlpha) {
    CCImage image;
    // The colour is (1, 0.5, 0). Premultiplied, red equals alpha, green is about half of alpha
    // within 1, and blue is 0.
    ASSERT_TRUE(image.initWithString("Wg", 0, 0, kCCImageAlignCenter, "", kSize, 1.0f, 0.5f, 0.0f));
    EXPECT_TRUE(image.hasAlpha());
    EXPECT_TRUE(image.isPremultipliedAlpha());
    EXPECT_EQ(image.getBitsPerComponent(), 8);
    int partial = 0;
    for (std::size_t i = 0; i < image.getDataLen(); i += 4) {
        const int alpha = image.getData()[i + 3];
        if (alpha > 0 && alpha < 255) ++partial;
        EXPECT_EQ(image.getData()[i], alpha);
        EXPECT_NEAR(image.getData()[i + 1], alpha / 2.0, 1.0);
        EXPECT_EQ(image.getData()[i + 2], 0);
    }
    EXPECT_GT(partial, 0) << "edges are anti-aliased";
}

TEST(ImageText, BoxLargerThanTheTextSetsTheImageSize) {
    CCImage image;
    ASSERT_TRUE(render(image, "Hi", 100, 60));
    EXPECT_EQ(image.getWidth(), 100);
    EXPECT_EQ(image.getHeight(), 60);
}

TEST(ImageText, VerticalNibbleMovesTextDownOnlyInsideATallerBox) {
    const CCSize text = measured("Hi");
    // The box is 11 pixels taller than the text, leaving 11 spare rows to place it in.
    const unsigned boxHeight = static_cast<unsigned>(text.height) + 11;
    CCImage top;
    ASSERT_TRUE(render(top, "Hi", 0, boxHeight, kCCImageAlignTopLeft));
    const int topRow = inkOf(top).top;
    struct Case {
        CCImageTextAlign align;
        int shift;
    };
    // Top puts no rows above the text, middle puts 11 / 2 = 5 (rounded down), and bottom puts all
    // 11. The cast value 0x41 is expected to behave like bottom.
    for (const Case& c :
         {Case{kCCImageAlignTopLeft, 0}, Case{kCCImageAlignTop, 0}, Case{kCCImageAlignLeft, 5},
          Case{kCCImageAlignCenter, 5}, Case{kCCImageAlignBottomLeft, 11},
          Case{kCCImageAlignBottom, 11}, Case{static_cast<CCImageTextAlign>(0x41), 11}}) {
        CCImage image;
        ASSERT_TRUE(render(image, "Hi", 0, boxHeight, c.align));
        EXPECT_EQ(image.getHeight(), boxHeight);
        EXPECT_EQ(inkOf(image).top, topRow + c.shift) << std::hex << int(c.align);
    }
    CCImage unboxed;
    // Without a box there are no spare rows, so bottom alignment leaves the text where top-left
    // puts it.
    ASSERT_TRUE(render(unboxed, "Hi", 0, 0, kCCImageAlignBottom));
    EXPECT_EQ(inkOf(unboxed).top, topRow);
}

TEST(ImageText, LowNibblePlacesLinesWithinTheWidth) {
    // 20 spare columns: centre shifts the text by 10 and right by 20. The cast value 0x14 is
    // expected not to shift it.
    const unsigned boxWidth = static_cast<unsigned>(measured("Hi").width) + 20;
    CCImage left;
    ASSERT_TRUE(render(left, "Hi", boxWidth, 0, kCCImageAlignTopLeft));
    const int leftColumn = inkOf(left).left;
    struct Case {
        CCImageTextAlign align;
        int shift;
    };
    for (const Case& c :
         {Case{kCCImageAlignTopLeft, 0}, Case{kCCImageAlignLeft, 0}, Case{kCCImageAlignTop, 10},
          Case{kCCImageAlignCenter, 10}, Case{kCCImageAlignTopRight, 20},
          Case{kCCImageAlignBottomRight, 20}, Case{static_cast<CCImageTextAlign>(0x14), 0}}) {
        CCImage image;
        ASSERT_TRUE(render(image, "Hi", boxWidth, 0, c.align));
        EXPECT_EQ(inkOf(image).left, leftColumn + c.shift) << std::hex << int(c.align);
    }
}

TEST(ImageText, LinesWrapInsideTheBoxWidth) {
    const CCSize word = measured("word");
    // The box fits exactly "word word", so three words wrap into "word word" and "word", which is
    // two lines.
    const unsigned boxWidth = static_cast<unsigned>(measured("word word").width);
    CCImage image;
    ASSERT_TRUE(render(image, "word word word", boxWidth));
    EXPECT_EQ(image.getWidth(), boxWidth);
    EXPECT_EQ(image.getHeight(), 2 * word.height);

    CCImage cjk;
    // Five ideographs in a box two wide give lines of 2, 2 and 1, so the text breaks with no
    // spaces.
    const unsigned twoIdeographs = static_cast<unsigned>(measured("\u4e2d\u6587").width);
    ASSERT_TRUE(render(cjk, "\u4e2d\u6587\u4e2d\u6587\u4e2d", twoIdeographs));
    EXPECT_EQ(cjk.getHeight(), 3 * measured("\u4e2d").height);
}

TEST(ImageText, StrokeOfOnePointTwoAddsTwoPixelsEachWay) {
    const CCSize text = measured("Hi");
    CCImage image;
    // With a stroke size of 1.2, the image grows by 2 pixels in width and 2 in height.
    ASSERT_TRUE(image.initWithString("Hi", 0, 0, kCCImageAlignTopLeft, "", kSize, 1, 1, 1, false, 0,
                                     0, 0, 0, true, 0, 0, 1, 1.2f));
    EXPECT_EQ(image.getWidth(), text.width + 2);
    EXPECT_EQ(image.getHeight(), text.height + 2);
}

TEST(ImageText, ShadowOffsetPadsAndMovesTheText) {
    const CCSize text = measured("Hi");
    CCImage plain;
    ASSERT_TRUE(render(plain, "Hi"));
    CCImage image;
    ASSERT_TRUE(image.initWithString("Hi", 0, 0, kCCImageAlignTopLeft, "", kSize, 1, 1, 1, true,
                                     -3.7f, 2.0f, 0.5f, 0.0f));
    // An x offset of -3.7 adds 3 columns, so the fraction is dropped rather than rounded. The y
    // offset 2.0 adds 2 rows.
    EXPECT_EQ(image.getWidth(), text.width + 3);
    EXPECT_EQ(image.getHeight(), text.height + 2);
    // Cast left and up: the text moves right and down to leave it room.
    EXPECT_EQ(inkOf(image).left, inkOf(plain).left + 3);
    EXPECT_EQ(inkOf(image).top, inkOf(plain).top + 2);
    bool shadowLeftOfText = false;
    for (int y = 0; y < image.getHeight(); ++y) {
        // Two columns left of the text's first ink column, a pixel that has alpha but no red can
        // only be shadow.
        const Rgba pixel = pixelAt(image.getData(), image.getWidth(), inkOf(image).left - 2, y);
        if (pixel.a > 0 && pixel.r == 0) shadowLeftOfText = true;
    }
    EXPECT_TRUE(shadowLeftOfText);

    CCImage otherOpacity;
    ASSERT_TRUE(otherOpacity.initWithString("Hi", 0, 0, kCCImageAlignTopLeft, "", kSize, 1, 1, 1,
                                            true, -3.7f, 2.0f, 0.9f, 0.0f));
    EXPECT_EQ(pixelsOf(otherOpacity), pixelsOf(image)) << "the shadow opacity is not used";
}

TEST(ImageText, UnknownFontFallsBackToTheSystemFontOfTheSameSize) {
    CCImage unknown;
    CCImage system;
    // A font path that does not exist must give the same pixels, byte for byte, as the named
    // system font.
    ASSERT_TRUE(render(unknown, "Fallback", 0, 0, kCCImageAlignTopLeft, "fonts/NoSuchFont.ttf"));
    ASSERT_TRUE(render(system, "Fallback", 0, 0, kCCImageAlignTopLeft, "DejaVu Sans"));
    EXPECT_EQ(unknown.getWidth(), system.getWidth());
    EXPECT_EQ(unknown.getHeight(), system.getHeight());
    EXPECT_EQ(pixelsOf(unknown), pixelsOf(system));
}

TEST(ImageText, CjkGlyphsAreDrawnWithTheFallbackFont) {
    CCImage fallback;
    CCImage direct;
    // The requested font is replaced for these ideographs, giving the same bytes as asking for the
    // CJK font directly.
    ASSERT_TRUE(render(fallback, "\u6587\u5b57", 0, 0, kCCImageAlignTopLeft, "Marker Felt"));
    ASSERT_TRUE(render(direct, "\u6587\u5b57", 0, 0, kCCImageAlignTopLeft, "WenQuanYi Micro Hei"));
    EXPECT_EQ(pixelsOf(fallback), pixelsOf(direct));
}

TEST(ImageText, EmptyTextGivesABlankBoxOrNothing) {
    CCImage boxed;
    ASSERT_TRUE(render(boxed, "", 8, 40));
    EXPECT_EQ(boxed.getWidth(), 8);
    EXPECT_EQ(boxed.getHeight(), 40);
    // 8 x 40 x 4 = 1280 bytes, all of them zero.
    EXPECT_EQ(pixelsOf(boxed), std::vector<unsigned char>(8 * 40 * 4, 0));
    CCImage unboxed;
    // Empty text with no box, and null text, are both refused.
    EXPECT_FALSE(render(unboxed, ""));
    EXPECT_FALSE(unboxed.initWithString(nullptr));
}

TEST(ImageText, UnusableSizesAreRefused) {
    CCImage image;
    // A font size of 0 is refused, and so is any side above 65535.
    EXPECT_FALSE(image.initWithString("Hi", 0, 0, kCCImageAlignCenter, "", 0));
    EXPECT_FALSE(render(image, "Hi", 70000, 10));
    EXPECT_FALSE(render(image, "Hi", 10, 65536));
    // 40000 x 20000 x 4 = 3.2e9 bytes.
    EXPECT_FALSE(render(image, "Hi", 40000, 20000)) << "a buffer over 2 GiB";
    // A stroke size of 1e9 is refused too.
    EXPECT_FALSE(image.initWithString("Hi", 0, 0, kCCImageAlignTopLeft, "", kSize, 1, 1, 1, false,
                                      0, 0, 0, 0, true, 0, 0, 0, 1e9f));
    EXPECT_EQ(image.getData(), nullptr);
    // 65535 is the largest side accepted, at a height of 1.
    EXPECT_TRUE(render(image, "Hi", 65535, 1));
}

TEST(ImageText, MeasuringWithoutAFontSizeGivesZero) {
    // A font size of 0, or null text, measures as an empty size.
    EXPECT_TRUE(CCImage::measureString("Hi", "", 0, CCSize()).equals(CCSize()));
    EXPECT_TRUE(CCImage::measureString(nullptr, "", kSize, CCSize()).equals(CCSize()));
}
