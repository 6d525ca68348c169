/*
 * Tests computeLayoutConstants and UISheetGroups. computeLayoutConstants fills LayoutConstants
 * from the platform memory setting, the design size and online configuration values. UISheetGroups
 * loads the UI sprite sheets in groups, each sheet in its own pixel format, and reads the next
 * group ahead. LayoutConstantsTest snapshots every constant, the design size and the default alpha
 * format in SetUp and restores them in TearDown. SheetGroups records loads through a callback
 * instead of reading files, and PackSheets loads real sheets under a GL test context with warnings
 * captured.
 */
#include "game/foundation/LayoutConstants.h"

#include "engine/base/CCConfiguration.h"
#include "engine/base/CCLog.h"
#include "engine/core/CCDirector.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/PixelFormatSprite.h"
#include "game/foundation/UISheetGroups.h"
#include "tests/game/foundation/FoundationFixtures.h"
#include "tests/support/CallRecorder.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace Brivel;
using engine2d::CCPoint;
using engine2d::CCRect;
using engine2d::CCTexture2D;
using engine2d::CCTexturePixelFormat;
using engine2d::platform::PlatformSettings;

namespace {

// Every layout constant, the design size and the settings as the test found them.
class LayoutConstantsTest : public ::testing::Test {
protected:
    // Saved's member initialisers read the current globals, so constructing one is the snapshot.
    void SetUp() override { saved_ = Saved::take(); }
    // The settings and file utilities are reset after the restore, so a memory or resource option
    // set by a test does not reach the next one.
    void TearDown() override {
        saved_.restore();
        PlatformSettings::shared().reset();
        engine2d::CCFileUtils::purgeFileUtils();
    }

    // Memory is given as the command line would give it, "--memory-mb N". A failed parse stops
    // only this helper.
    static void useMemory(int megabytes) {
        const std::string value = std::to_string(megabytes);
        const char* argv[] = {"test", "--memory-mb", value.c_str()};
        ASSERT_TRUE(PlatformSettings::shared().parseCommandLine(3, argv));
    }

private:
    // A snapshot of all that the tests here may change. restore also puts back the default alpha
    // pixel format, which the sheet loads switch while they run.
    struct Saved {
        CCRect centreCardRect = LayoutConstants::centreCardRect;
        CCPoint mapCloudOrigin = LayoutConstants::mapCloudOrigin;
        CCTexturePixelFormat uiSheetFormat = LayoutConstants::uiSheetFormat;
        CCTexturePixelFormat backgroundFormat = LayoutConstants::backgroundFormat;
        CCTexturePixelFormat defaultTextureFormat = LayoutConstants::defaultTextureFormat;
        int activePackCount = LayoutConstants::activePackCount;
        float fastBuyFactor = LayoutConstants::fastBuyFactor;
        std::string storeUrl = LayoutConstants::storeUrl;
        engine2d::CCSize designSize = gDesignSize;
        engine2d::CCTexturePixelFormat defaultAlphaFormat = CCTexture2D::getDefaultAlphaPixelFormat();

        static Saved take() { return Saved(); }
        void restore() const {
            LayoutConstants::centreCardRect = centreCardRect;
            LayoutConstants::mapCloudOrigin = mapCloudOrigin;
            LayoutConstants::uiSheetFormat = uiSheetFormat;
            LayoutConstants::backgroundFormat = backgroundFormat;
            LayoutConstants::defaultTextureFormat = defaultTextureFormat;
            LayoutConstants::activePackCount = activePackCount;
            LayoutConstants::fastBuyFactor = fastBuyFactor;
            LayoutConstants::storeUrl = storeUrl;
            gDesignSize = designSize;
            CCTexture2D::setDefaultAlphaPixelFormat(defaultAlphaFormat);
        }
    };
    Saved saved_;
};

}  // namespace

