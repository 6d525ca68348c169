/*
 * Checks that resource loaders report a failure as exactly one warning line, with the expected tag
 * and a message that names the file and the reason, while still returning their usual failure
 * result. Each case in the main test replaces the archive with writeArchive, opens a LogCapture
 * just before the load, runs the load, and inspects the captured lines. The fixture purges the
 * bitmap-font configuration cache before the base teardown, so a font parsed in one test cannot be
 * reused by the next. Other tests check that a password never appears in the log, that addChild
 * refuses a null child and logs each refusal, and that a missing animation leaves a sprite as it
 * was.
 */
#include "engine/core/CCNode.h"
#include "engine/graphics/CCBMFontConfiguration.h"
#include "engine/graphics/CCParticleSystemQuad.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/graphics/CCTexturePVR.h"
#include "tests/engine/graphics/SheetTestFiles.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// Every loader that fails says what failed and why in exactly one log line, and fails as it
// always has.

using namespace engine2d;
using namespace sheettest;
using testsupport::LogCapture;

namespace {

class LoadFailureLogTest : public ResourceTest {
protected:
    // Runs before the base teardown, so cached font configurations are gone before the resources
    // they came from are removed.
    void TearDown() override {
        purgeBMFontConfigurationCache();
        ResourceTest::TearDown();
    }
};

// One failing load: its trace name, the archive contents it needs, the load itself, and the tag
// and message fragment expected in the single log line.
struct FailedLoad {
    const char* name;
    std::vector<ZipEntry> entries;
    std::function<bool()> load;  // true when it failed as it should
    const char* tag;
    const char* says;  // part of the one line
};

const std::string kFont = "common lineHeight=12 base=9\npage id=0 file=\"page.png\"\n"
                          "char id=65 x=0 y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=8\n"
                          "char id=66 x=oops y=0 width=8 height=10 xoffset=0 yoffset=1 xadvance=8\n"
                          "kerning first=65 second=66\n";

// Takes the bytes by value and keeps the first count of them, giving a damaged copy.
Bytes firstBytes(Bytes bytes, std::size_t count) {
    bytes.resize(count);
    return bytes;
}

// A minimal particle list that holds only the two keys the particle cases vary.
std::string particle(int emitterType, int maxParticles = 10) {
    return std::string("<plist version=\"1.0\"><dict>") + integer("maxParticles", maxParticles) +
           integer("emitterType", emitterType) + "</dict></plist>";
}

}  // namespace

// Each case must fail in its usual way and leave one Warning line, whose message contains the
// expected text rather than matching it exactly.
TEST_F(LoadFailureLogTest, EachFailedLoadLogsOneLineSayingWhy) {
    const FailedLoad cases[] = {
        {"missing image", {},
         [] { return CCTextureCache::sharedTextureCache()->addImage("absent.png") == nullptr; },
         "archive", "cannot read 'absent.png' from"},
        {"undecodable image", {{"text.png", testsupport::toBytes("plain text")}},
         [] { return CCTextureCache::sharedTextureCache()->addImage("text.png") == nullptr; },
         "image", "cannot decode 'text.png': not a PNG, JPEG or TIFF image"},
        {"truncated PNG", {{"cut.png", firstBytes(solidPng(4, 4), 40)}},
         [] { return CCSprite::create("cut.png") == nullptr; },
         "image", "cannot decode 'cut.png': damaged PNG data"},
        {"PVR of another kind", {{"odd.pvr", Bytes(60, 7)}},
         [] { return CCTextureCache::sharedTextureCache()->addImage("odd.pvr") == nullptr; },
         "texture", "cannot load 'odd.pvr': not a PVR file"},
        {"ETC texture", {{"a.pkm", Bytes(16, 0)}},
         [] { return CCTextureCache::sharedTextureCache()->addImage("a.pkm") == nullptr; },
         "texture", "ETC textures are not supported"},
        {"font with bad lines", {{"f.fnt", testsupport::toBytes(kFont)}},
         [] { return CCBMFontConfiguration::create("f.fnt") != nullptr; },
         "bmfont", "'f.fnt': skipped 2 lines with missing or impossible values (the first is line 4)"},
        {"unreadable property list", {{"p.plist", testsupport::toBytes("<plist><dict><key>")}},
         [] { return CCParticleSystemQuad::create("p.plist") == nullptr; },
         "plist", "not a readable XML property list"},
        {"unknown emitter", {{"p.plist", testsupport::toBytes(particle(7))}},
         [] { return CCParticleSystemQuad::create("p.plist") == nullptr; },
         "particle", "unknown emitterType 7"},
        {"too many particles", {{"p.plist", testsupport::toBytes(particle(0, 20000))}},
         [] { return CCParticleSystemQuad::create("p.plist") == nullptr; },
         "particle", "maxParticles of 20000 is not within 0 to 16384"},
        {"sheet of an unknown format",
         {{"s.plist", plist(dict("frames", "") + dict("metadata", integer("format", 9)))}, {"s.png", solidPng(2, 2)}},
         [] {
             // Loading a sprite sheet returns nothing, so this case always reports success and is
             // judged by its log line alone.
             CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesFromPlist("s.plist");
             return true;
         },
         "sprite sheet", "cannot read 's.plist': format 9 is not one of 0 to 3"},
    };
    for (const FailedLoad& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case replaces the whole archive, so files from earlier cases cannot affect it.
        writeArchive(c.entries);
        // Opened after the archive is written, so only lines logged by the load itself are
        // counted.
        LogCapture log;
        EXPECT_TRUE(c.load());
        // On failure, prints every captured text so that extra or missing lines can be seen.
        ASSERT_EQ(log.lines().size(), 1u) << testing::PrintToString(log.texts());
        EXPECT_EQ(log.lines()[0].tag, c.tag);
        EXPECT_NE(log.lines()[0].message.find(c.says), std::string::npos) << log.lines()[0].message;
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
    }
}

