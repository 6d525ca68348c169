/*
 * Tests for the shared sprite-frame cache, which reads property-list sprite sheets from the
 * resource archive. They cover each sheet format's keys, aliases and the record of which sheets
 * are already loaded. They also cover where a sheet's texture is looked up and what a sheet that
 * cannot be read adds. Each test writes the standard archive before it runs. files() lets a test
 * replace or add an entry and rewrite the archive partway through, so a later load sees the new
 * content. frame and cachedTexture query the two shared caches.
 */
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCDictionary.h"
#include "engine/base/CCString.h"
#include "tests/engine/graphics/SheetTestFiles.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace engine2d;
using namespace sheettest;

namespace {

// Sheets of every format. Numbers are pixels.
const std::string kFormat0Frames = dict(
    "zero.png", real("x", 1) + real("y", 2) + real("width", 3.5) + real("height", 4) + real("offsetX", -1.5) +
                    real("offsetY", 2) + integer("originalWidth", -40) + integer("originalHeight", 30));

// Every format-1 frame built here has the same offset, source size and rotated flag. The format-1
// case shows that the rotated flag is not applied.
std::string format1Frame(const std::string& name, const std::string& frame) {
    return dict(name, text("frame", frame) + text("offset", "{1,-1}") + text("sourceSize", "{14,16}") +
                          boolean("rotated", true));
}

// With no texture file name, the texture is looked up at the sheet's path with its extension
// changed to .png, as in sheet1.plist to sheet1.png.
std::string sheet(int format, const std::string& frames, const std::string& textureFileName = "") {
    std::string metadata = integer("format", format);
    if (!textureFileName.empty()) metadata += text("textureFileName", textureFileName);
    return dict("metadata", metadata) + dict("frames", frames);
}

const std::string kSheet1 = sheet(1, format1Frame("one.png", "{{2,4},{10,12}}"));

const std::string kSheet2 =
    sheet(2, dict("two.png", text("frame", "{{0,0},{8,6}}") + text("offset", "{0.5,0}") +
                                 text("sourceSize", "{9,6}") + boolean("rotated", true)) +
                 dict("two-flat.png", text("frame", "{{8,0},{8,6}}") + text("offset", "{0,0}") +
                                          text("sourceSize", "{8,6}") + boolean("rotated", false)));

// The frame's 100 x 100 texture rect keeps only its origin, taking 30 x 20 from spriteSize.
// img/three.png is resolved beside the sheet, as ui/img/three.png.
const std::string kSheet3 =
    sheet(3,
          dict("three.png", text("textureRect", "{{2,4},{100,100}}") + text("spriteSize", "{30,20}") +
                                text("spriteOffset", "{3,-2}") + text("spriteSourceSize", "{36,24}") +
                                boolean("textureRotated", true) + key("aliases") +
                                "<array><string>alias-a</string><string>alias-b</string></array>") +
              dict("three-b.png", text("textureRect", "{{0,0},{5,5}}") + text("spriteSize", "{5,5}") +
                                      text("spriteOffset", "{0,0}") + text("spriteSourceSize", "{5,5}") +
                                      boolean("textureRotated", false)),
          "img/three.png");

class SpriteFrameCacheTest : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // The archive is written before the cache is fetched, so every load in the test reads
        // these files.
        writeArchive(files());
        cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    }

    // The standard files; an extra entry replaces the standard one of its name.
    std::vector<ZipEntry> files(const std::vector<ZipEntry>& extra = {}) {
        // Several entries are meant to fail. lost.plist names a lost.png that is not in the
        // archive, noframes.plist has no frames key, future.plist uses format 4, broken.plist is
        // cut-off XML, and bare has neither an extension nor metadata.
        std::vector<ZipEntry> entries = {
            {"sheet0.plist", plist(dict("frames", kFormat0Frames))},
            {"sheet0.png", solidPng(16, 16)},
            {"sheet1.plist", plist(kSheet1)},
            {"sheet1.png", solidPng(16, 16)},
            {"sheet2.plist", plist(kSheet2)},
            {"sheet2.png", solidPng(16, 8)},
            {"ui/sheet3.plist", plist(kSheet3)},
            {"ui/img/three.png", solidPng(128, 128)},
            {"dup.plist", plist(sheet(1, format1Frame("one.png", "{{0,0},{1,1}}") +
                                             format1Frame("dup-only.png", "{{0,0},{2,2}}")))},
            {"dup.png", solidPng(4, 4)},
            {"other.png", solidPng(2, 2)},
            {"lost.plist", plist(sheet(1, format1Frame("lost-frame.png", "{{0,0},{1,1}}"), "lost.png"))},
            {"noframes.plist", plist(dict("metadata", integer("format", 1)))},
            {"future.plist", plist(sheet(4, format1Frame("future.png", "{{0,0},{1,1}}")))},
            {"broken.plist", testsupport::toBytes("<plist><dict><key>frames</key>")},
            {"bare", plist(dict("frames", dict("bare-frame.png", real("width", 2) + real("height", 2))))},
            {"bare.png", solidPng(2, 2)},
        };
        // A replacement is erased and then appended, so it moves to the end. A name not already
        // present, such as lost.png, is simply appended.
        for (const ZipEntry& entry : extra) {
            const auto same = std::find_if(entries.begin(), entries.end(),
                                           [&](const ZipEntry& e) { return e.name == entry.name; });
            if (same != entries.end()) entries.erase(same);
            entries.push_back(entry);
        }
        return entries;
    }

    CCSpriteFrame* frame(const char* name) const { return cache->getSpriteFrameByName(name); }

    static CCTexture2D* cachedTexture(const char* path) {
        return CCTextureCache::sharedTextureCache()->getTextureForKey(path);
    }

    CCSpriteFrameCache* cache = nullptr;
};

