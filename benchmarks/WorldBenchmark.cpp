// A story round on the phone profile: the game launched in-process on the generated content
// pack, headless, as the program runs it, with a playfield world of the device's strip set up
// and started.

#include "app/sdl/AppController.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCTime.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/CCSprite.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameStartup.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/PlayModes.h"
#include "game/play/entry/CreateGameFrame.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace engine2d;

namespace {

constexpr double kStepSeconds = 1.0 / 60;

cc_timeval gNow{1000, 0};
void steppedClock(cc_timeval& now) { now = gNow; }

void stepFrame() {
    gNow.tv_usec += static_cast<std::int32_t>(std::lround(kStepSeconds * 1e6));
    gNow.tv_sec += gNow.tv_usec / 1000000;
    gNow.tv_usec %= 1000000;
    CCDirector::sharedDirector()->mainLoop();
}

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The launched game with one story world, made once for every benchmark of the file.
struct Round {
    std::unique_ptr<Brivel::AppDelegate> application;
    std::unique_ptr<app::AppController> controller;
    Brivel::GameWorld* world = nullptr;
    std::string error;

    Round() {
        char dataTemplate[] = "/tmp/brivel-bench-world-XXXXXX";
        const char* data = mkdtemp(dataTemplate);
        Brivel::registerGameSettings();
        const char* argv[] = {"brivel", "--resources", BRIVEL_BENCH_RESOURCE_DIR, "--data-dir",
                              data != nullptr ? data : "/tmp", "--headless"};
        if (!platform::PlatformSettings::shared().parseCommandLine(6, argv)) {
            error = "the command line was refused";
            return;
        }
        CCPoolManager::sharedPoolManager()->push();
        CCTime::setSource(steppedClock);
        application = std::make_unique<Brivel::AppDelegate>();
        controller = std::make_unique<app::AppController>();
        if (!controller->didFinishLaunching()) {
            error = "the game did not launch";
            return;
        }
        for (int i = 0; i < 2; ++i) stepFrame();

        Brivel::applyDevicePlayfieldProfile();
        std::srand(1);
        world = Brivel::GameWorld::create(Brivel::gPlayfieldSize.width, Brivel::gPlayfieldSize.height,
                                          static_cast<float>(Brivel::gLayoutMetrics.cellSize), Brivel::kStoryMode, 1,
                                          Brivel::createGameFrame);
        if (world == nullptr) {
            error = "no world";
            return;
        }
        CCScene* scene = CCScene::create();
        scene->addChild(world);
        CCDirector::sharedDirector()->replaceScene(scene);
        for (int i = 0; i < 130; ++i) stepFrame();  // the set-up 2 s after the world's init
        if (world->loadingLayer == nullptr && world->roundState != Brivel::kRoundEnded) world->onLoadingFinished();
        stepFrame();
    }
};

Round& round() {
    static Round* shared = new Round();  // the game lives as long as the process
    return *shared;
}

// One frame of a running story round: the world's update, the scene's visit and its draw.
void BM_WorldStoryFrame(benchmark::State& state) {
    Round& game = round();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    const double start = threadSeconds();
    for (auto _ : state) {
        game.world->timeLeft = 60.0f;  // the round never runs out here
        stepFrame();
    }
    state.counters["main_thread_cpu_ms"] =
        benchmark::Counter((threadSeconds() - start) * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["objects"] = static_cast<double>(game.world->placedObjects.size());
}
BENCHMARK(BM_WorldStoryFrame)->UseRealTime()->MinTime(2)->Unit(benchmark::kMillisecond);

// The placement of a whole story strip: the grid emptied, then the six passes.
void BM_WorldPlacement(benchmark::State& state) {
    Round& game = round();
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    Brivel::GameWorld* world = game.world;
    // No sprites, as before the board is built: the board build makes them.
    CCScrollLayer* const board = std::exchange(world->boardScroll, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        for (Brivel::PlacedObject* object : world->placedObjects) {
            if (object->sprite != nullptr) object->sprite->removeFromParentAndCleanup(true);
            object->world = nullptr;
            delete object;
        }
        world->placedObjects.clear();
        world->tagCounts.clear();
        state.ResumeTiming();
        world->prepareGrid();
        world->placeObjects();
    }
    world->boardScroll = board;
    state.counters["objects"] = static_cast<double>(world->placedObjects.size());
}
BENCHMARK(BM_WorldPlacement)->MinTime(2)->Unit(benchmark::kMillisecond);

}  // namespace
