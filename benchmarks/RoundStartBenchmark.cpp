// A round as the level map starts it: the whole game booted in the process on the content pack
// the build made, then from MainGameState::scene to the first frame drawn with the level set up
// under the loading layer (the world's level is ready and the player may tap). The world's own
// 2 s pause before the set-up is game time: the clock jumps over it instead of drawing it.

#include "app/sdl/AppController.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameStartup.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/UISheetGroups.h"
#include "game/play/GameLoadingLayer.h"
#include "game/play/GameWorld.h"
#include "game/play/MainGameState.h"
#include "tests/support/EngineReset.h"
#include "tests/support/TestFiles.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using namespace engine2d;

cc_timeval gNow{1000, 0};
void steppedClock(cc_timeval& now) { now = gNow; }

void advance(double seconds) {
    const long long micros = static_cast<long long>(gNow.tv_sec) * 1000000 + gNow.tv_usec +
                             std::llround(seconds * 1e6);
    gNow.tv_sec = static_cast<std::int32_t>(micros / 1000000);
    gNow.tv_usec = static_cast<std::int32_t>(micros % 1000000);
}

void frame(double seconds = 1.0 / 60) {
    advance(seconds);
    CCDirector::sharedDirector()->mainLoop();
}

// The game of `brivel --headless` on the phone, started in this process and ended with it.
class BootedGame {
public:
    explicit BootedGame(const std::string& dataDirectory) {
        Brivel::registerGameSettings();
        const char* argv[] = {"brivel", "--resources", BRIVEL_BENCH_RESOURCE_DIR, "--data-dir",
                              dataDirectory.c_str(), "--headless"};
        started_ = platform::PlatformSettings::shared().parseCommandLine(6, argv);
        if (!started_) return;
        CCPoolManager::sharedPoolManager()->push();
        CCTime::setSource(steppedClock);
        application_ = std::make_unique<Brivel::AppDelegate>();
        testsupport::leaveGLContext();  // the game's window takes over the GL context
        controller_ = std::make_unique<app::AppController>();
        started_ = controller_->didFinishLaunching();
        frame();
        frame();
    }

    ~BootedGame() {
        if (application_) {
            CCDirector::sharedDirector()->replaceScene(CCScene::create());
            frame();
            frame();
            application_.reset();
            CCPoolManager::sharedPoolManager()->pop();
            CCTime::setSource(nullptr);
            Brivel::UISheetGroups::shared() = Brivel::UISheetGroups();
        }
        platform::PlatformSettings::shared().reset();
    }

    bool started() const { return started_; }

private:
    bool started_ = false;
    std::unique_ptr<Brivel::AppDelegate> application_;
    std::unique_ptr<app::AppController> controller_;
};

bool levelReady() {
    Brivel::GameWorld* world = Brivel::GameWorld::currentWorld();
    return world != nullptr && world->loadingLayer != nullptr && world->loadingLayer->isAcceptingTaps();
}

void BM_RoundSceneToFirstPlayableFrame(benchmark::State& state) {
    testsupport::TempDirectory data;
    BootedGame game(data.str());
    if (!game.started()) {
        state.SkipWithError("the game did not start");
        return;
    }
    Brivel::PlayerRecord* profile = Brivel::PlayerRecord::sharedPlayerRecord();
    profile->bigLevel = 1;
    profile->levelIndex = 1;
    for (auto _ : state) {
        CCDirector::sharedDirector()->replaceScene(Brivel::MainGameState::scene(0));
        frame();     // the round's scene enters: the world and its loading layer
        frame();     // the world's timers start counting
        frame(2.0);  // the world's pause before the set-up, skipped
        for (int frames = 0; !levelReady() && frames < 10; ++frames) frame();
        frame();  // the first frame drawn with the level set up
        if (!levelReady()) {
            state.SkipWithError("the level did not set up");
            break;
        }
        state.PauseTiming();
        CCDirector::sharedDirector()->replaceScene(CCScene::create());
        frame();
        frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RoundSceneToFirstPlayableFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
