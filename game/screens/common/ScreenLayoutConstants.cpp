/*
 * Device-dependent layout values pick among three literals through byDevice, which asks
 * screenDeviceClass on each call.
 */
#include "game/screens/common/ScreenLayoutConstants.h"

#include "engine/platform/sdl/PlatformServices.h"

namespace Brivel {

namespace {

using engine2d::CCPoint;
using engine2d::CCRect;

// The tabs of the shop and the player panel: 4-inch phones move them right, the tablet's
// taller screen lifts them by 30 points.
CCRect tabRect(float phoneX, float fourInchX, float y) {
    // Example: tabRect(380, 420, 210) gives (380, 210, 100, 55) on a 3.5-inch phone, (420, 210,
    // 100, 55) on a 4-inch phone and (380, 240, 100, 55) on the tablet.
    return byDevice(CCRect(phoneX, y, 100, 55), CCRect(fourInchX, y, 100, 55), CCRect(phoneX, y + 30, 100, 55));
}

}  // namespace

ScreenDeviceClass screenDeviceClass() {
    // Any device that is not a phone counts as the tablet; the 4-inch test is asked only on
    // phones.
    if (!engine2d::isPhoneDevice()) return ScreenDeviceClass::kTablet;
    return engine2d::isFourInchPhone() ? ScreenDeviceClass::kFourInchPhone : ScreenDeviceClass::kPhone;
}

// The shop tabs stand 55 apart, their own height, so a point on a shared edge lies in two tabs.
CCRect kShopItemTabRect() { return tabRect(380, 420, 210); }
CCRect kShopGoldTabRect() { return tabRect(380, 420, 155); }
CCRect kShopFreeGoldTabRect() { return tabRect(380, 420, 100); }

CCRect kSkillTabRect() { return tabRect(0, 30, 206); }
CCRect kPlayerInfoTabRect() { return tabRect(0, 30, 149); }
CCRect kCharacterTabRect() { return tabRect(0, 30, 93); }

CCPoint kSpecialResultScorePos() { return byDevice(CCPoint(240, 220), CCPoint(240, 210), CCPoint(240, 205)); }
CCPoint kSpecialResultExpBarPos() { return byDevice(CCPoint(248, 146), CCPoint(248, 155), CCPoint(248, 146)); }
CCPoint kSpecialResultCharacterPos() { return byDevice(CCPoint(150, 310), CCPoint(150, 340), CCPoint(180, 310)); }

}  // namespace Brivel
