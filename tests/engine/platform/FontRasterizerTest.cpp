/*
 * Tests the shared FontRasterizer through small helpers that look up a font by name and size and
 * measure text under optional width and height limits. Most checks compare two measured sizes
 * rather than fixed pixel counts, so they hold across font versions. The tests cover per-size font
 * caching, fallback to the system family, breaking at words and between ideographs, height
 * cut-off, invalid UTF-8, and premultiplied drawing into a caller-owned RGBA canvas.
 * ContentFontTest puts fonts into the resource fixture's archive and folder, so content fonts can
 * be found by path, file stem or family name.
 */
#include "engine/platform/sdl/FontRasterizer.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ResourceFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

using namespace engine2d;
using engine2d::platform::FontRasterizer;

namespace {

// This is 2^31, one past the largest 32-bit int, so as a limit it is never reached and no line
// wraps or is dropped.
constexpr std::int64_t kNoLimit = std::int64_t{1} << 31;
// Real system fonts with known family names, copied into the fixture so content fonts can be
// compared with installed ones.
constexpr const char* kSerifFile = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
constexpr const char* kMonoFile = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Every helper goes through the one process-wide instance, so a font cached in one test is already
// cached in the next.
FontRasterizer& fonts() { return FontRasterizer::shared(); }

// Size defaults to 16; an empty name measures like the system font, as the fallback test shows.
FontRasterizer::Font& font(const std::string& name, int size = 16) {
    FontRasterizer::Font* found = fonts().findFont(name, size);
    EXPECT_NE(found, nullptr) << name;
    return *found;
}

// Both limits default to kNoLimit, so unless a test passes a limit the text is measured unwrapped
// and uncut.
FontRasterizer::Size measure(const std::string& text, const std::string& name = "",
                             std::int64_t maxWidth = kNoLimit, std::int64_t maxHeight = kNoLimit) {
    return fonts().measure(font(name), text, maxWidth, maxHeight);
}

int width(const std::string& text, const std::string& name = "") {
    return measure(text, name).width;
}

// One line's height in the given family; the wrapping tests count lines in this unit.
int lineHeight(const std::string& name = "") { return measure("x", name).height; }

}  // namespace

namespace engine2d {

// These let EXPECT_EQ compare Size values field by field and print them as WxH when a check fails.
bool operator==(const FontRasterizer::Size& a, const FontRasterizer::Size& b) {
    return a.width == b.width && a.height == b.height;
}

bool operator!=(const FontRasterizer::Size& a, const FontRasterizer::Size& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const FontRasterizer::Size& size) {
    return out << size.width << "x" << size.height;
}

}  // namespace engine2d

// A repeated name and size must return the very same object, and another size a different one; a
// size of zero or below gives no font at all.
TEST(FontRasterizer, FontsAreKeptPerNameAndSize) {
    FontRasterizer::Font* first = fonts().findFont("DejaVu Sans", 14);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(fonts().findFont("DejaVu Sans", 14), first);
    EXPECT_NE(fonts().findFont("DejaVu Sans", 15), first);
    EXPECT_EQ(fonts().findFont("DejaVu Sans", 0), nullptr);
    EXPECT_EQ(fonts().findFont("DejaVu Sans", -3), nullptr);
}

// An unknown family, a well-known family that isn't installed, the empty string and an absent file
// path must each measure exactly like DejaVu Sans.
TEST(FontRasterizer, UnknownFamilyFallsBackToTheSystemFont) {
    const std::string text = "Hello, world";
    for (const std::string name : {"No Such Family", "Helvetica", "", "fonts/Missing.ttf"}) {
        EXPECT_EQ(measure(text, name), measure(text, "DejaVu Sans")) << name;
    }
}

// "fonts/DejaVu Serif.ttf" reduces to its last component without the extension, and the family
// match ignores case.
TEST(FontRasterizer, InstalledFamilyIsFoundByTheLastPathComponentWithoutExtension) {
    const std::string text = "Hello, world";
    EXPECT_NE(measure(text, "DejaVu Serif"), measure(text, "DejaVu Sans"));
    EXPECT_EQ(measure(text, "fonts/DejaVu Serif.ttf"), measure(text, "DejaVu Serif"));
    EXPECT_EQ(measure(text, "dejavu serif"), measure(text, "DejaVu Serif"));
}

// At 12 the line must be at least 12 pixels tall, and doubling the size must widen and heighten
// the result.
TEST(FontRasterizer, SizesAreWholePixelsThatGrowWithTheFontSize) {
    const FontRasterizer::Size small = fonts().measure(font("", 12), "Text", kNoLimit, kNoLimit);
    const FontRasterizer::Size large = fonts().measure(font("", 24), "Text", kNoLimit, kNoLimit);
    EXPECT_GT(small.width, 0);
    EXPECT_GE(small.height, 12);
    EXPECT_GT(large.width, small.width);
    EXPECT_GT(large.height, small.height);
}

// An empty string still occupies one line: zero wide, one full line high.
TEST(FontRasterizer, EmptyParagraphIsOneEmptyLine) {
    EXPECT_EQ(measure(""), (FontRasterizer::Size{0, lineHeight()}));
}

