/*
 * Tests FrameTable and the ImagesetLoader that fills it from image XML. Each test starts from a
 * new shared FrameTable created in SetUp. The loader turns each Imageset into named entries that
 * carry a texture file, a sheet size and one or more frames of texture coordinates. The tests
 * cover duplicate and missing attributes, line endings, malformed input and its log lines,
 * replacement of a set by name, the pack copies made by registerPackImageSets, and the shared
 * loader's read of the archive.
 */
#include "game/foundation/FrameTable.h"
#include "game/foundation/ImagesetLoader.h"
#include "tests/game/foundation/FoundationFixtures.h"
#include "tests/game/foundation/TableFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace Brivel;
using namespace foundationtest;

namespace {

// Set P3 holds a duplicate "cup", an entry with only XPos, and a non-Image child. "Other" is not
// an Imageset. P1 has no sheet size and a non-numeric AnimNum.
const char* const kImageXml =
    "<?xml version=\"1.0\"?>\n"
    "<Imagesets>\n"
    "  <Imageset Name=\"P3\" Imagefile=\"tex/2_1.png\" Width=\"1024\" Height=\"512\">\n"
    "    <Image Name=\"cup\" XPos=\"100\" YPos=\"50\" Width=\"64\" Height=\"32\"/>\n"
    "    <Image Name=\"wheel\" XPos=\"100\" YPos=\"50\" Width=\"64\" Height=\"32\" AnimNum=\"3\"/>\n"
    "    <Image Name=\"cup\" XPos=\"0\" YPos=\"0\" Width=\"8\" Height=\"8\"/>\n"
    "    <Image Name=\"kept\" XPos=\"300\"/>\n"
    "    <Note>not an image</Note>\n"
    "  </Imageset>\n"
    "  <Other Name=\"P9\" Imagefile=\"tex/8_1.png\" Width=\"64\" Height=\"64\"/>\n"
    "  <Imageset Name=\"P1\" Imagefile=\"tex/s_1.png\">\n"
    "    <Image Name=\"coin\" XPos=\"0\" YPos=\"0\" Width=\"72\" Height=\"72\" AnimNum=\"x\"/>\n"
    "  </Imageset>\n"
    "</Imagesets>\n";

// Checks the four edge accessors and also that the stored corners equal those fromEdges builds
// from the same values.
void expectFrame(const FrameUV& frame, float u0, float u1, float vb, float vt) {
    EXPECT_FLOAT_EQ(frame.left(), u0);
    EXPECT_FLOAT_EQ(frame.right(), u1);
    EXPECT_FLOAT_EQ(frame.bottom(), vb);
    EXPECT_FLOAT_EQ(frame.top(), vt);
    EXPECT_EQ(frame.corners, FrameUV::fromEdges(u0, u1, vb, vt).corners);
}

class FrameTableTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        // The pointer is not kept here. The test reaches the table through sharedFrameTable, so it
        // relies on construction registering the instance as the shared one.
        new FrameTable();
    }
    FrameTable& table() { return *FrameTable::sharedFrameTable(); }
};

}  // namespace

TEST_F(FrameTableTest, ImageSetsGiveTextureCoordinatesOfEveryFrame) {
    ImagesetLoader::loadImageXmlText(kImageXml, table());
    ASSERT_EQ(table().imageSets().size(), 2u);

    const ImageEntry* cup = table().findImage("P3", "cup");
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->textureFile, "tex/2_1.png");
    EXPECT_EQ(cup->sheetWidth, 1024);
    EXPECT_EQ(cup->sheetHeight, 512);
    ASSERT_EQ(cup->frames.size(), 1u);  // the first "cup" stays
    // Worked example: x runs from 100 to 164 over a width of 1024. y runs from 50 to 82, since the
    // height is 32, and v is flipped as 1 - y/512, so bottom is 1 - 82/512 and top is 1 - 50/512.
    expectFrame(cup->frames[0], 100.0f / 1024, 164.0f / 1024, 1 - 82.0f / 512, 1 - 50.0f / 512);

    const ImageEntry* wheel = table().findImage("P3", "wheel");
    ASSERT_NE(wheel, nullptr);
    ASSERT_EQ(wheel->frames.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // Animation frames lie side by side: frame i starts 64*i pixels further right, so frame 2
        // starts at x 228.
        expectFrame(wheel->frames[i], (100.0f + 64 * i) / 1024, (164.0f + 64 * i) / 1024,
                    1 - 82.0f / 512, 1 - 50.0f / 512);
    }
    // Missing attributes keep the previous picture's values (the second "cup", which is not
    // entered), and a set's its sheet size.
    const ImageEntry* kept = table().findImage("P3", "kept");
    ASSERT_NE(kept, nullptr);
    // "kept" takes width 8, height 8 and y 0 from the skipped second "cup". That gives u from
    // 300/1024 to 308/1024 and v from 1 - 8/512 up to 1.
    expectFrame(kept->frames[0], 300.0f / 1024, 308.0f / 1024, 1 - 8.0f / 512, 1.0f);
    const ImageEntry* coin = table().findImage("P1", "coin");
    ASSERT_NE(coin, nullptr);
    // P1 gives no Width or Height, so it keeps P3's 1024.
    EXPECT_EQ(coin->sheetWidth, 1024);
    EXPECT_EQ(coin->frames.size(), 1u);  // AnimNum that is no number reads as 1

    EXPECT_EQ(table().findImageSet("P9"), nullptr);
    EXPECT_EQ(table().findImage("P3", "none"), nullptr);
}

