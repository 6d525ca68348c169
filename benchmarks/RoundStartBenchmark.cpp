// A round as the level map starts it: the whole game booted in the process on the content pack
// the build made, with the sheets of big-level select and the level map loaded as they are
// before a round, then from MainGameState::scene to the first frame drawn with the level set up
// under the loading layer (the world's level is ready and the player may tap). The world's own
// 2 s pause before the set-up is game time: the clock jumps over it instead of drawing it.
// The first round of a process loads the round's sheets and textures; later rounds find them.

#include "benchmarks/BenchGame.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/UISheetGroups.h"
#include "game/play/entry/MainGameState.h"
#include "game/play/loading/GameLoadingLayer.h"
#include "game/play/world/GameWorld.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace engine2d;
using benchgame::frame;

// The game with the sheets big-level select and the level map have loaded before a round starts.
class BootedGame : public benchgame::BootedGame {
public:
    BootedGame() {
        if (started()) Brivel::loadUISheetsGroup3();
    }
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
    CCDirector::sharedDirector()->replaceScene(Brivel::MainGameState::scene(Brivel::RoundType::kStoryRound));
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