// 500 MB is the threshold. 499 and 256 get 16-bit RGB5A1 sheets, RGB565 backgrounds and 4 active
// packs; 500 and 4096 get RGBA8888, RGB888 and 8. The default texture format is RGBA8888 in every
// case.
TEST_F(LayoutConstantsTest, MemoryChoosesTheFormatsAndThePackCount) {
    const struct {
        int megabytes;
        CCTexturePixelFormat sheets;
        CCTexturePixelFormat backgrounds;
        int packs;
    } cases[] = {
        {499, engine2d::kCCTexture2DPixelFormat_RGB5A1, engine2d::kCCTexture2DPixelFormat_RGB565, 4},
        {500, engine2d::kCCTexture2DPixelFormat_RGBA8888, engine2d::kCCTexture2DPixelFormat_RGB888, 8},
        {256, engine2d::kCCTexture2DPixelFormat_RGB5A1, engine2d::kCCTexture2DPixelFormat_RGB565, 4},
        {4096, engine2d::kCCTexture2DPixelFormat_RGBA8888, engine2d::kCCTexture2DPixelFormat_RGB888, 8},
    };
    for (const auto& c : cases) {
        useMemory(c.megabytes);
        computeLayoutConstants();
        EXPECT_EQ(LayoutConstants::uiSheetFormat, c.sheets) << c.megabytes;
        EXPECT_EQ(LayoutConstants::backgroundFormat, c.backgrounds) << c.megabytes;
        EXPECT_EQ(LayoutConstants::activePackCount, c.packs) << c.megabytes;
        EXPECT_EQ(LayoutConstants::defaultTextureFormat, engine2d::kCCTexture2DPixelFormat_RGBA8888);
    }
}

// The expected values fit simple arithmetic. The 200-wide card starts at x (480 - 200) / 2 = 140,
// or 184 on the 568-wide phone. y is (320 - 160) / 2 + 25 = 105, or 125 for a height of 360. The
// cloud sits 40 below the top, at 280 or 320.
TEST_F(LayoutConstantsTest, PositionsFollowTheDesignSize) {
    const struct {
        void (*apply)();
        CCRect card;
        CCPoint cloud;
    } cases[] = {
        {applyPhoneProfile, CCRect(140, 105, 200, 160), CCPoint(0, 280)},
        {applyWidePhoneProfile, CCRect(184, 105, 200, 160), CCPoint(0, 280)},
        {applyPadProfile, CCRect(140, 125, 200, 160), CCPoint(0, 320)},
    };
    for (const auto& c : cases) {
        c.apply();
        computeLayoutConstants();
        EXPECT_TRUE(LayoutConstants::centreCardRect.equals(c.card)) << gDesignSize.width << "x" << gDesignSize.height;
        EXPECT_TRUE(LayoutConstants::mapCloudOrigin.equals(c.cloud));
    }
}

TEST_F(LayoutConstantsTest, TheOnlineConfigurationGivesTheFastBuyFactorAndTheStoreLink) {
    {
        // With a recorder holding no online values, the factor is 1.2 and the store link is empty.
        testsupport::CallRecorder services;
        computeLayoutConstants();
        EXPECT_FLOAT_EQ(LayoutConstants::fastBuyFactor, 1.2f);
        EXPECT_EQ(LayoutConstants::storeUrl, "");
    }
    testsupport::CallRecorder services;
    // The online value is a percentage: 150 becomes a factor of 1.5.
    services.onlineValues["FastBuyK"] = 150;
    services.onlineTexts["BV2StoreURL"] = "https://example.com/brivel";
    computeLayoutConstants();
    EXPECT_FLOAT_EQ(LayoutConstants::fastBuyFactor, 1.5f);
    EXPECT_EQ(LayoutConstants::storeUrl, "https://example.com/brivel");
    // A value the configuration cannot read as a number arrives as 0.
    services.onlineValues["FastBuyK"] = 0;
    // 0 is taken as it stands, giving a factor of 0 rather than the 1.2 used when no value exists.
    computeLayoutConstants();
    EXPECT_FLOAT_EQ(LayoutConstants::fastBuyFactor, 0.0f);
}

