/*
 * Tests the parsing and caching of BMFont text descriptors. Each test writes an archive of
 * in-memory files with writeArchive, builds a configuration from one name, and checks the line
 * height, padding, page name, glyph set, glyph definitions and kerning. The cases cover CRLF line
 * ends, repeated lines, malformed lines that are skipped while the rest is kept, files with no
 * known lines, unreadable files, and the cache behind loadBMFontConfiguration, which keeps one
 * configuration per name until it is purged.
 */
#include "engine/base/CCAutoreleasePool.h"
#include "engine/graphics/CCBMFontConfiguration.h"
#include "engine/graphics/CCLabelBMFont.h"
#include "tests/engine/graphics/SheetTestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace engine2d;
using namespace sheettest;

namespace {

using Ids = std::vector<std::uint32_t>;

// Padding is read as top, right, bottom, left (1, 2, 3, 4), and the page name is resolved beside
// the font file. The declared count of 2 does not limit the glyphs; only char lines add them.
const std::string kHeader =
    "info face=\"Test\" size=10 bold=0 padding=1,2,3,4 spacing=1,1\n"
    "common lineHeight=12 base=9 scaleW=32 scaleH=16 pages=1 packed=0\n"
    "page id=0 file=\"page.png\"\n"
    "chars count=2\n";
// Its yoffset of 1 lets the bad-line cases confirm that this glyph survives unchanged.
const std::string kGlyphA = "char id=65   x=0 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=8 page=0 chnl=0\n";

Ids idsOf(const CCBMFontConfiguration& configuration) {
    return Ids(configuration.getCharacterSet().begin(), configuration.getCharacterSet().end());
}

class BMFontConfigurationTest : public ResourceTest {
protected:
    // Purges the cache before the base teardown, so a cached configuration cannot answer a later
    // test.
    void TearDown() override {
        purgeBMFontConfigurationCache();
        ResourceTest::TearDown();
    }
};

}  // namespace

// Glyph 20013 checks a fractional x, a negative xoffset and xadvance -32768, the lowest value
// accepted (-32769 is rejected below). Kerning is directional: (65, 20013) is -2 and the reverse
// pair is 0.
TEST_F(BMFontConfigurationTest, ReadsGlyphsKerningLineHeightPaddingAndThePageBesideTheFile) {
    writeArchive({{"fonts/a.fnt", testsupport::toBytes(kHeader + kGlyphA +
                                                        "char id=20013 x=8.5 y=2 width=7 height=6 xoffset=-3 "
                                                        "yoffset=4 xadvance=-32768\n"
                                                        "kernings count=1\n"
                                                        "kerning first=65 second=20013 amount=-2\n")}});
    CCBMFontConfiguration* configuration = CCBMFontConfiguration::create("fonts/a.fnt");
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->getCommonHeight(), 12);
    EXPECT_EQ(configuration->getPadding().top, 1);
    EXPECT_EQ(configuration->getPadding().right, 2);
    EXPECT_EQ(configuration->getPadding().bottom, 3);
    EXPECT_EQ(configuration->getPadding().left, 4);
    // The page file is joined to the font's directory "fonts/".
    EXPECT_EQ(configuration->getAtlasName(), "fonts/page.png");
    EXPECT_EQ(idsOf(*configuration), (Ids{65, 20013}));

    const CCBMFontCharDef* han = configuration->charDefinition(20013);
    ASSERT_NE(han, nullptr);
    EXPECT_EQ(han->charID, 20013u);
    EXPECT_TRUE(han->rect.equals(CCRect(8.5f, 2, 7, 6)));
    EXPECT_EQ(han->xOffset, -3);
    EXPECT_EQ(han->yOffset, 4);
    EXPECT_EQ(han->xAdvance, -32768);
    EXPECT_EQ(configuration->charDefinition(66), nullptr);

    EXPECT_TRUE(configuration->hasKerning());
    EXPECT_EQ(configuration->kerningAmount(65, 20013), -2);
    EXPECT_EQ(configuration->kerningAmount(20013, 65), 0);
}

