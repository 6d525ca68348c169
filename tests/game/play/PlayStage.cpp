/*
 * Implements the PlayStage fixture and the export-file writer the effect tests use. SetUp clears
 * armature and frame caches left by earlier tests, captures the engine log, points resources at a
 * temporary archive, applies the phone profiles, and shows an empty scene on an exact-fit 480 x
 * 320 view. TearDown undoes each of these, purging the same caches, resetting the file utilities
 * and platform settings, and restoring the previous log sink. The helpers build sprite frames from
 * raw pixels, step the director, route touches, count playing sounds and find armatures.
 */
#include "tests/game/play/PlayStage.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCConfiguration.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCDataReaderHelper.h"
#include "engine/extension/armature/CCSpriteFrameCacheHelper.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/foundation/DeviceProfiles.h"
#include "tests/support/GameStage.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/ResourceFixture.h"

#include <sstream>

namespace playtest {

// Bone i sits at x = 20 * i with z = i. For bones {"1", "2"}, "1" is at x 0 and "2" is at x 20.
// Each movement lasts `frames` frames, and every bone has two keyframes: x 0 at frame 0 and x
// `shift` at the last frame.
std::string exportJson(const std::string& armature, const std::vector<std::string>& bones,
                       const std::vector<TestMovement>& movements) {
    std::ostringstream json;
    json << R"({"armature_data": [{"name": ")" << armature << R"(", "version": 0.35, "bone_data": [)";
    for (std::size_t index = 0; index < bones.size(); ++index) {
        // The index is written as a separator flag, so no comma comes before the first element.
        json << (index ? ", " : "") << R"({"name": ")" << bones[index] << R"(", "parent": "", "x": )" << index * 20
             << R"(, "y": 0, "z": )" << index
             << R"(, "display_data": [{"displayType": 0, "name": "part.png", "skin_data": [{"x": 0, "y": 0}]}]})";
    }
    json << R"(]}], "animation_data": [{"name": ")" << armature << R"(", "mov_data": [)";
    for (std::size_t index = 0; index < movements.size(); ++index) {
        const TestMovement& movement = movements[index];
        // Both the duration and the tween duration use the frame count, so the tween spans the
        // whole movement.
        json << (index ? ", " : "") << R"({"name": ")" << movement.name << R"(", "dr": )" << movement.frames
             << R"(, "lp": )" << (movement.loop ? "true" : "false") << R"(, "to": 0, "drTW": )" << movement.frames
             << R"(, "twE": 0, "mov_bone_data": [)";
        for (std::size_t bone = 0; bone < bones.size(); ++bone) {
            json << (bone ? ", " : "") << R"({"name": ")" << bones[bone] << R"(", "dl": 0, "frame_data": [)"
                 << R"({"fi": 0, "x": 0, "dI": 0, "twE": 0}, {"fi": )" << movement.frames << R"(, "x": )"
                 << movement.shift << R"(, "dI": 0}]})";
        }
        json << "]}";
    }
    json << "]}]}";
    return json.str();
}

void PlayStage::SetUp() {
    // The base fixture is set up first, since the steps below use its director.
    DirectorStage::SetUp();
    // A whole-game test before this one leaves the game's armatures and frames loaded.
    engine2d::extension::CCDataReaderHelper::purgeDataReaderHelper();
    engine2d::extension::CCArmatureDataManager::purgeArmatureDataManager();
    engine2d::extension::CCSpriteFrameCacheHelper::purgeSpriteFrameCacheHelper();
    engine2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    // The sink captures `this`, so TearDown has to put the previous sink back before the fixture
    // goes away.
    previousSink_ = engine2d::ccSetLogSink([this](engine2d::LogLevel, const char* tag, const char* message) {
        logLines.push_back(std::string(tag) + ": " + message);
    });
    // The platform fixes the Documents path at its first use: every fixture of the program shares one.
    testsupport::GameStage::emptyProgramDataDirectory();
    ASSERT_TRUE(testsupport::useResourceDirectories(resources_.path(), testsupport::GameStage::programDataDirectory()));
    engine2d::CCConfiguration::sharedConfiguration()->gatherGPUInfo();
    // An empty archive is written, so the file utilities start from a known "game.res" before any
    // test replaces it.
    writeArchive({});

    Brivel::applyPhoneProfile();
    Brivel::applyPhonePlayfieldProfile();
    services.install(testsupport::CallRecorder::kServices);

    // Touch points come back from the view exactly.
    testsupport::GLTestContext::shared();
    engine2d::CCEGLView* view = engine2d::CCEGLView::sharedOpenGLView();
    // The frame and the design resolution are the same size, with exact fit, so window points map
    // to design points 1:1.
    view->setFrameSize(480, 320);
    view->setDesignResolutionSize(480, 320, engine2d::kResolutionExactFit);
    if (director->getOpenGLView() != view) director->setOpenGLView(view);
    director->setProjection(engine2d::kCCDirectorProjection2D);
    // The touch helper is created only after the director has its view.
    touches_.emplace();
    scene = engine2d::CCScene::create();
    show(scene);
}

void PlayStage::TearDown() {
    // The previous log sink comes back last, so messages logged while caches and services are
    // purged still reach logLines.
    DirectorStage::TearDown();
    director->setProjection(engine2d::kCCDirectorProjectionDefault);
    touches_.reset();
    Brivel::SoundManager::purgeSoundManager();
    services.uninstall();
    engine2d::extension::CCDataReaderHelper::purgeDataReaderHelper();
    engine2d::extension::CCArmatureDataManager::purgeArmatureDataManager();
    engine2d::extension::CCSpriteFrameCacheHelper::purgeSpriteFrameCacheHelper();
    engine2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    engine2d::CCTextureCache::purgeSharedTextureCache();
    engine2d::CCFileUtils::purgeFileUtils();
    engine2d::platform::PlatformSettings::shared().reset();
    engine2d::ccSetLogSink(std::move(previousSink_));
}

void PlayStage::writeArchive(const std::vector<testsupport::ZipEntry>& entries) {
    testsupport::writeResourceArchive(resources_.path(), entries);
}

void PlayStage::testFrame(const std::string& name, float width, float height) {
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    // Four bytes per pixel, all 0xFF: an opaque white RGBA image. For the 16 x 16 default that is
    // 1024 bytes.
    const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4), 0xFF);
    auto* image = new engine2d::CCImage();
    EXPECT_TRUE(image->initWithRawData(pixels.data(), w, h));
    auto* texture = new engine2d::CCTexture2D();
    EXPECT_TRUE(texture->initWithImage(image));
    // Each release balances the matching new once the object has been passed on.
    image->release();
    const engine2d::CCRect rect(0, 0, width, height);
    engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        engine2d::CCSpriteFrame::createWithTexture(texture, rect, false, engine2d::CCPointZero, rect.size),
        name.c_str());
    texture->release();
}

void PlayStage::run(double seconds) {
    // The small tolerance stops a leftover rounding error from adding an extra frame. run(5 *
    // kFrameSeconds) gives five frames.
    for (; seconds > 1e-9; seconds -= kFrameSeconds) frame(kFrameSeconds);
}

void PlayStage::touch(unsigned int phase, const engine2d::CCPoint& at) {
    if (phase == engine2d::kCCTouchBegan) {
        // Later phases always go to finger 0, so only the first finger can move or lift.
        touches_->press(at);  // each press is a new finger
    } else {
        touches_->touch(0, phase, at);
    }
}

std::size_t PlayStage::playing(Brivel::SoundId id) {
    return Brivel::SoundManager::sharedSoundManager()->playingHandles(id).size();
}

engine2d::extension::CCArmature* PlayStage::findArmature(engine2d::CCNode* node, const std::string& name) {
    // Only the node's direct children are searched. A node that has never had children returns
    // null.
    if (!node->getChildren()) return nullptr;
    for (engine2d::CCObject* child : *node->getChildren()) {
        auto* armature = dynamic_cast<engine2d::extension::CCArmature*>(child);
        if (armature && armature->getName() == name) return armature;
    }
    return nullptr;
}

}  // namespace playtest