TEST_F(FrameTableTest, CarriageReturnsReadAsLineFeeds) {
    std::string crlf;
    // Rewrites each "\n" as "\r\n". The copy below then drops every "\n", leaving bare "\r" line
    // ends.
    for (const char* c = kImageXml; *c != '\0'; ++c) {
        if (*c == '\n') crlf += "\r\n";
        else crlf += *c;
    }
    std::string crOnly = crlf;
    crOnly.erase(std::remove(crOnly.begin(), crOnly.end(), '\n'), crOnly.end());
    for (const std::string& text : {crlf, crOnly}) {
        // Each variant loads into a fresh shared table, so an entry from the first text cannot
        // satisfy the check on the second.
        FrameTable::purgeSharedFrameTable();
        new FrameTable();
        ImagesetLoader::loadImageXmlText(text, table());
        ASSERT_NE(table().findImage("P3", "wheel"), nullptr);
        EXPECT_EQ(table().findImage("P3", "wheel")->frames.size(), 3u);
    }
}

TEST_F(FrameTableTest, BrokenSetsAndPicturesAreSkippedWithOneLineEach) {
    ScopedLogCapture log;
    ImagesetLoader::loadImageXmlText(
        "<a>"
        "<Imageset Name=\"P2\" Width=\"64\" Height=\"64\"><Image Name=\"x\" Width=\"8\" Height=\"8\"/></Imageset>"
        "<Imageset Name=\"P3\" Imagefile=\"t.png\" Width=\"0\" Height=\"64\"/>"
        "<Imageset Name=\"P4\" Imagefile=\"t.png\" Width=\"64\" Height=\"99999999\"/>"
        "<Imageset Name=\"P5\" Imagefile=\"t.png\" Width=\"64\" Height=\"64\">"
        "<Image Name=\"ok\" XPos=\"0\" YPos=\"0\" Width=\"8\" Height=\"8\"/>"
        "<Image Name=\"negative\" XPos=\"-1\"/>"
        "<Image Name=\"count\" XPos=\"0\" AnimNum=\"-3\"/>"
        "<Image Name=\"huge\" XPos=\"0\" AnimNum=\"2000000000\"/>"
        "<Image Name=\"past\" XPos=\"60\"/>"
        "<Image Name=\"junk\" XPos=\"zero\"/>"
        "<Image Name=\"empty\" XPos=\"0\" Width=\"0\"/>"
        "</Imageset>"
        "</a>",
        table());
    // P3 has a zero width and P4 an oversized height, so neither set is entered.
    EXPECT_EQ(table().findImageSet("P2"), nullptr);  // no picture file
    EXPECT_EQ(table().findImageSet("P3"), nullptr);
    EXPECT_EQ(table().findImageSet("P4"), nullptr);
    ASSERT_NE(table().findImageSet("P5"), nullptr);
    EXPECT_EQ(table().findImageSet("P5")->size(), 1u);
    // Three lines are logged for the rejected sets and six for the rejected pictures in P5. Only
    // "ok" is entered.
    EXPECT_EQ(log.lines.size(), 3u + 6u);

    log.lines.clear();
    // Empty, non-XML, truncated and set-less texts, plus non-text bytes.
    for (const char* junk : {"", "not xml", "<a><Imageset", "<?xml?><a/>", "\x01\x02\xff"}) {
        ImagesetLoader::loadImageXmlText(junk, table());
    }
    // P5 from above is still the only set: the bad texts add nothing and remove nothing.
    EXPECT_EQ(table().imageSets().size(), 1u);
    EXPECT_LE(log.lines.size(), 5u);  // at most one line for each text
}

