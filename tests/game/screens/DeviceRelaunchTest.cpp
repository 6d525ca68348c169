// The game launched on one device, then on another in the same test: each device has a window
// and a GL context of its own, so what the first launch made of GL goes while its context is
// current, and what the second launch needs of the armatures is read again for it.

#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/extension/armature/CCDataReaderHelper.h"
#include "engine/extension/armature/CCSpriteFrameCacheHelper.h"
#include "engine/graphics/CCTexture2D.h"
#include "tests/support/GameStage.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

using namespace engine2d;
using engine2d::extension::CCArmature;
using engine2d::extension::CCArmatureDataManager;
using engine2d::extension::CCDataReaderHelper;
using engine2d::extension::CCSpriteFrameCacheHelper;

namespace {

// A texture that notes the GL context current when it goes. It may outlive the test, so the
// note is shared.
class ContextNotingTexture : public CCTexture2D {
public:
    explicit ContextNotingTexture(std::shared_ptr<void*> endedIn) : endedIn_(std::move(endedIn)) {}
    ~ContextNotingTexture() override { *endedIn_ = SDL_GL_GetCurrentContext(); }

private:
    std::shared_ptr<void*> endedIn_;
};

class DeviceRelaunchTest : public testsupport::GameStage {
protected:
    DeviceRelaunchTest() { autoLaunch = false; }

    void launchOn(const char* device) {
        options = {"--device", device};
        launch();
    }

    // The armatures the start-up reads on the loader thread, handed over a file a frame.
    void runUntilTheArmaturesAreRead() {
        CCDataReaderHelper::sharedDataReaderHelper()->waitForLoaderIdle();
        ASSERT_TRUE(runUntil(
            [] { return CCArmatureDataManager::sharedArmatureDataManager()->getArmatureData("Ani_thing") != nullptr; },
            1.0));
    }
};

// An armature's sheet draws through a texture atlas (a vertex array object and buffers) that the
// armature extension keeps; left to the reset after the test, it would delete the tablet's own
// objects of the same names, the sprite batcher's vertex array among them.
TEST_F(DeviceRelaunchTest, AnArmatureAtlasGoesWhileTheContextItWasMadeInIsCurrent) {
    launchOn("phone");
    void* const phoneContext = SDL_GL_GetCurrentContext();
    ASSERT_NE(phoneContext, nullptr);
    const auto endedIn = std::make_shared<void*>(nullptr);
    auto* texture = new ContextNotingTexture(endedIn);
    EXPECT_NE(CCSpriteFrameCacheHelper::sharedSpriteFrameCacheHelper()->getTextureAtlasWithTexture(texture), nullptr);
    texture->release();  // the atlas holds it
    quit();
    EXPECT_EQ(*endedIn, nullptr) << "a quit on the same device keeps the atlas";

    launchOn("tablet");
    EXPECT_NE(SDL_GL_GetCurrentContext(), phoneContext);
    EXPECT_EQ(*endedIn, phoneContext) << "the atlas went in another context, or not yet";
}

// The round effects' armature, made on each device after the start-up read it, finds every
// bone's picture in the sprite frames of that device's launch.
TEST_F(DeviceRelaunchTest, TheEffectsArmatureShowsItsPicturesOnEachDevice) {
    for (const char* device : {"phone", "tablet"}) {
        SCOPED_TRACE(device);
        launchOn(device);
        runUntilTheArmaturesAreRead();
        logLines.clear();
        ASSERT_NE(CCArmature::create("Ani_thing"), nullptr);
        for (const std::string& line : logLines) ADD_FAILURE() << line;
        quit();
    }
}

}  // namespace