namespace {

using Loads = std::vector<std::pair<std::string, CCTexturePixelFormat>>;

class SheetGroups : public LayoutConstantsTest {
protected:
    // Besides recording, the callback checks that the default alpha format already equals the
    // sheet's format while that sheet loads.
    UISheetGroups recorded{[this](const char* sheet, CCTexturePixelFormat format) {
        EXPECT_EQ(CCTexture2D::getDefaultAlphaPixelFormat(), format) << sheet;
        loads.emplace_back(sheet, format);
    }};
    Loads loads;
};

// Short names for the two formats used below: 16-bit with one alpha bit, and 32-bit.
constexpr CCTexturePixelFormat k16 = engine2d::kCCTexture2DPixelFormat_RGB5A1;
constexpr CCTexturePixelFormat k32 = engine2d::kCCTexture2DPixelFormat_RGBA8888;

}  // namespace

TEST_F(SheetGroups, EachGroupLoadsOnceInItsFormats) {
    LayoutConstants::uiSheetFormat = k16;
    LayoutConstants::defaultTextureFormat = k32;
    // The second call of each group records nothing, because a group loads once.
    recorded.loadGroup1();
    recorded.loadGroup1();
    // Sheets with 32 in their name take defaultTextureFormat and the others take uiSheetFormat.
    // After the loads, the default alpha format is left at k32.
    EXPECT_EQ(loads, (Loads{{"UI/M_1", k16}, {"UI/cn/localized32", k32}, {"UI/M32_1", k32}}));
    EXPECT_EQ(CCTexture2D::getDefaultAlphaPixelFormat(), k32);

    loads.clear();
    recorded.loadGroup3();
    recorded.loadGroup3();
    // Group 3 loads group 2's sheets (M_2, M32_2) before its own M32_3.
    EXPECT_EQ(loads, (Loads{{"UI/M_2", k16}, {"UI/M32_2", k32}, {"UI/M32_3", k32}}));

    loads.clear();
    recorded.loadGroup4();
    recorded.loadGroup2();
    // Group 2 was already loaded inside group 3 above, so only group 4's four sheets appear.
    EXPECT_EQ(loads, (Loads{{"UI/M_4", k16}, {"UI/M_4_1", k16}, {"UI/M32_4", k32}, {"UI/M32_4_4", k32}}));
}

// The screens come group after group: a group loaded reads the next one's pictures ahead, in
// the formats its load will ask for; never those of a group loaded already.
TEST_F(SheetGroups, AGroupLoadedReadsTheNextGroupsPicturesAhead) {
    LayoutConstants::uiSheetFormat = k16;
    LayoutConstants::defaultTextureFormat = k32;
    Loads readsAhead;
    // The first callback ignores loads. The second receives only the read-ahead requests.
    UISheetGroups groups{[](const char*, CCTexturePixelFormat) {},
                         [&readsAhead](const char* sheet, CCTexturePixelFormat format) {
                             readsAhead.emplace_back(sheet, format);
                         }};
    // Group 1 reads nothing ahead.
    groups.loadGroup1();
    EXPECT_TRUE(readsAhead.empty());
    groups.loadGroup2();
    EXPECT_EQ(readsAhead, (Loads{{"UI/M32_3", k32}}));
    readsAhead.clear();
    // Group 3 reads all four of group 4's sheets ahead, in the formats their load will use.
    groups.loadGroup3();
    EXPECT_EQ(readsAhead, (Loads{{"UI/M_4", k16}, {"UI/M_4_1", k16}, {"UI/M32_4", k32}, {"UI/M32_4_4", k32}}));
    readsAhead.clear();
    groups.loadGroup4();
    // Neither call reads ahead: group 4 asks for nothing further, and group 3 is already loaded.
    groups.loadGroup3();
    EXPECT_TRUE(readsAhead.empty());
}

TEST_F(SheetGroups, AFreshGroupFourLoadsGroupsTwoAndThreeFirst) {
    LayoutConstants::uiSheetFormat = k32;
    // With uiSheetFormat at k32, every format is the same, so only the order of the sheet names is
    // checked.
    recorded.loadGroup4();
    std::vector<std::string> sheets;
    for (const auto& load : loads) sheets.push_back(load.first);
    EXPECT_EQ(sheets, (std::vector<std::string>{"UI/M_2", "UI/M32_2", "UI/M32_3", "UI/M_4", "UI/M_4_1", "UI/M32_4",
                                                "UI/M32_4_4"}));
}