// The second P2 replaces the first as a whole, so "one" is gone. Its missing Width and Height
// carry over from the previous set, giving 8.
TEST_F(FrameTableTest, ALaterSetOfOneNameReplacesTheEarlier) {
    ImagesetLoader::loadImageXmlText(
        "<r><Imageset Name=\"P2\" Imagefile=\"a.png\" Width=\"8\" Height=\"8\">"
        "<Image Name=\"one\" XPos=\"0\" YPos=\"0\" Width=\"1\" Height=\"1\"/></Imageset>"
        "<Imageset Name=\"P2\" Imagefile=\"b.png\"><Image Name=\"two\"/></Imageset></r>",
        table());
    ASSERT_NE(table().findImageSet("P2"), nullptr);
    EXPECT_EQ(table().findImage("P2", "one"), nullptr);
    ASSERT_NE(table().findImage("P2", "two"), nullptr);
    EXPECT_EQ(table().findImage("P2", "two")->textureFile, "b.png");
    EXPECT_EQ(table().findImage("P2", "two")->sheetWidth, 8);
}

TEST_F(FrameTableTest, PackSetsCopyTheFramesOntoTheFirstSheet) {
    ImagesetLoader::loadImageXmlText(kImageXml, table());
    registerPackImageSets();
    const ImageEntry* cup = table().findImage("P3_1", "cup");
    ASSERT_NE(cup, nullptr);
    EXPECT_EQ(cup->textureFile, "tex/2_1.png");
    EXPECT_EQ(cup->frames[0].corners, table().findImage("P3", "cup")->frames[0].corners);
    EXPECT_EQ(table().findImageSet("P3_1")->size(), table().findImageSet("P3")->size());
    EXPECT_EQ(table().findImage("P3_1", "wheel")->textureFile, "tex/2_1.png");
    EXPECT_EQ(table().findImage("P1_1", "coin")->textureFile, "tex/s_1.png");
    // A copy set "P<n>_1" exists for every n from 1 to 16, even where no P<n> was loaded (P7_1 is
    // empty). None exists past 16.
    for (int pack = 1; pack <= 16; ++pack) {
        EXPECT_NE(table().findImageSet("P" + std::to_string(pack) + "_1"), nullptr) << pack;
    }
    EXPECT_TRUE(table().findImageSet("P7_1")->empty());
    EXPECT_EQ(table().findImageSet("P17_1"), nullptr);
}

TEST_F(FrameTableTest, TheLoaderReadsImageXmlFromTheArchiveOnce) {
    {
        // The archive makes image.xml readable. The first sharedImagesetLoader call loads it into
        // the existing table, and the second call returns the same loader.
        ScopedResourceArchive archive({{"image.xml", kImageXml}});
        ImagesetLoader* loader = ImagesetLoader::sharedImagesetLoader();
        EXPECT_EQ(ImagesetLoader::sharedImagesetLoader(), loader);
        EXPECT_EQ(table().imageSets().size(), 2u);
        ImagesetLoader::purgeSharedImagesetLoader();
        // The loader and the table have separate lifetimes.
        EXPECT_EQ(table().imageSets().size(), 2u);  // the table keeps what was loaded
    }
    FrameTable::purgeSharedFrameTable();
    EXPECT_EQ(FrameTable::sharedFrameTable(), nullptr);
    ScopedLogCapture log;
    // With no table, the loader reads nothing and logs a single line.
    ImagesetLoader::sharedImagesetLoader();  // no table: nothing read, one line
    EXPECT_EQ(log.lines.size(), 1u);
    ImagesetLoader::purgeSharedImagesetLoader();

    new FrameTable();
    // The archive's scope has ended, so there is no image.xml and the new table stays empty.
    ImagesetLoader::sharedImagesetLoader();  // no archive entry: an empty table
    EXPECT_TRUE(table().imageSets().empty());
}
