/*
 * Tests how CCSpriteFrameCacheHelper loads sprite sheets from an archive the fixture writes in
 * SetUp. Each test calls addSpriteFrameFromFile with a plist and an image path. It then checks
 * three things: frames in the shared CCSpriteFrameCache, the helper's map from frame name to image
 * path, and the texture atlas kept for each image. The sheets cover backslashed names, one name
 * reused across two images, a sheet with flat numeric keys, an unsupported format number and
 * truncated XML. Together they pin down which inputs make frames, which only map names, and which
 * add nothing at all.
 */
#include "engine/extension/armature/CCSpriteFrameCacheHelper.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCTextureAtlas.h"
#include "tests/engine/extension/armature/ArmatureFileStage.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine2d;
using namespace engine2d::extension;
using namespace sheettest;

namespace {

// One frame entry in the keyed-string shape: a rectangle string plus a zero offset and a 4 by 4
// source size. Sheets of format 1 and format 2 both accept this shape.
std::string formatOne(const std::string& name, const std::string& rect) {
    return dict(name, text("frame", rect) + text("offset", "{0,0}") + text("sourceSize", "{4,4}"));
}

// Wraps the frames in a dictionary whose metadata carries the format number; the tests show that
// format decides whether entries become frames.
std::string sheetOfFormat(int format, const std::string& frames) {
    return dict("metadata", integer("format", format)) + dict("frames", frames);
}

class SpriteFrameCacheHelperTest : public armaturetest::ArmatureFileStage {
protected:
    void SetUp() override {
        ArmatureFileStage::SetUp();
        // The "again" sheet reuses arm.png with a different rectangle, and the "flat" sheet has no
        // metadata and a negative originalWidth; "broken" stops partway through the XML.
        writeArchive(fixtureEntries({
            {"sheets/win.plist", plist(sheetOfFormat(1, formatOne("parts\\arm.png", "{{0,0},{4,4}}") +
                                                            formatOne("parts/leg.png", "{{4,0},{4,4}}")))},
            {"sheets/win.png", solidPng(8, 8)},
            {"sheets/again.plist", plist(sheetOfFormat(2, formatOne("parts/arm.png", "{{2,2},{2,2}}") +
                                                              formatOne("parts/hand.png", "{{0,0},{1,1}}")))},
            {"sheets/again.png", solidPng(4, 4)},
            {"sheets/flat.plist",
             plist(dict("frames", dict("flat.png", real("x", 1) + real("y", 2) + real("width", 3) + real("height", 4) +
                                                      real("offsetX", -1) + real("offsetY", 0.5) +
                                                      integer("originalWidth", -40) + integer("originalHeight", 6))))},
            {"sheets/future.plist", plist(sheetOfFormat(3, formatOne("future.png", "{{0,0},{1,1}}")))},
            {"sheets/broken.plist", testsupport::toBytes("<plist><dict><key>frames</key>")},
        }));
    }

    // Both the helper and the frame cache are reached as shared instances, so a frame the helper
    // adds is visible through frameNamed.
    static CCSpriteFrameCacheHelper* helper() { return CCSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper(); }
    static CCSpriteFrame* frameNamed(const char* name) {
        return CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(name);
    }
};

}  // namespace

// Backslashes are turned into slashes before the name is stored, both in the frame cache and in
// the name-to-image map; an unknown name maps to an empty string.
TEST_F(SpriteFrameCacheHelperTest, BackslashesInFrameNamesBecomeSlashes) {
    EXPECT_TRUE(helper()->addSpriteFrameFromFile("sheets/win.plist", "sheets/win.png"));
    EXPECT_NE(frameNamed("parts/arm.png"), nullptr);
    EXPECT_EQ(frameNamed("parts\\arm.png"), nullptr);
    EXPECT_EQ(helper()->getDisplayImagePath("parts/arm.png"), "sheets/win.png");
    EXPECT_EQ(helper()->getDisplayImagePath("parts/leg.png"), "sheets/win.png");
    EXPECT_EQ(helper()->getDisplayImagePath("never/listed.png"), "");
}

// The second sheet does not replace the cached frame, since its rectangle origin stays 0 rather
// than 2, yet the name now maps to the second sheet's image.
TEST_F(SpriteFrameCacheHelperTest, ALaterSheetKeepsTheFrameButMapsTheNameToItsImage) {
    ASSERT_TRUE(helper()->addSpriteFrameFromFile("sheets/win.plist", "sheets/win.png"));
    CCSpriteFrame* first = frameNamed("parts/arm.png");
    ASSERT_TRUE(helper()->addSpriteFrameFromFile("sheets/again.plist", "sheets/again.png"));
    EXPECT_EQ(frameNamed("parts/arm.png"), first);
    EXPECT_EQ(first->getRectInPixels().origin.x, 0.0f);
    EXPECT_EQ(helper()->getDisplayImagePath("parts/arm.png"), "sheets/again.png");
    EXPECT_NE(frameNamed("parts/hand.png"), nullptr);
}