// Spaces at the end of a line add no width, but spaces at the start do.
TEST(FontRasterizer, TrailingSpacesDoNotWidenALine) {
    EXPECT_EQ(width("word   "), width("word"));
    EXPECT_GT(width("   word"), width("word"));
}

// With the limit exactly as wide as "aaa aaa", two words share the first line and the third wraps:
// two lines at that width. One pixel less, no two words fit, so there are three lines each one
// word wide.
TEST(FontRasterizer, LinesBreakBetweenWords) {
    const int limit = width("aaa aaa");
    EXPECT_EQ(measure("aaa aaa aaa", "", limit),
              (FontRasterizer::Size{limit, 2 * lineHeight()}));
    EXPECT_EQ(measure("aaa aaa aaa", "", limit - 1),
              (FontRasterizer::Size{width("aaa"), 3 * lineHeight()}));
}

// A word wider than the limit breaks between glyphs: at the width of "abc", nine letters take
// three lines, none wider than the limit.
TEST(FontRasterizer, OverlongWordIsSplitInsideTheWidth) {
    const int limit = width("abc");
    const FontRasterizer::Size wrapped = measure("abcdefghi", "", limit);
    EXPECT_EQ(wrapped.height, 3 * lineHeight());
    EXPECT_LE(wrapped.width, limit);
}

// A 1-pixel limit fits no glyph, yet each line still takes one, so "WW" is two lines as wide as
// one "W".
TEST(FontRasterizer, NarrowerThanOneGlyphStillPlacesAGlyphPerLine) {
    const FontRasterizer::Size wrapped = measure("WW", "", 1);
    EXPECT_EQ(wrapped.height, 2 * lineHeight());
    EXPECT_EQ(wrapped.width, width("W"));
}

// Ideographs may break between any two, so four of them at a two-ideograph limit fill exactly two
// lines.
TEST(FontRasterizer, LinesBreakBetweenCjkIdeographs) {
    const std::string cjk = "\u4e2d\u6587\u5b57\u7b26";  // four ideographs, no spaces
    const int two = width("\u4e2d\u6587");
    const FontRasterizer::Size wrapped = measure(cjk, "", two);
    EXPECT_EQ(wrapped.width, two);
    EXPECT_EQ(wrapped.height, 2 * measure("\u4e2d").height);
}

// The full stop may not begin a line, so the ideograph before it moves down with it and the widest
// line is those two glyphs.
TEST(FontRasterizer, ClosingPunctuationNeverStartsALine) {
    const std::string text = "\u4e2d\u6587\u3002";  // two ideographs and a full stop
    const FontRasterizer::Size wrapped = measure(text, "", width("\u4e2d\u6587"));
    EXPECT_EQ(wrapped.width, width("\u6587\u3002"));
}

// DejaVu Sans lacks these glyphs, so they must come from a fallback font that all three names
// reach; the 2*15 floor assumes full-width glyphs at the default size of 16.
TEST(FontRasterizer, CjkGlyphsComeFromTheFallbackFont) {
    const std::string cjk = "\u4e2d\u6587";
    const FontRasterizer::Size fromSystem = measure(cjk, "DejaVu Sans");
    EXPECT_EQ(fromSystem, measure(cjk, "WenQuanYi Micro Hei"));
    EXPECT_EQ(measure(cjk, "Unknown"), fromSystem);
    // A missing glyph box would be far narrower than two full-width ideographs.
    EXPECT_GE(fromSystem.width, 2 * 15);
}

// Lines past the limit are dropped whole: one pixel short of two lines keeps one line, and even a
// 1-pixel limit keeps the first.
TEST(FontRasterizer, HeightLimitKeepsWholeLinesButAlwaysTheFirst) {
    const int limit = width("aaa");
    const int line = lineHeight();
    EXPECT_EQ(measure("aaa bbb ccc", "", limit, line * 2).height, 2 * line);
    EXPECT_EQ(measure("aaa bbb ccc", "", limit, line * 2 - 1).height, line);
    EXPECT_EQ(measure("aaa bbb ccc", "", limit, 1).height, line);
}

// A lone bad byte must measure as one U+FFFD, and the two-byte string in the second check as two.
TEST(FontRasterizer, InvalidUtf8IsDrawnAsReplacementCharacters) {
    EXPECT_EQ(width("a\xff" "b"), width("a\ufffd" "b"));
    EXPECT_EQ(width("\xe4\xb8"), width("\ufffd\ufffd"));
}

