/*
 * Checks that the layout rectangles and positions of shop tabs, player-panel tabs and
 * special-result pieces depend on the device class taken from the "--device" setting. Each case
 * parses a new command line into the shared PlatformSettings and then calls the layout functions,
 * so those functions must read the device class on every call rather than once. TearDown resets
 * the shared settings so a device chosen here does not reach later tests.
 */
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/screens/common/ScreenLayoutConstants.h"
#include "tests/game/ui/GameUiStage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using namespace Brivel;

namespace {

// The device class comes from the "device" setting as the command line gives it.
class ScreenLayout : public ::testing::Test {
protected:
    // The settings are process-wide, so they are reset after every test.
    void TearDown() override { platform::PlatformSettings::shared().reset(); }

    static void useDevice(const char* device) {
        const std::string data = gameuitest::dataDirectory().string();
        // The count of 5 passed below must match this array's length.
        const char* argv[] = {"test", "--data-dir", data.c_str(), "--device", device};
        ASSERT_TRUE(platform::PlatformSettings::shared().parseCommandLine(5, argv));
    }
};

}  // namespace

TEST_F(ScreenLayout, DeviceClassIsTheOneOfTheSettingReadLast) {
    // Asked after every reading of the settings, never fixed earlier.
    const std::vector<std::pair<const char*, ScreenDeviceClass>> cases = {
        {"tablet", ScreenDeviceClass::kTablet},
        {"phone4", ScreenDeviceClass::kFourInchPhone},
        {"phone", ScreenDeviceClass::kPhone},
    };
    // The same fixture reparses the settings three times, so a class cached from the first reading
    // would fail the later cases.
    for (const auto& [device, expected] : cases) {
        SCOPED_TRACE(device);
        useDevice(device);
        EXPECT_EQ(screenDeviceClass(), expected);
    }
}

TEST_F(ScreenLayout, TabsStartFurtherRightOnTheFourInchPhoneAndHigherOnTheTablet) {
    struct Case {
        const char* device;
        float shopX;
        float panelX;
        float lift;
    };
    // The four-inch phone moves shop tabs 40 points right and panel tabs 30 points right; the
    // tablet lifts every tab 30 points. For example, the phone4 item tab is (420, 210, 100, 55).
    const Case cases[] = {{"phone", 380, 0, 0}, {"phone4", 420, 30, 0}, {"tablet", 380, 0, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        useDevice(c.device);
        EXPECT_TRUE(kShopItemTabRect().equals(CCRect(c.shopX, 210 + c.lift, 100, 55)));
        EXPECT_TRUE(kShopGoldTabRect().equals(CCRect(c.shopX, 155 + c.lift, 100, 55)));
        EXPECT_TRUE(kShopFreeGoldTabRect().equals(CCRect(c.shopX, 100 + c.lift, 100, 55)));
        EXPECT_TRUE(kSkillTabRect().equals(CCRect(c.panelX, 206 + c.lift, 100, 55)));
        EXPECT_TRUE(kPlayerInfoTabRect().equals(CCRect(c.panelX, 149 + c.lift, 100, 55)));
        EXPECT_TRUE(kCharacterTabRect().equals(CCRect(c.panelX, 93 + c.lift, 100, 55)));
    }
}

// The phone4 item tab spans x 420–520 and y 210–265; all four corners count as inside, while a
// point 0.1 beyond an edge does not.
TEST_F(ScreenLayout, ATouchOnTheEdgeOfATabIsInside) {
    useDevice("phone4");
    const CCRect tab = kShopItemTabRect();
    for (const CCPoint& corner : {CCPoint(420, 210), CCPoint(520, 265), CCPoint(420, 265), CCPoint(520, 210)}) {
        EXPECT_TRUE(tab.containsPoint(corner)) << corner.x << ", " << corner.y;
    }
    EXPECT_FALSE(tab.containsPoint(CCPoint(419.9f, 230)));
    EXPECT_FALSE(tab.containsPoint(CCPoint(450, 265.1f)));
}

TEST_F(ScreenLayout, SpecialResultPiecesMoveByDevice) {
    struct Case {
        const char* device;
        CCPoint score;
        CCPoint expBar;
        CCPoint character;
    };
    // Each device moves a different piece: phone4 moves the score and the experience bar, and the
    // tablet moves the score and the character.
    const Case cases[] = {
        {"phone", {240, 220}, {248, 146}, {150, 310}},
        {"phone4", {240, 210}, {248, 155}, {150, 340}},
        {"tablet", {240, 205}, {248, 146}, {180, 310}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        useDevice(c.device);
        EXPECT_TRUE(kSpecialResultScorePos().equals(c.score));
        EXPECT_TRUE(kSpecialResultExpBarPos().equals(c.expBar));
        EXPECT_TRUE(kSpecialResultCharacterPos().equals(c.character));
    }
}
