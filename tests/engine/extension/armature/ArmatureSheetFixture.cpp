/*
 * Stages what armature tests need to draw sprites from sheets. SetUp builds an archive in the
 * resource directory with a four-colour 16 x 16 sheet, a plain white 8 x 8 sheet, a dot texture
 * and a particle list, then loads both sheet plists into the shared sprite-frame cache and clears
 * the surface. TearDown undoes the shared state in a fixed order: it flushes queued quads, purges
 * the sprite-frame helper, the sprite-frame cache, the texture cache and the file utilities,
 * resets the platform settings, and fails the test if a GL error is left. drawFrame clears the
 * surface, visits a node, flushes and returns the draw-call count.
 */
#include "tests/engine/extension/armature/ArmatureSheetFixture.h"

#include "engine/base/CCConfiguration.h"
#include "engine/extension/armature/CCBone.h"
#include "engine/extension/armature/CCBoneData.h"
#include "engine/extension/armature/CCDisplayManager.h"
#include "engine/extension/armature/CCSkin.h"
#include "engine/extension/armature/CCSpriteDisplayData.h"
#include "engine/extension/armature/CCSpriteFrameCacheHelper.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/graphics/ccGLStateCache.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/engine/graphics/SheetTestFiles.h"

#include <GLES2/gl2.h>

#include <vector>

using namespace engine2d;
using namespace engine2d::extension;
using namespace sheettest;

namespace armaturetest {

namespace {

// Straight-alpha RGBA, top row first: red and green above, blue and yellow below.
Bytes partsPng() {
    // Pixels go in row by row, four bytes each; the quadrant follows from y < 8 and x < 8, so
    // pixel (12, 3) is green and pixel (3, 12) is blue.
    std::vector<unsigned char> pixels;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Pixel& colour = y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kYellow);
            pixels.insert(pixels.end(), colour.begin(), colour.end());
        }
    }
    return testsupport::encodeRgbaPng(16, 16, pixels);
}

// A plist dict for one frame: its rectangle in the sheet, no offset, an 8 x 8 source size and no
// rotation.
std::string frame(const std::string& name, const std::string& rect) {
    return dict(name, text("frame", rect) + text("offset", "{0,0}") + text("sourceSize", "{8,8}") +
                          boolean("rotated", false));
}

// Sheet plist body: metadata with format 2, then the frames dict.
std::string sheet(const std::string& frames) {
    return dict("metadata", integer("format", 2)) + dict("frames", frames);
}

// Particle keys for "spark.plist": the integer keys come first, then the real ones from the table
// below.
std::string sparkList() {
    std::string body = integer("maxParticles", 60) + integer("emitterType", 0) + text("textureFileName", "dot.png") +
                       integer("blendFuncSource", 1) + integer("blendFuncDestination", 771);
    const std::pair<const char*, double> reals[] = {
        {"duration", -1},       {"particleLifespan", 1}, {"startParticleSize", 8}, {"finishParticleSize", -1},
        {"startColorRed", 1},   {"startColorAlpha", 1},  {"finishColorRed", 1},    {"finishColorAlpha", 1},
        {"speed", 0},           {"angle", 0},            {"gravityx", 0},          {"gravityy", 0},
        {"sourcePositionx", 0}, {"sourcePositiony", 0},
    };
    // Each real is written in table order.
    for (const auto& [name, value] : reals) body += real(name, value);
    return body;
}

}  // namespace

void ArmatureSheetFixture::SetUp() {
    ArmatureFixture::SetUp();
    // The resource and documents directories are registered before any file is written or loaded,
    // so the plists and images resolve through them.
    ASSERT_TRUE(testsupport::useResourceDirectories(m_resources.path(), m_data.path() / "documents"));
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();

    const std::vector<ZipEntry> entries = {
        {"parts.png", partsPng()},
        {"parts.plist", plist(sheet(frame("red.png", "{{0,0},{8,8}}") + frame("green.png", "{{8,0},{8,8}}") +
                                    frame("blue.png", "{{0,8},{8,8}}") + frame("yellow.png", "{{8,8},{8,8}}") +
                                    frame("tile.v2.png", "{{0,0},{8,8}}")))},
        {"more.png", solidPng(8, 8, 0xFFFFFFFF)},
        {"more.plist", plist(sheet(frame("white.png", "{{0,0},{8,8}}")))},
        {"dot.png", solidPng(2, 2, 0xFFFFFFFF)},
        {"spark.plist", plist(sparkList())},
    };
    // The archive has to exist before the plists are loaded below, since those loads read from it.
    testsupport::writeResourceArchive(m_resources.path(), entries);

    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesFromPlist("parts.plist");
    CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesFromPlist("more.plist");
    // Checks that the second sheet loaded as well, so every test can rely on frames from both
    // sheets.
    ASSERT_NE(CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("white.png"), nullptr);
    clearSurface();
}

void ArmatureSheetFixture::TearDown() {
    // The base teardown runs first; quads still queued are flushed before the texture and frame
    // caches are purged.
    ArmatureFixture::TearDown();
    CCQuadBatcher::shared().flush();
    CCSpriteFrameCacheHelper::purgeSpriteFrameCacheHelper();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    CCFileUtils::purgeFileUtils();
    platform::PlatformSettings::shared().reset();
    // The VAO is unbound before the error check, so any GL error the test left behind fails the
    // test here.
    ccGLBindVAO(0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

void ArmatureSheetFixture::clearSurface() {
    testsupport::GLTestContext::shared().resetToPixelProjection();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Zeroes the draw counter, so a count read afterwards covers only draws made after this clear.
    ccResetGLDraws();
}

unsigned int ArmatureSheetFixture::drawFrame(CCNode* node) {
    clearSurface();
    node->visit();
    // Quads still queued in the batcher are drawn on flush, so the flush comes before the count is
    // read.
    CCQuadBatcher::shared().flush();
    return ccGetGLDraws();
}

void addSpriteDisplay(CCBoneData* bone, const std::string& frameName) {
    // The reference from new is dropped once the record is appended to the bone.
    auto* display = new CCSpriteDisplayData();
    display->displayName = frameName;
    addDisplay(bone, display);
    display->release();
}

CCSkin* skinOf(CCArmature* armature, const std::string& boneName) {
    CCBone* bone = armature->getBone(boneName);
    // Null when the armature has no bone of that name, or when the bone's render node is not a
    // CCSkin.
    return bone ? dynamic_cast<CCSkin*>(bone->getDisplayManager()->getDisplayRenderNode()) : nullptr;
}

}  // namespace armaturetest
