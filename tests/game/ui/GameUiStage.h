#pragma once

// Shared by the game UI tests: the director on the offscreen GL context with the engine's GL
// view at 480 x 320 points (one point per pixel; the lower-left 64 x 64 pixels can be read
// back), a running scene, the game's content pack as the resources, the phone profile's design
// size, the engine's log lines captured, and touches sent through the director's touch
// dispatcher.

#include "engine/base/CCLog.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/core/CCTouchDispatcher.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/SoundManager.h"
#include "tests/support/DirectorStage.h"
#include "tests/support/DispatcherTouches.h"
#include "tests/support/GLTestContext.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gameuitest {

using Pixel = std::array<std::uint8_t, 4>;

inline ::testing::AssertionResult pixelIs(int x, int y, const Pixel& expected, int tolerance = 0) {
    const Pixel actual = testsupport::GLTestContext::shared().readPixel(x, y);
    for (std::size_t i = 0; i < 4; ++i) {
        if (std::abs(int(actual[i]) - int(expected[i])) > tolerance) {
            return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is (" << int(actual[0]) << ", "
                                                 << int(actual[1]) << ", " << int(actual[2]) << ", "
                                                 << int(actual[3]) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

inline bool near(const engine2d::CCPoint& a, const engine2d::CCPoint& b, float tolerance = 0.01f) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// How many times the sound manager started the sound within the scope; the manager (made for
// the scope) ends with it.
class SoundCount {
public:
    explicit SoundCount(Brivel::SoundId id) : id_(id) { Brivel::SoundManager::sharedSoundManager()->stopEffect(id_); }
    ~SoundCount() { Brivel::SoundManager::purgeSoundManager(); }
    SoundCount(const SoundCount&) = delete;
    SoundCount& operator=(const SoundCount&) = delete;

    std::size_t started() const { return Brivel::SoundManager::sharedSoundManager()->playingHandles(id_).size(); }

private:
    Brivel::SoundId id_;
};

// The data directory of the whole test program (the platform fixes the Documents path at its
// first use); removed when the program ends.
std::filesystem::path dataDirectory();

class GameUiStage : public testsupport::DirectorStage {
public:
    // The pack the build made; the test program depends on it.
    static std::filesystem::path packDirectory() { return BRIVEL_TEST_RESOURCE_DIR; }

protected:
    void SetUp() override {
        DirectorStage::SetUp();
        const std::string resources = packDirectory().string();
        const std::string data = dataDirectory().string();
        const char* argv[] = {"test", "--resources", resources.c_str(), "--data-dir", data.c_str()};
        ASSERT_TRUE(engine2d::platform::PlatformSettings::shared().parseCommandLine(5, argv));
        engine2d::CCFileUtils::purgeFileUtils();
        Brivel::applyPhoneProfile();
        previousSink_ = engine2d::ccSetLogSink([this](engine2d::LogLevel, const char* tag, const char* message) {
            logLines.push_back(std::string(tag) + ": " + message);
        });
        // Touch points come back from the view exactly.
        director->setProjection(engine2d::kCCDirectorProjection2D);
        touches_.emplace();
        dispatcher = touches_->dispatcher();
        scene = engine2d::CCScene::create();
        show(scene);
    }

    void TearDown() override {
        if (touches_) touches_->cancelHeld();  // a touch left down by a failing test
        DirectorStage::TearDown();
        director->setProjection(engine2d::kCCDirectorProjectionDefault);
        touches_.reset();
        engine2d::ccSetLogSink(std::move(previousSink_));
        engine2d::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        engine2d::CCTextureCache::purgeSharedTextureCache();
        engine2d::CCFileUtils::purgeFileUtils();
        engine2d::platform::PlatformSettings::shared().reset();
    }

    void setUpWindow() override {
        testsupport::GLTestContext::shared();
        engine2d::CCEGLView* view = engine2d::CCEGLView::sharedOpenGLView();
        view->setFrameSize(480, 320);
        view->setDesignResolutionSize(480, 320, engine2d::kResolutionExactFit);
        if (director->getOpenGLView() != view) director->setOpenGLView(view);
    }

    // Runs frames of `seconds` until `total` seconds have passed (the last one may be shorter).
    void run(double total, double seconds = kFrameSeconds) {
        while (total > 1e-9) {
            const double step = total < seconds ? total : seconds;
            frame(step);
            total -= step;
        }
    }

    // Touches at points of the 480 x 320 window, GL coordinates (the view's y grows downwards).
    void down(const engine2d::CCPoint& at) { touches_->press(at); }  // each press is a new finger
    void move(const engine2d::CCPoint& at) { touches_->move(at); }
    void up(const engine2d::CCPoint& at) { touches_->up(at); }
    void tap(const engine2d::CCPoint& at) {
        down(at);
        up(at);
    }

    // A texture of one colour (RGBA, not premultiplied), made in the test.
    static engine2d::CCTexture2D* solidTexture(int width, int height, std::uint32_t rgba) {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
            pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
            pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
            pixels[i + 3] = static_cast<std::uint8_t>(rgba);
        }
        auto* image = new engine2d::CCImage();
        EXPECT_TRUE(image->initWithRawData(pixels.data(), width, height));
        auto* texture = new engine2d::CCTexture2D();
        EXPECT_TRUE(texture->initWithImage(image));
        image->release();
        texture->autorelease();
        return texture;
    }
    // A sprite frame of a whole solid texture; autoreleased.
    static engine2d::CCSpriteFrame* solidFrame(int width, int height, std::uint32_t rgba = 0xFFFFFFFF) {
        const engine2d::CCRect rect(0, 0, static_cast<float>(width), static_cast<float>(height));
        return engine2d::CCSpriteFrame::createWithTexture(solidTexture(width, height, rgba), rect, false,
                                                          engine2d::CCPointZero, rect.size);
    }

    engine2d::CCTouchDispatcher* dispatcher = nullptr;
    engine2d::CCScene* scene = nullptr;  // running, empty at the start
    std::vector<std::string> logLines;   // "tag: message"

private:
    std::optional<testsupport::DispatcherTouches> touches_;
    engine2d::LogSink previousSink_;
};

}  // namespace gameuitest