// A failed read with a wrong password names the file and the archive path, but neither the given
// password nor archivePassword().
TEST_F(LoadFailureLogTest, AWrongArchivePasswordIsSaidButNeverShown) {
    writeArchive({{"a.png", solidPng(2, 2)}});
    const std::string secret = "0123456789abcdef0123456789abcdef";
    useSettings({"--archive-password", secret});
    LogCapture log;
    EXPECT_EQ(CCTextureCache::sharedTextureCache()->addImage("a.png"), nullptr);
    ASSERT_EQ(log.texts().size(), 1u);
    // The message is matched in full, including the archive path, and must appear exactly once.
    EXPECT_EQ(log.count("archive", "cannot read 'a.png' from '" + archivePath().string() + "': wrong password"), 1);
    EXPECT_EQ(log.texts()[0].find(secret), std::string::npos);
    EXPECT_EQ(log.texts()[0].find(archivePassword()), std::string::npos);
}

// A null child from a failed create is refused by every addChild overload, with one log line per
// call.
TEST_F(LoadFailureLogTest, ANodeThatDidNotLoadIsLeftOutOfTheTree) {
    CCNode* parent = CCNode::create();
    CCSprite* sprite = CCSprite::create("missing.png");
    ASSERT_EQ(sprite, nullptr);
    // Opened after the failed create, so its missing-image line is not counted among the four.
    LogCapture log;
    parent->addChild(sprite);
    parent->addChild(sprite, 3);
    parent->addChild(sprite, 3, 7);
    // The fourth refusal comes from a different parent, so the count covers parents other than the
    // first.
    CCSprite::create()->addChild(sprite, 1, 1);
    // No children collection is created when every add is refused.
    EXPECT_EQ(parent->getChildren(), nullptr);
    EXPECT_EQ(log.count("node", "addChild: no child to add"), 4);
}

TEST_F(LoadFailureLogTest, AnAnimationAFileNamesButNobodyLoadedLeavesTheSpriteAsItIs) {
    // A failed addImage yields null, and createWithTexture given null yields no sprite.
    CCSprite* sprite = CCSprite::createWithTexture(CCTextureCache::sharedTextureCache()->addImage("missing.png"));
    EXPECT_EQ(sprite, nullptr) << "no texture, no sprite";
    writeArchive({{"a.png", solidPng(4, 2)}});
    sprite = CCSprite::create("a.png");
    ASSERT_NE(sprite, nullptr);
    LogCapture log;
    // "walk" was never put into the animation cache, so the sprite keeps its frame and a line is
    // logged.
    sprite->setDisplayFrameFromAnimation("walk", 2);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"sprite: no animation named 'walk' in the animation cache"});
    // The texture rect still covers the whole 4 by 2 image.
    EXPECT_TRUE(sprite->getTextureRect().equals(CCRect(0, 0, 4, 2)));
}