// A CR before each LF must not end up in values: the page name stays "p.png" and the numbers still
// parse, even without info or chars lines.
TEST_F(BMFontConfigurationTest, CarriageReturnsStayHarmlesslyAtTheLineEnds) {
    writeArchive({{"crlf.fnt", testsupport::toBytes("common lineHeight=7\r\npage id=0 file=\"p.png\"\r\n"
                                                     "char id=65 x=1 y=2 width=3 height=4 xoffset=5 yoffset=6 "
                                                     "xadvance=7\r\nkerning first=65 second=65 amount=3\r\n")}});
    CCBMFontConfiguration* configuration = CCBMFontConfiguration::create("crlf.fnt");
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->getCommonHeight(), 7);
    EXPECT_EQ(configuration->getAtlasName(), "p.png");
    ASSERT_NE(configuration->charDefinition(65), nullptr);
    EXPECT_EQ(configuration->charDefinition(65)->xAdvance, 7);
    EXPECT_EQ(configuration->kerningAmount(65, 65), 3);
}

// A later char line replaces the earlier glyph (xadvance 5, x 9), and the later kerning of 4 wins.
TEST_F(BMFontConfigurationTest, ARepeatedGlyphOrKerningTakesTheLaterLine) {
    writeArchive({{"twice.fnt",
                   testsupport::toBytes(kHeader + kGlyphA +
                                         "char id=65 x=9 y=0 width=4 height=10 xoffset=0 yoffset=0 xadvance=5\n"
                                         "kerning first=65 second=65 amount=1\n"
                                         "kerning first=65 second=65 amount=4\n")}});
    CCBMFontConfiguration* configuration = CCBMFontConfiguration::create("twice.fnt");
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(idsOf(*configuration), (Ids{65}));
    EXPECT_EQ(configuration->charDefinition(65)->xAdvance, 5);
    EXPECT_FLOAT_EQ(configuration->charDefinition(65)->rect.origin.x, 9.0f);
    EXPECT_EQ(configuration->kerningAmount(65, 65), 4);
}

TEST_F(BMFontConfigurationTest, BadLinesAreSkippedAndTheValidRestIsKept) {
    struct Case {
        const char* what;
        std::string line;
        Ids ids;  // besides glyph 65, which every case keeps
        int kerning66;  // kerning of (65, 66)
        // The expected common height, which stays 12 from the header unless the line is valid.
        int lineHeight;
        // The expected atlas name; only a valid later page line replaces it.
        const char* page;
    };
    // Has no xadvance, so each case decides whether to append one.
    const std::string glyphB = "char id=66 x=8 y=0 width=8 height=10 xoffset=0 yoffset=0";
    const Case cases[] = {
        {"complete glyph", glyphB + " xadvance=8", {65, 66}, 0, 12, "page.png"},
        {"missing key", glyphB, {65}, 0, 12, "page.png"},
        {"empty value", glyphB + " xadvance=", {65}, 0, 12, "page.png"},
        {"offset above 16 bits", glyphB + " xadvance=32768", {65}, 0, 12, "page.png"},
        {"offset below 16 bits", glyphB + " xadvance=-32769", {65}, 0, 12, "page.png"},
        {"not a number", "char id=B x=8 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8", {65}, 0, 12,
         "page.png"},
        {"number with trailing junk", glyphB + " xadvance=8px", {65}, 0, 12, "page.png"},
        {"negative width", "char id=66 x=8 y=0 width=-8 height=10 xoffset=0 yoffset=0 xadvance=8", {65}, 0, 12,
         "page.png"},
        {"infinite x", "char id=66 x=inf y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8", {65}, 0, 12,
         "page.png"},
        {"x out of float range", "char id=66 x=1e99 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8", {65}, 0,
         12, "page.png"},
        {"id beyond 32 bits", "char id=4294967296 x=8 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8", {65}, 0,
         12, "page.png"},
        {"repeated key counts first", "char id=66 id=67 x=8 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8",
         {65, 66}, 0, 12, "page.png"},
        {"key inside another key", "char id=66 xx=3 x=8 y=0 width=8 height=10 xoffset=0 yoffset=0 xadvance=8",
         {65, 66}, 0, 12, "page.png"},
        {"glyph-like junk", "charset=\"ANSI\"", {65}, 0, 12, "page.png"},
        {"kerning", "kerning first=65 second=66 amount=-3", {65}, -3, 12, "page.png"},
        {"kerning without amount", "kerning first=65 second=66", {65}, 0, 12, "page.png"},
        {"kerning of an out-of-range character", "kerning first=65601 second=66 amount=-3", {65}, 0, 12,
         "page.png"},
        {"negative line height", "common lineHeight=-5", {65}, 0, 12, "page.png"},
        {"line height junk", "common lineHeight=x", {65}, 0, 12, "page.png"},
        {"short padding", "info face=\"x\" padding=1,2", {65}, 0, 12, "page.png"},
        {"unterminated page name", "page id=1 file=\"other.png", {65}, 0, 12, "page.png"},
        {"empty page name", "page id=1 file=\"\"", {65}, 0, 12, "page.png"},
        {"later page", "page id=1 file=\"other.png\"", {65}, 0, 12, "other.png"},
        {"binary junk", std::string("char \xff\x00\x01 id", 12), {65}, 0, 12, "page.png"},
    };
    // Each case gets its own file name, so the cache, which is purged only at teardown, cannot
    // return an earlier case's configuration.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::string name = "case" + std::to_string(i) + ".fnt";
        writeArchive({{name, testsupport::toBytes(kHeader + kGlyphA + c.line + "\n")}});
        CCBMFontConfiguration* configuration = CCBMFontConfiguration::create(name.c_str());
        ASSERT_NE(configuration, nullptr) << c.what;
        EXPECT_EQ(idsOf(*configuration), c.ids) << c.what;
        EXPECT_EQ(configuration->kerningAmount(65, 66), c.kerning66) << c.what;
        EXPECT_EQ(configuration->getCommonHeight(), c.lineHeight) << c.what;
        EXPECT_EQ(configuration->getAtlasName(), c.page) << c.what;
        // Padding and glyph 65's yOffset show that the header and the first glyph survive every
        // bad line.
        EXPECT_EQ(configuration->getPadding().left, 4) << c.what;
        ASSERT_NE(configuration->charDefinition(65), nullptr) << c.what;
        EXPECT_EQ(configuration->charDefinition(65)->yOffset, 1) << c.what;
    }
}