// The 40x30 canvas is tightly packed RGBA, 4 bytes a pixel. With paint (1, 0.5, 0) each pixel must
// read red equal to alpha, green about half of it and blue zero, which is premultiplied colour.
TEST(FontRasterizer, DrawingIsPremultipliedAndStaysInsideTheCanvas) {
    std::vector<unsigned char> pixels(40 * 30 * 4, 0);
    FontRasterizer::Canvas canvas{pixels.data(), 40, 30};
    FontRasterizer::Paint paint;
    paint.red = 1.0f;
    paint.green = 0.5f;
    paint.blue = 0.0f;
    // A rect partly outside the canvas: the overhang is dropped.
    fonts().draw(font("", 20), "Wg\nWg", FontRasterizer::Rect{-5, -5, 60, 60},
                 FontRasterizer::Align::Left, paint, canvas);
    // More than 20 inked pixels shows the text still landed although its rect overhangs every
    // edge.
    int inked = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        const int alpha = pixels[i + 3];
        if (alpha > 0) ++inked;
        EXPECT_EQ(pixels[i], alpha);
        EXPECT_NEAR(pixels[i + 1], alpha / 2.0, 1.0);
        EXPECT_EQ(pixels[i + 2], 0);
    }
    EXPECT_GT(inked, 20);
}

// NaN, out-of-range and negative colours, a huge stroke, and a shadow offset of 1e30 or NaN must
// not crash, and no colour channel may exceed alpha.
TEST(FontRasterizer, ExtremePaintValuesStaySafeAndPremultiplied) {
    std::vector<unsigned char> pixels(20 * 20 * 4, 0);
    FontRasterizer::Canvas canvas{pixels.data(), 20, 20};
    FontRasterizer::Paint paint;
    paint.red = std::nanf("");
    paint.green = 7.0f;
    paint.blue = -1.0f;
    paint.stroke = true;
    paint.strokeSize = 1e9f;
    paint.shadow = true;
    paint.shadowOffsetX = 1e30f;
    paint.shadowOffsetY = std::nanf("");
    paint.shadowBlur = 1e9f;
    fonts().draw(font("", 12), "Ag", FontRasterizer::Rect{0, 0, 20, 20},
                 FontRasterizer::Align::Right, paint, canvas);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        for (int channel = 0; channel < 3; ++channel) EXPECT_LE(pixels[i + channel], pixels[i + 3]);
    }
}

namespace {

// Before each test the archive gets a real serif font and a file that is not a font, and a real
// monospace font goes loose into the resources folder.
class ContentFontTest : public testsupport::ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        writeArchive({{"fonts/Packed Serif.ttf", testsupport::readBytes(kSerifFile)},
                      {"fonts/Broken.ttf", testsupport::toBytes("not a font")}});
        testsupport::writeBytes(resources.path() / "fonts" / "Loose Mono.ttf", testsupport::readBytes(kMonoFile));
    }
};

}  // namespace

TEST_F(ContentFontTest, ArchiveFontIsRegisteredUnderItsFileAndFamilyNames) {
    const std::string text = "Hello, world";
    const FontRasterizer::Size packed = measure(text, "fonts/Packed Serif.ttf");
    EXPECT_EQ(packed, measure(text, "DejaVu Serif"));
    EXPECT_NE(packed, measure(text, "DejaVu Sans"));
    EXPECT_EQ(measure(text, "Packed Serif"), packed);
    EXPECT_EQ(measure(text, "DejaVuSerif"), packed);  // the PostScript name
}

TEST_F(ContentFontTest, LooseFontFileIsRegistered) {
    const std::string text = "Hello, world";
    EXPECT_EQ(measure(text, "fonts/Loose Mono.ttf"), measure(text, "DejaVu Sans Mono"));
    EXPECT_EQ(measure(text, "Loose Mono"), measure(text, "DejaVu Sans Mono"));
}

TEST_F(ContentFontTest, UnreadableFontFileFallsBackToTheSystemFont) {
    const std::string text = "Hello, world";
    EXPECT_EQ(measure(text, "fonts/Broken.ttf"), measure(text, "DejaVu Sans"));
}

// Each failing name is asked for at two sizes, yet the log holds one line per name, so a failure
// is remembered per name, not per name and size. Each lookup still returns the fallback font
// rather than null.
TEST_F(ContentFontTest, AFontFileThatCannotBeUsedIsSaidOnce) {
    FontRasterizer rasterizer;  // its own, so no earlier test has tried the names
    testsupport::LogCapture log;
    for (int size : {12, 14}) {
        EXPECT_NE(rasterizer.findFont("fonts/Broken.ttf", size), nullptr);
        EXPECT_NE(rasterizer.findFont("fonts/Absent.ttf", size), nullptr);
    }
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.count("font", "cannot load 'fonts/Broken.ttf': not a font FreeType can read"), 1);
    EXPECT_EQ(log.count("archive", "cannot read 'fonts/Absent.ttf' from '" + archivePath().string() + "': no such entry"),
              1);
}

// A directory where a loose font should be is no font: one line, the system font, no throw.
TEST_F(ContentFontTest, ADirectoryNamedLikeAFontFallsBackWithOneLine) {
    // A directory with a font's name is not a readable font file; it must fall back to DejaVu Sans
    // and log a line mentioning the directory.
    std::filesystem::create_directories(resources.path() / "fonts" / "Folder Sans.ttf");
    testsupport::LogCapture log;
    const std::string text = "Hello, world";
    EXPECT_EQ(measure(text, "fonts/Folder Sans.ttf"), measure(text, "DejaVu Sans"));
    EXPECT_NE(log.text().find("a directory"), std::string::npos) << log.text();
}
