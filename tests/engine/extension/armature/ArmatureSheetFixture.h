#pragma once

// Armature tests that show images: a resource directory whose archive holds two small sprite
// sheets and a particle list, both sheets loaded into the sprite-frame cache, and a GL surface
// with one point per pixel. Index: sheet layout; the fixture; drawing helpers.

#include "engine/graphics/CCQuadBatcher.h"
#include "tests/engine/extension/armature/ArmatureFixture.h"
#include "tests/engine/platform/PlatformTestFiles.h"
#include "tests/support/GLTestContext.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine2d {
class CCNode;
}  // namespace engine2d

namespace engine2d::extension {
class CCBoneData;
class CCSkin;
}  // namespace engine2d::extension

namespace armaturetest {

using Pixel = std::array<std::uint8_t, 4>;

// "parts.png" (16 x 16): frames "red.png", "green.png", "blue.png" and "yellow.png", 8 x 8
// each, and "tile.v2.png" (the red square again). "more.png" (8 x 8): frame "white.png".
// "spark.plist": red particles of 8 points that stand still where they are born, from "dot.png".
inline constexpr Pixel kRed{255, 0, 0, 255};
inline constexpr Pixel kGreen{0, 255, 0, 255};
inline constexpr Pixel kBlue{0, 0, 255, 255};
inline constexpr Pixel kYellow{255, 255, 0, 255};
inline constexpr Pixel kWhite{255, 255, 255, 255};
inline constexpr Pixel kBlack{0, 0, 0, 255};

class ArmatureSheetFixture : public ArmatureFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Clears the 64 x 64 surface to black under a projection of one point per pixel and
    // starts counting draw calls.
    static void clearSurface();
    // Visits the node as a frame would and returns the draw calls it took.
    static unsigned int drawFrame(engine2d::CCNode* node);
    static Pixel pixel(int x, int y) { return testsupport::GLTestContext::shared().readPixel(x, y); }

private:
    platformtest::TempDirectory m_resources;
    platformtest::TempDirectory m_data;
};

// A sprite display record for the frame name, appended to the bone record.
void addSpriteDisplay(engine2d::extension::CCBoneData* bone, const std::string& frameName);
// The skin the bone shows now, or null.
engine2d::extension::CCSkin* skinOf(engine2d::extension::CCArmature* armature, const std::string& boneName);

}  // namespace armaturetest
