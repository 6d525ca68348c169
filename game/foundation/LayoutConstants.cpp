/*
 * Fills the process-wide values that LayoutConstants declares. The static fields start out as the
 * large-memory choices, so code that reads them before start-up sees those. computeLayoutConstants
 * then overwrites every field from gDesignSize, the physical memory reading and the online
 * configuration, so it has to run after the design size is set and OutsideServices is usable.
 */
#include "game/foundation/LayoutConstants.h"

#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/OutsideServices.h"

namespace Brivel {

using engine2d::CCTexturePixelFormat;

engine2d::CCRect LayoutConstants::centreCardRect;
engine2d::CCPoint LayoutConstants::mapCloudOrigin;
CCTexturePixelFormat LayoutConstants::uiSheetFormat = engine2d::kCCTexture2DPixelFormat_RGBA8888;
CCTexturePixelFormat LayoutConstants::backgroundFormat = engine2d::kCCTexture2DPixelFormat_RGB888;
CCTexturePixelFormat LayoutConstants::defaultTextureFormat = engine2d::kCCTexture2DPixelFormat_RGBA8888;
int LayoutConstants::activePackCount = 8;
// The online default, so rules that price fast buys before the start-up see the usual factor.
float LayoutConstants::fastBuyFactor = 1.2f;
std::string LayoutConstants::storeUrl;

void computeLayoutConstants() {
    const float width = gDesignSize.width;
    const float height = gDesignSize.height;
    // Centred horizontally; its centre 25 points above the screen's.
    LayoutConstants::centreCardRect = engine2d::CCRect(width / 2 - 100, height / 2 - 55, 200, 160);
    // The cloud starts at the left edge, 40 points below the top of the design height.
    LayoutConstants::mapCloudOrigin = engine2d::CCPoint(0, height - 40);

    // Both branches set all three memory-dependent fields, so a second call leaves no value from
    // an earlier run.
    if (engine2d::getPhysicalMemoryMB() < LayoutConstants::kLowMemoryMB) {
        LayoutConstants::uiSheetFormat = engine2d::kCCTexture2DPixelFormat_RGB5A1;
        LayoutConstants::backgroundFormat = engine2d::kCCTexture2DPixelFormat_RGB565;
        LayoutConstants::activePackCount = 4;
    } else {
        LayoutConstants::uiSheetFormat = engine2d::kCCTexture2DPixelFormat_RGBA8888;
        LayoutConstants::backgroundFormat = engine2d::kCCTexture2DPixelFormat_RGB888;
        LayoutConstants::activePackCount = 8;
    }
    // Set whatever the memory, so the value a temporary change restores is always 32-bit.
    LayoutConstants::defaultTextureFormat = engine2d::kCCTexture2DPixelFormat_RGBA8888;

    OutsideServices& services = OutsideServices::shared();
    // The config value is an integer in hundredths: the default 120 gives 1.2, the same as the
    // static's starting value, and 135 gives 1.35.
    LayoutConstants::fastBuyFactor =
        static_cast<float>(services.getOnlineConfigInt("FastBuyK", 120) / 100.0);
    LayoutConstants::storeUrl = services.getOnlineConfigString("BV2StoreURL");
}

}  // namespace Brivel