// Atlases are looked up by image: a frame name leads to its mapped image and from there to that
// image's atlas.
TEST_F(SpriteFrameCacheHelperTest, FramesOfOneImageShareOneAtlas) {
    ASSERT_TRUE(helper()->addSpriteFrameFromFile("sheets/win.plist", "sheets/win.png"));
    ASSERT_TRUE(helper()->addSpriteFrameFromFile("sheets/again.plist", "sheets/again.png"));
    CCTextureAtlas* leg = helper()->getTextureAtlas("parts/leg.png");
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->getCapacity(), 4u);
    EXPECT_EQ(helper()->getTextureAtlasWithImagePath("sheets/win.png"), leg);
    CCTextureAtlas* hand = helper()->getTextureAtlas("parts/hand.png");
    ASSERT_NE(hand, nullptr);
    EXPECT_NE(hand, leg);
    // Because "again" was loaded second, arm.png now maps to again.png and so to the same atlas as
    // hand.png.
    EXPECT_EQ(helper()->getTextureAtlas("parts/arm.png"), hand);  // mapped to the later image
    EXPECT_EQ(helper()->getTextureAtlas("never/listed.png"), nullptr);
}

// With no metadata, entries are read from separate numeric keys, and the untrimmed size takes the
// absolute value, so originalWidth -40 becomes 40. The offset keeps its sign.
TEST_F(SpriteFrameCacheHelperTest, FlatFramesTakeTheAbsoluteUntrimmedSize) {
    ASSERT_TRUE(helper()->addSpriteFrameFromFile("sheets/flat.plist", "sheets/win.png"));
    CCSpriteFrame* flat = frameNamed("flat.png");
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->getOriginalSizeInPixels().width, 40.0f);
    EXPECT_EQ(flat->getOriginalSizeInPixels().height, 6.0f);
    EXPECT_EQ(flat->getRectInPixels().size.height, 4.0f);
    EXPECT_EQ(flat->getOffsetInPixels().x, -1.0f);
}

// An unsupported format still reports success and records the name-to-image mapping, but it
// creates no frame.
TEST_F(SpriteFrameCacheHelperTest, OtherFormatsMapNamesButMakeNoFrames) {
    ASSERT_TRUE(helper()->addSpriteFrameFromFile("sheets/future.plist", "sheets/win.png"));
    EXPECT_EQ(frameNamed("future.png"), nullptr);
    EXPECT_EQ(helper()->getDisplayImagePath("future.png"), "sheets/win.png");
}

// Each case must fail and leave no frame or mapping behind: a missing plist, truncated XML, a
// missing image and a null plist path.
TEST_F(SpriteFrameCacheHelperTest, AnUnreadableListOrImageAddsNothing) {
    struct Case {
        const char* plist;
        const char* image;
    };
    const Case cases[] = {{"sheets/missing.plist", "sheets/win.png"},
                          {"sheets/broken.plist", "sheets/win.png"},
                          {"sheets/win.plist", "sheets/missing.png"},
                          {nullptr, "sheets/win.png"}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.plist ? test.plist : "null");
        EXPECT_FALSE(helper()->addSpriteFrameFromFile(test.plist, test.image));
        EXPECT_EQ(frameNamed("parts/arm.png"), nullptr);
        EXPECT_EQ(helper()->getDisplayImagePath("parts/arm.png"), "");
    }
    // A missing image and an empty path both give no atlas.
    EXPECT_EQ(helper()->getTextureAtlasWithImagePath("sheets/missing.png"), nullptr);
    EXPECT_EQ(helper()->getTextureAtlasWithImagePath(""), nullptr);
}

// The manager's addSpriteFrameFromFile goes through the helper, so both the frame cache and the
// name map are filled.
TEST_F(SpriteFrameCacheHelperTest, TheManagerLoadsSheetsThroughTheHelper) {
    manager()->addSpriteFrameFromFile("sheets/win.plist", "sheets/win.png");
    EXPECT_NE(frameNamed("parts/leg.png"), nullptr);
    EXPECT_EQ(helper()->getDisplayImagePath("parts/leg.png"), "sheets/win.png");
}