void expectRect(const CCRect& actual, const CCRect& expected, const std::string& what) {
    // The actual rect is printed on failure, because equals alone only reports true or false.
    EXPECT_TRUE(actual.equals(expected)) << what << ": {" << actual.origin.x << "," << actual.origin.y << ","
                                         << actual.size.width << "," << actual.size.height << "}";
}

}  // namespace

TEST_F(SpriteFrameCacheTest, ReadsEveryFormatOfSheet) {
    const struct {
        const char* plist;
        const char* frame;
        const char* texture;
        CCRect rect;
        bool rotated;
        CCPoint offset;
        CCSize originalSize;
    } cases[] = {
        // Format 0 (no metadata): an untrimmed width of -40 reads as 40.
        {"sheet0.plist", "zero.png", "sheet0.png", {1, 2, 3.5f, 4}, false, {-1.5f, 2}, {40, 30}},
        // Format 1 ignores "rotated"; format 2 honours it.
        {"sheet1.plist", "one.png", "sheet1.png", {2, 4, 10, 12}, false, {1, -1}, {14, 16}},
        {"sheet2.plist", "two.png", "sheet2.png", {0, 0, 8, 6}, true, {0.5f, 0}, {9, 6}},
        {"sheet2.plist", "two-flat.png", "sheet2.png", {8, 0, 8, 6}, false, {0, 0}, {8, 6}},
        // Format 3: the rect is the texture rect's origin with the sprite size; the texture is
        // named relative to the property list.
        {"ui/sheet3.plist", "three.png", "ui/img/three.png", {2, 4, 30, 20}, true, {3, -2}, {36, 24}},
    };
    // The sheets are loaded one after another. sheet2.plist is asked for twice, and by the second
    // time its frames are already present.
    for (const auto& c : cases) {
        cache->addSpriteFramesFromPlist(c.plist);
        CCSpriteFrame* read = frame(c.frame);
        ASSERT_NE(read, nullptr) << c.frame;
        expectRect(read->getRectInPixels(), c.rect, c.frame);
        EXPECT_EQ(read->isRotated(), c.rotated) << c.frame;
        EXPECT_TRUE(read->getOffsetInPixels().equals(c.offset)) << c.frame;
        EXPECT_TRUE(read->getOriginalSizeInPixels().equals(c.originalSize)) << c.frame;
        // Texture cache keys are full resource paths, so the format-3 texture is found under
        // ui/img/three.png.
        ASSERT_NE(cachedTexture(c.texture), nullptr) << c.texture;
        EXPECT_EQ(read->getTexture(), cachedTexture(c.texture)) << c.frame;
    }
}