namespace {

// The game's content pack as the resources, with a GL context for its textures.
class PackSheets : public LayoutConstantsTest {
protected:
    void SetUp() override {
        LayoutConstantsTest::SetUp();
        // The GL context comes first, then the director and the GPU limits, all before any texture
        // is made.
        testsupport::GLTestContext::shared();
        // As in the game, the director (whose creation sets the default pixel format) and the
        // GL limits exist before any texture.
        engine2d::CCDirector::sharedDirector();
        engine2d::CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        // The resources point at the game's content directory given by BRIVEL_TEST_RESOURCE_DIR.
        // The file utilities are purged after the change.
        const std::string resources = BRIVEL_TEST_RESOURCE_DIR;
        const char* argv[] = {"test", "--resources", resources.c_str()};
        ASSERT_TRUE(PlatformSettings::shared().parseCommandLine(3, argv));
        engine2d::CCFileUtils::purgeFileUtils();
        // Only warnings and worse are kept, as "tag: message". The sink that was in place is saved
        // and put back in TearDown.
        previousSink_ = engine2d::ccSetLogSink([this](engine2d::LogLevel level, const char* tag, const char* message) {
            if (level >= engine2d::LogLevel::Warning) logLines.push_back(std::string(tag) + ": " + message);
        });
    }
    void TearDown() override {
        // The sink is restored first. The sprite frame and texture caches are emptied before the
        // base TearDown resets the constants, the settings and the file utilities.
        engine2d::ccSetLogSink(std::move(previousSink_));
        engine2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        engine2d::CCTextureCache::purgeSharedTextureCache();
        LayoutConstantsTest::TearDown();
    }

    static engine2d::CCSpriteFrame* frame(const char* name) {
        return engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(name);
    }

    // Lines of every part but the file layer, whose own line about a missing file comes on top
    // of any loader's.
    std::size_t linesBesideTheFileLayer() const {
        return static_cast<std::size_t>(std::count_if(logLines.begin(), logLines.end(), [](const std::string& line) {
            // The tag is the text before the first colon of each line.
            return !testsupport::isFileLayerTag(line.substr(0, line.find(':')));
        }));
    }

    std::vector<std::string> logLines;  // warnings and errors, "tag: message"

private:
    engine2d::LogSink previousSink_;
};

}  // namespace

TEST_F(PackSheets, TheRealGroupsPutTheirFramesInTheCache) {
    const std::string resources = BRIVEL_TEST_RESOURCE_DIR;
    const char* argv[] = {"test", "--resources", resources.c_str(), "--memory-mb", "256"};
    // 256 MB selects 16-bit UI sheets. computeLayoutConstants must run after the parse for the
    // formats to take effect.
    ASSERT_TRUE(PlatformSettings::shared().parseCommandLine(5, argv));
    computeLayoutConstants();
    UISheetGroups groups;
    groups.loadGroup1();
    groups.loadGroup4();
    EXPECT_TRUE(logLines.empty()) << logLines.front();
    for (const char* name : {"gold.png", "big1.png", "talk.png", "assistant1.png"}) {
        EXPECT_NE(frame(name), nullptr) << name;
    }
    // The sheets without 32 in their names are 16-bit on a small machine; the others never. Group
    // 4's were read ahead when group 3 loaded, in the same formats.
    EXPECT_EQ(frame("gold.png")->getTexture()->getPixelFormat(), k16);
    EXPECT_EQ(frame("talk.png")->getTexture()->getPixelFormat(), k32);
    ASSERT_NE(frame("magic.png"), nullptr);
    EXPECT_EQ(frame("magic.png")->getTexture()->getPixelFormat(), k16);
    // After every load, the default alpha format is back at k32.
    EXPECT_EQ(CCTexture2D::getDefaultAlphaPixelFormat(), k32);
}

TEST_F(PackSheets, AMissingSheetAddsNothingAndSaysSoOnce) {
    UISheetGroups::loadSheet("UI/nothing", k32);
    // One warning in all for a missing sheet, the file layer's included.
    EXPECT_EQ(logLines.size(), 1u);
}