// Lines that name a known keyword but have no keys add nothing, and create still succeeds with
// empty defaults: no glyphs, no kerning, height 0 and no atlas name.
TEST_F(BMFontConfigurationTest, AFileWithoutKnownLinesGivesAnEmptyFont) {
    for (const char* text : {"", "hello\n", "\n\n\n", "common\nchar\nkerning first"}) {
        writeArchive({{"odd.fnt", testsupport::toBytes(text)}});
        CCBMFontConfiguration* configuration = CCBMFontConfiguration::create("odd.fnt");
        ASSERT_NE(configuration, nullptr) << text;
        EXPECT_TRUE(configuration->getCharacterSet().empty()) << text;
        EXPECT_FALSE(configuration->hasKerning()) << text;
        EXPECT_EQ(configuration->getCommonHeight(), 0) << text;
        EXPECT_EQ(configuration->getAtlasName(), "") << text;
    }
}

// A missing file or a null name gives null, and the failure is not cached: once the file exists,
// the same name loads.
TEST_F(BMFontConfigurationTest, AnUnreadableFileGivesNothingAndIsNotCached) {
    writeArchive({});
    EXPECT_EQ(CCBMFontConfiguration::create("missing.fnt"), nullptr);
    EXPECT_EQ(CCBMFontConfiguration::create(nullptr), nullptr);
    EXPECT_EQ(loadBMFontConfiguration("missing.fnt"), nullptr);

    writeArchive({{"missing.fnt", testsupport::toBytes(kHeader + kGlyphA)}});
    EXPECT_NE(loadBMFontConfiguration("missing.fnt"), nullptr);
}

TEST_F(BMFontConfigurationTest, TheCacheParsesANameOnceUntilItIsPurged) {
    writeArchive({{"a.fnt", testsupport::toBytes(kHeader + kGlyphA)}});
    CCBMFontConfiguration* first = loadBMFontConfiguration("a.fnt");
    ASSERT_NE(first, nullptr);
    first->retain();  // so that the next parse cannot reuse its address
    EXPECT_EQ(loadBMFontConfiguration("a.fnt"), first);
    CCPoolManager::sharedPoolManager()->pop();  // drops the creation's reference
    CCPoolManager::sharedPoolManager()->push();
    // The creation's reference is gone, so the count is 2.
    EXPECT_EQ(first->retainCount(), 2u);  // the cache and this test

    // Purging drops the cache's reference, so the next load parses again and returns a new object.
    CCLabelBMFont::purgeCachedData();
    EXPECT_EQ(first->retainCount(), 1u);
    CCBMFontConfiguration* second = loadBMFontConfiguration("a.fnt");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    first->release();
}
