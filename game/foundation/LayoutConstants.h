#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/graphics/CCTexture2D.h"

#include <string>

namespace Brivel {

// Process-wide values chosen once at start-up from the design size, the machine's physical
// memory and the online configuration; read everywhere afterwards. Main thread only.
struct LayoutConstants {
    // Machines with less physical memory than this get 16-bit sheets and fewer object packs.
    static constexpr unsigned int kLowMemoryMB = 500;

    static engine2d::CCRect centreCardRect;   // big-level select: a touch inside picks the centre card
    static engine2d::CCPoint mapCloudOrigin;  // level map: where the drifting cloud starts
    static engine2d::CCTexturePixelFormat uiSheetFormat;         // the UI sheets and object pictures
    static engine2d::CCTexturePixelFormat backgroundFormat;      // full-screen backgrounds
    static engine2d::CCTexturePixelFormat defaultTextureFormat;  // restored after a temporary change
    static int activePackCount;  // object packs drawn as active for each round
    static float fastBuyFactor;  // price factor of the round's fast-buy board
    static std::string storeUrl;  // appended to shares and opened by the shop; may be empty
};

// Sets every field of LayoutConstants: the two positions from gDesignSize, the formats and the
// pack count from getPhysicalMemoryMB, the fast-buy factor ("FastBuyK" / 100) and the store link
// ("BV2StoreURL") from the online configuration. A start-up step.
void computeLayoutConstants();

}  // namespace Brivel
