// A round as the level map starts it: the whole game booted in the process on the content pack
// the build made, with the sheets of big-level select and the level map loaded as they are
// before a round, then from MainGameState::scene to the first frame drawn with the level set up
// under the loading layer (the world's level is ready and the player may tap). The world's own
// 2 s pause before the set-up is game time: the clock jumps over it instead of drawing it.
// The first round of a process loads the round's sheets and textures; later rounds find them.

#include "app/sdl/AppController.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/platform/sdl/CCApplication.h"
#include "engine/platform/sdl/CCEGLView.h"
#include "engine/platform/sdl/EAGLView.h"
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

// One data directory for the program: the platform fixes it at its first use.
const std::string& dataDirectory() {
    static const testsupport::TempDirectory directory;
    static const std::string path = directory.str();
    return path;
}

// The game of `brivel --headless` on the phone, started in this process and ended with it.
class BootedGame {
public:
    BootedGame() {
        Brivel::registerGameSettings();
        const char* argv[] = {"brivel", "--resources", BRIVEL_BENCH_RESOURCE_DIR, "--data-dir",
                              dataDirectory().c_str(), "--headless"};
        started_ = platform::PlatformSettings::shared().parseCommandLine(6, argv);
        if (!started_) return;
        CCPoolManager::sharedPoolManager()->push();
        gNow = cc_timeval{1000, 0};
        CCTime::setSource(steppedClock);
        application_ = std::make_unique<Brivel::AppDelegate>();
        // One window for the program: the platform never closes it, later boots reuse it.
        static app::AppController* controller = nullptr;
        if (controller == nullptr) {
            testsupport::leaveGLContext();  // the game's window takes over the GL context
            controller = new app::AppController();
            started_ = controller->didFinishLaunching();
        } else {
            auto* view = platform::EAGLView::sharedEGLView();
            testsupport::makeGLContextCurrent(controller->window(), view->context());
            const CCSize surface = view->surfaceSize();
            CCEGLView::sharedOpenGLView()->setFrameSize(surface.width, surface.height);
            CCApplication::sharedApplication()->run();
            started_ = true;
        }
        frame();
        frame();
        // Big-level select and the level map have loaded their sheets before a round starts.
        Brivel::loadUISheetsGroup3();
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
            // Whatever runs next on another context finds no GL objects of this one.
            testsupport::leaveGLContext();
        }
        platform::PlatformSettings::shared().reset();
    }

    bool started() const { return started_; }

private:
    bool started_ = false;
    std::unique_ptr<Brivel::AppDelegate> application_;
};

bool levelReady() {
    Brivel::GameWorld* world = Brivel::GameWorld::currentWorld();
    return world != nullptr && world->loadingLayer != nullptr && world->loadingLayer->isAcceptingTaps();
}

// Starts the story round of the first level and steps to its first playable frame; false when
// its level did not set up. The round's scene is left running.
bool startRound() {
    Brivel::PlayerRecord* profile = Brivel::PlayerRecord::sharedPlayerRecord();
    profile->bigLevel = 1;
    profile->levelIndex = 1;
    CCDirector::sharedDirector()->replaceScene(Brivel::MainGameState::scene(0));
    frame();     // the round's scene enters: the world and its loading layer
    frame();     // the world's timers start counting
    frame(2.0);  // the world's pause before the set-up, skipped
    for (int frames = 0; !levelReady() && frames < 10; ++frames) frame();
    frame();  // the first frame drawn with the level set up
    return levelReady();
}

void leaveRound() {
    CCDirector::sharedDirector()->replaceScene(CCScene::create());
    frame();
    frame();
}

void BM_FirstRoundOfTheProcess(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<BootedGame>();
        if (!game->started()) {
            state.SkipWithError("the game did not start");
            break;
        }
        state.ResumeTiming();
        const bool ready = startRound();
        state.PauseTiming();
        leaveRound();
        game.reset();
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("the level did not set up");
            break;
        }
    }
}
BENCHMARK(BM_FirstRoundOfTheProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RoundSceneToFirstPlayableFrame(benchmark::State& state) {
    BootedGame game;
    if (!game.started() || !startRound()) {
        state.SkipWithError("the game did not start a round");
        return;
    }
    for (auto _ : state) {
        const bool ready = startRound();
        state.PauseTiming();
        leaveRound();
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("the level did not set up");
            break;
        }
    }
}
BENCHMARK(BM_RoundSceneToFirstPlayableFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

}  // namespace