TEST_F(SpriteFrameCacheTest, AliasesFindTheirFrameAndRemovingOneRemovesTheFrame) {
    cache->addSpriteFramesFromPlist("ui/sheet3.plist");
    CCSpriteFrame* three = frame("three.png");
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(frame("alias-a"), three);
    EXPECT_EQ(frame("alias-b"), three);

    // Removing by an alias removes the frame itself and every alias that named it. Other frames
    // from the same sheet stay.
    cache->removeSpriteFrameByName("alias-a");
    EXPECT_EQ(frame("three.png"), nullptr);
    EXPECT_EQ(frame("alias-a"), nullptr);
    EXPECT_EQ(frame("alias-b"), nullptr) << "the other alias names a frame that is gone";
    EXPECT_NE(frame("three-b.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, ASheetIsReadOnceUntilAFrameIsRemoved) {
    cache->addSpriteFramesFromPlist("sheet1.plist");
    // The sheet changes on disk; loading it again reads nothing while it counts as loaded.
    writeArchive(files({{"sheet1.plist", plist(sheet(1, format1Frame("one.png", "{{0,0},{3,3}}") +
                                                            format1Frame("extra.png", "{{0,0},{1,1}}")))}}));
    // The changed sheet is not read again, because sheet1.plist is still recorded as loaded.
    cache->addSpriteFramesFromPlist("sheet1.plist");
    EXPECT_EQ(frame("extra.png"), nullptr);

    // Removing a frame clears the loaded record, so the next load reads the new file: extra.png
    // appears and one.png comes back.
    cache->removeSpriteFrameByName("one.png");
    EXPECT_EQ(frame("one.png"), nullptr);
    cache->addSpriteFramesFromPlist("sheet1.plist");
    EXPECT_NE(frame("extra.png"), nullptr);
    ASSERT_NE(frame("one.png"), nullptr) << "the removed frame comes back";
}

TEST_F(SpriteFrameCacheTest, RemovingAnyFrameLetsEverySheetLoadAgain) {
    cache->addSpriteFramesFromPlist("sheet1.plist");
    cache->addSpriteFramesFromPlist("sheet2.plist");
    // After frames from both sheets are removed, each sheet loads again in either order.
    cache->removeSpriteFrameByName("two.png");
    cache->removeSpriteFrameByName("one.png");
    cache->addSpriteFramesFromPlist("sheet2.plist");
    EXPECT_NE(frame("two.png"), nullptr);
    cache->addSpriteFramesFromPlist("sheet1.plist");
    EXPECT_NE(frame("one.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, TheFirstSheetToDefineAFrameNameKeepsIt) {
    cache->addSpriteFramesFromPlist("sheet1.plist");
    CCSpriteFrame* first = frame("one.png");
    // Loading a sheet keeps any frame name already in the cache and only adds the new names, such
    // as dup-only.png.
    cache->addSpriteFramesFromPlist("dup.plist");
    EXPECT_EQ(frame("one.png"), first);
    expectRect(frame("one.png")->getRectInPixels(), {2, 4, 10, 12}, "one.png");
    EXPECT_NE(frame("dup-only.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AddSpriteFrameReplacesAFrameOfTheSameName) {
    cache->addSpriteFramesFromPlist("sheet1.plist");
    CCSpriteFrame* replacement =
        CCSpriteFrame::createWithTexture(nullptr, CCRect(0, 0, 1, 1), false, CCPointZero, CCSize(1, 1));
    // addSpriteFrame, unlike loading a sheet, overwrites an existing name. A null texture is
    // accepted.
    cache->addSpriteFrame(replacement, "one.png");
    EXPECT_EQ(frame("one.png"), replacement);
}

TEST_F(SpriteFrameCacheTest, ASheetWhoseTextureIsMissingAddsNothingAndIsTriedAgain) {
    // With the texture missing, the sheet adds nothing and is not recorded as loaded.
    cache->addSpriteFramesFromPlist("lost.plist");
    EXPECT_EQ(frame("lost-frame.png"), nullptr);

    // The archive is rewritten with lost.png added, and the retry then succeeds.
    writeArchive(files({{"lost.png", solidPng(2, 2)}}));
    cache->addSpriteFramesFromPlist("lost.plist");
    EXPECT_NE(frame("lost-frame.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, SheetsThatCannotBeReadAddNothing) {
    // These cover, in order, a missing file, cut-off XML, a sheet with no frames key, and an
    // unknown format 4. Each adds nothing.
    for (const char* name : {"missing.plist", "broken.plist", "noframes.plist", "future.plist"}) {
        cache->addSpriteFramesFromPlist(name);
    }
    EXPECT_EQ(frame("future.png"), nullptr) << "an unknown format is not guessed at";
    // A texture file given explicitly that does not exist also adds nothing.
    cache->addSpriteFramesFromPlist("lost.plist", "missing.png");
    EXPECT_EQ(frame("lost-frame.png"), nullptr);
    EXPECT_EQ(frame("unknown"), nullptr);
    EXPECT_EQ(frame(nullptr), nullptr);
}

TEST_F(SpriteFrameCacheTest, ASheetWithoutExtensionOrMetadataUsesItsNamePlusPng) {
    // With neither metadata nor an extension, the texture name is the sheet name plus .png.
    cache->addSpriteFramesFromPlist("bare");
    ASSERT_NE(frame("bare-frame.png"), nullptr);
    EXPECT_EQ(frame("bare-frame.png")->getTexture(), cachedTexture("bare.png"));
}

TEST_F(SpriteFrameCacheTest, AGivenTextureOrImageFileTakesThePlaceOfTheSheetsOwn) {
    // The given file replaces the sheet's own texture, and the sheet's own file is never loaded
    // into the texture cache.
    cache->addSpriteFramesFromPlist("sheet1.plist", "other.png");
    ASSERT_NE(frame("one.png"), nullptr);
    EXPECT_EQ(frame("one.png")->getTexture(), cachedTexture("other.png"));
    EXPECT_EQ(cachedTexture("sheet1.png"), nullptr);

    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage("dup.png");
    // The overload taking a texture object uses that object directly for every frame.
    cache->addSpriteFramesFromPlist("sheet2.plist", texture);
    ASSERT_NE(frame("two.png"), nullptr);
    EXPECT_EQ(frame("two.png")->getTexture(), texture);
}

// A name of one NUL byte reads as empty: such a frame or alias is skipped with one line each,
// the rest of the sheet loads.
TEST_F(SpriteFrameCacheTest, FramesAndAliasesWithoutANameAreSkippedWithOneLineEach) {
    // The sheet dictionary is built in memory, so loading skips file parsing. The format is given
    // as the string "3", and each frame carries only a texture rect and a sprite size.
    const auto frameDictionary = [](CCArray* aliases) {
        CCDictionary* frame = CCDictionary::create();
        frame->setObject(CCString::create("{{0,0},{4,4}}"), "textureRect");
        frame->setObject(CCString::create("{4,4}"), "spriteSize");
        if (aliases != nullptr) frame->setObject(aliases, "aliases");
        return frame;
    };
    CCArray* aliases = CCArray::create();
    aliases->addObject(CCString::create(std::string(1, '\0')));
    aliases->addObject(CCString::create("fine-alias"));
    CCDictionary* frames = CCDictionary::create();
    // The frame key and one alias are a single NUL byte, which reads as an empty name.
    frames->setObject(frameDictionary(nullptr), std::string(1, '\0'));
    frames->setObject(frameDictionary(aliases), "good.png");
    CCDictionary* metadata = CCDictionary::create();
    metadata->setObject(CCString::create("3"), "format");
    CCDictionary* sheetDictionary = CCDictionary::create();
    sheetDictionary->setObject(metadata, "metadata");
    sheetDictionary->setObject(frames, "frames");

    testsupport::LogCapture log;
    cache->addSpriteFramesFromDictionary(sheetDictionary, nullptr);
    // Exactly two lines are logged: one for the nameless frame and one for the nameless alias.
    EXPECT_EQ(log.lines().size(), 2u) << log.text();
    EXPECT_NE(frame("good.png"), nullptr);
    EXPECT_EQ(frame("fine-alias"), frame("good.png"));
    // Nothing is stored under the empty name, yet the good frame and its good alias both load.
    EXPECT_EQ(frame(""), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemoveAllSpriteFramesForgetsFramesAliasesAndSheets) {
    cache->addSpriteFramesFromPlist("ui/sheet3.plist");
    // Removing a null name changes nothing; the frame stays.
    cache->removeSpriteFrameByName(nullptr);
    EXPECT_NE(frame("three.png"), nullptr);

    // removeAllSpriteFrames also forgets which sheets were loaded, so the reload below adds the
    // aliases again.
    cache->removeAllSpriteFrames();
    EXPECT_EQ(frame("three.png"), nullptr);
    EXPECT_EQ(frame("alias-a"), nullptr);
    cache->addSpriteFramesFromPlist("ui/sheet3.plist");
    EXPECT_NE(frame("alias-a"), nullptr);
}

TEST_F(SpriteFrameCacheTest, FramesHoldTheirTextureAfterTheTextureCacheLetsGo) {
    cache->addSpriteFramesFromPlist("sheet1.plist");
    CCTexture2D* texture = cachedTexture("sheet1.png");
    ASSERT_NE(texture, nullptr);
    // The texture survives the clean-up because the frame still holds a reference to it.
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    EXPECT_EQ(cachedTexture("sheet1.png"), texture) << "the frame still uses it";

    // Purging destroys the cache and its frames, dropping the last reference to the texture. The
    // fixture pointer is then refetched so it does not point at the old cache.
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    cache = CCSpriteFrameCache::sharedSpriteFrameCache();
    // With nothing using it now, the texture is dropped from the texture cache.
    CCTextureCache::sharedTextureCache()->removeUnusedTextures();
    EXPECT_EQ(cachedTexture("sheet1.png"), nullptr);
}
