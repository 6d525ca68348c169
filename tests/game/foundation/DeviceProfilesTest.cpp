/*
 * Tests the game's device profiles. Each apply function is called either directly or through the
 * platform's "--device" setting, and the test then reads back the globals it writes: design size,
 * pixel size, layout metrics, artwork scale, playfield sizes and the pad question. TearDown resets
 * the shared platform settings, so a device chosen by one test does not carry into the next.
 */
#include "game/foundation/DeviceProfiles.h"

#include "engine/platform/sdl/DeviceProfile.h"
#include "engine/platform/sdl/PlatformSettings.h"

#include <gtest/gtest.h>

#include <string>

using namespace Brivel;
using engine2d::CCSize;
using engine2d::platform::PlatformSettings;

namespace {

void expectSize(const CCSize& size, float width, float height) {
    EXPECT_FLOAT_EQ(size.width, width);
    EXPECT_FLOAT_EQ(size.height, height);
}

class DeviceProfiles : public ::testing::Test {
protected:
    void TearDown() override { PlatformSettings::shared().reset(); }

    // Builds a three-entry argv the way a command line would arrive. ASSERT_TRUE inside a void
    // helper only returns from the helper, so a parse failure is recorded but the calling test
    // goes on.
    static void useDevice(const std::string& name) {
        const char* argv[] = {"test", "--device", name.c_str()};
        ASSERT_TRUE(PlatformSettings::shared().parseCommandLine(3, argv));
    }
};

}  // namespace

TEST_F(DeviceProfiles, ScreenProfilesSetDesignSizeMetricsAndArtworkScale) {
    applyPhoneProfile();
    expectSize(gDesignSize, 480, 320);
    // The pixel size is twice the design size: 480 x 320 gives 960 x 640.
    expectSize(gDesignSizeInPixels, 960, 640);
    EXPECT_EQ(gLayoutMetrics.cellSize, 20);
    EXPECT_EQ(gLayoutMetrics.maxObjectCells, 6);
    EXPECT_EQ(gLayoutMetrics.minObjectCells, 2);
    EXPECT_FLOAT_EQ(gLayoutMetrics.objectSizeDivisor, 1.6f);
    // The phone's artwork scale is 320/768, about 0.4167. The wide phone below keeps the same
    // value because its design height is still 320.
    EXPECT_FLOAT_EQ(gArtworkScale, 320.0f / 768.0f);

    applyWidePhoneProfile();
    expectSize(gDesignSize, 568, 320);
    expectSize(gDesignSizeInPixels, 1136, 640);
    EXPECT_FLOAT_EQ(gArtworkScale, 320.0f / 768.0f);

    applyPadProfile();
    expectSize(gDesignSize, 480, 360);
    expectSize(gDesignSizeInPixels, 960, 720);
    EXPECT_EQ(gLayoutMetrics.cellSize, 13);
    EXPECT_EQ(gLayoutMetrics.maxObjectCells, 10);
    EXPECT_FLOAT_EQ(gLayoutMetrics.objectSizeDivisor, 2.0f);
    // 0.46875 equals 360/768, the pad's design height over the same 768.
    EXPECT_FLOAT_EQ(gArtworkScale, 0.46875f);
}

// Each game profile's design size must equal the engine DeviceProfile of the same name, so the two
// tables cannot disagree.
TEST_F(DeviceProfiles, DesignSizesAreThePlatformsOwn) {
    const struct {
        const char* device;
        void (*apply)();
    } cases[] = {{"phone", applyPhoneProfile},
                 {"phone4", applyWidePhoneProfile},
                 {"tablet", applyPadProfile}};
    for (const auto& c : cases) {
        c.apply();
        const auto* platform = engine2d::platform::DeviceProfile::named(c.device);
        ASSERT_NE(platform, nullptr);
        expectSize(gDesignSize, platform->designSize.width, platform->designSize.height);
    }
}

// The pad playfield profile switches the artwork scale and isPadProfile whatever screen profile
// came before it. Applying the phone playfield afterwards switches both back.
TEST_F(DeviceProfiles, PlayfieldProfilesAndThePadQuestion) {
    applyWidePhoneProfile();
    applyWidePhonePlayfieldProfile();
    expectSize(gDesignSize, 568, 320);
    expectSize(gPlayfieldDesignSize, 568, 320);
    expectSize(gPlayfieldSize, 3360, 240);
    EXPECT_FLOAT_EQ(gArtworkScale, 320.0f / 768.0f);
    EXPECT_FALSE(isPadProfile());

    applyPadPlayfieldProfile();  // on any device
    expectSize(gPlayfieldSize, 2400, 260);
    EXPECT_FLOAT_EQ(gArtworkScale, 0.46875f);
    EXPECT_TRUE(isPadProfile());

    applyPhonePlayfieldProfile();
    expectSize(gPlayfieldSize, 3360, 240);
    EXPECT_FLOAT_EQ(gArtworkScale, 320.0f / 768.0f);
    EXPECT_FALSE(isPadProfile());
}

// The cases run in order without a reset between them, so each parseCommandLine call must override
// the device chosen by the previous case.
TEST_F(DeviceProfiles, TheDeviceSettingChoosesTheProfile) {
    const struct {
        const char* device;
        float width;
        float height;
        bool pad;
    } cases[] = {{"phone", 480, 320, false}, {"phone4", 568, 320, false}, {"tablet", 480, 360, true}};
    for (const auto& c : cases) {
        useDevice(c.device);
        applyDeviceScreenProfile();
        applyDevicePlayfieldProfile();
        expectSize(gDesignSize, c.width, c.height);
        EXPECT_EQ(isPadProfile(), c.pad) << c.device;
    }
}