TEST_F(PackSheets, BrokenSheetsFailSoftlyWithOneLineEach) {
    // A 2 x 2 PNG.
    const std::string png("\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06\x00\x00\x00"
                          "\x72\xB6\x0D\x24\x00\x00\x00\x11IDAT\x78\x9C\x63\xF8\xCF\xC0\xF0\x1F\x84\x19\x60\x0C\x00"
                          "\x47\xCA\x07\xF9\x67\x59\x6E\xB7\x00\x00\x00\x00IEND\xAE\x42\x60\x82",
                          74);
    const auto plist = [](const std::string& body) {
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + body + "</dict></plist>\n";
    };
    const std::string frameEntry = "<dict><key>frame</key><string>{{0,0},{2,2}}</string><key>offset</key>"
                              "<string>{0,0}</string><key>sourceSize</key><string>{2,2}</string></dict>";
    // Builds a sheet plist with a metadata format number and a frames dictionary. Format 2 is used
    // for the readable sheets; format 9 is one the loader rejects.
    const auto sheet = [&](int format, const std::string& frames) {
        return plist("<key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
                     "</integer></dict><key>frames</key><dict>" + frames + "</dict>");
    };
    foundationtest::ScopedResourceArchive archive({
        {"UI/good.plist", sheet(2, "<key>good.png</key>" + frameEntry)},
        {"UI/good.png", png},
        {"UI/noimage.plist", sheet(2, "<key>noimage.png</key>" + frameEntry)},
        {"UI/garbage.plist", "<plist><dict><key>frames</key>"},
        {"UI/noframes.plist", plist("<key>metadata</key><dict><key>format</key><integer>2</integer></dict>")},
        {"UI/noframes.png", png},
        {"UI/oddformat.plist", sheet(9, "<key>odd.png</key>" + frameEntry)},
        {"UI/oddformat.png", png},
        {"UI/halfbad.plist", sheet(2, "<key>fine.png</key>" + frameEntry + "<key>bad.png</key><string>x</string>")},
        {"UI/halfbad.png", png},
    });
    const struct {
        const char* sheet;
        const char* frameName;
        bool added;
        std::size_t lines;
    } cases[] = {
        {"UI/good", "good.png", true, 0},        {"UI/noimage", "noimage.png", false, 1},
        {"UI/garbage", nullptr, false, 1},       {"UI/noframes", nullptr, false, 1},
        {"UI/oddformat", "odd.png", false, 1},   {"UI/halfbad", "fine.png", true, 1},
    };
    for (const auto& c : cases) {
        logLines.clear();
        UISheetGroups::loadSheet(c.sheet, k32);
        EXPECT_EQ(logLines.size(), c.lines) << c.sheet << (logLines.empty() ? "" : ": " + logLines.front());
        if (c.frameName) {
            EXPECT_EQ(frame(c.frameName) != nullptr, c.added) << c.sheet;
        }
    }
    EXPECT_EQ(frame("bad.png"), nullptr);
}

TEST_F(PackSheets, SpritesWithAPixelFormatRestoreTheDefault) {
    LayoutConstants::defaultTextureFormat = k32;
    // The sprite's texture is made in RGBA4444; the default alpha format is switched for the load
    // and then set back to k32.
    engine2d::CCSprite* sprite =
        createSpriteWithPixelFormat("UI/M_1.png", engine2d::kCCTexture2DPixelFormat_RGBA4444);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelFormat(), engine2d::kCCTexture2DPixelFormat_RGBA4444);
    EXPECT_EQ(CCTexture2D::getDefaultAlphaPixelFormat(), k32);

    // A missing file gives null and still restores the default. One line comes from outside the
    // file layer, on top of the file layer's own.
    EXPECT_EQ(createSpriteWithPixelFormat("missing.png", engine2d::kCCTexture2DPixelFormat_RGBA4444), nullptr);
    EXPECT_EQ(CCTexture2D::getDefaultAlphaPixelFormat(), k32);
    EXPECT_EQ(linesBesideTheFileLayer(), 1u);
}
