// Each screen as a player sees it, on the whole game booted in the process (the phone, the
// content pack the build made): the main thread's processor time and the wall time of one drawn
// frame once the screen has settled, and a story round played to its result by tapping what it
// asks for, with its worst frame. The profile is a returning player's with a character.

#include "benchmarks/BenchGame.h"
#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScene.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/entry/MainGameState.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/screens/map/BigLevelSelectScene.h"
#include "game/screens/map/GameMapScene.h"
#include "game/screens/menu/MainMenuState.h"
#include "game/screens/result/ResultLayer.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/TalkFrame.h"
#include "tests/support/DispatcherTouches.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>

namespace {

using namespace engine2d;
using benchgame::frame;
using Brivel::GameWorld;

constexpr int kSettleFrames = 120;
constexpr int kMeasuredFrames = 600;  // 10 s of game time: a round's clock does not run out

void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

CCPoint centre() { return CCPoint(Brivel::gDesignSize.width / 2, Brivel::gDesignSize.height / 2); }

void tap(testsupport::DispatcherTouches& touches, const CCPoint& at) {
    touches.down(at);
    frame();
    touches.up(at);
    frame();
}

CCPoint centreOf(CCNode* node) {
    const CCSize size = node->getContentSize();
    return node->convertToWorldSpace(CCPoint(size.width / 2, size.height / 2));
}

void makeReturningPlayer() {
    Brivel::PlayerRecord* record = Brivel::PlayerRecord::sharedPlayerRecord();
    record->firstRun = false;
    record->name = "Ada";
    record->setCharacter(9);
    record->guideStep = Brivel::kInterfaceGuideDone;
    record->tutorialOfferPending = false;
    record->bigLevel = 1;
    record->levelIndex = 1;
}

template <class Screen>
Screen* shownScreen() {
    CCScene* scene = CCDirector::sharedDirector()->getRunningScene();
    CCArray* children = scene != nullptr ? scene->getChildren() : nullptr;
    if (children == nullptr) return nullptr;
    for (CCObject* child : *children) {
        if (auto* screen = dynamic_cast<Screen*>(child)) return screen;
    }
    return nullptr;
}

void show(CCScene* scene) {
    CCDirector::sharedDirector()->replaceScene(scene);
    frames(kSettleFrames);
}

bool inPlay(const GameWorld* world) {
    return world != nullptr && GameWorld::currentWorld() == world && world->roundState == Brivel::kRoundPlaying;
}

// A story round of the first level on screen and asking for objects, its talks tapped through;
// null when it did not get there.
GameWorld* startStoryRound(testsupport::DispatcherTouches& touches) {
    CCDirector::sharedDirector()->replaceScene(Brivel::MainGameState::scene(Brivel::RoundType::kStoryRound));
    frames(130);  // the world's pause before its set-up
    if (GameWorld::currentWorld() == nullptr) return nullptr;
    tap(touches, centre());
    for (int i = 0; i < 8 * 60 && !inPlay(GameWorld::currentWorld()); ++i) frame();
    GameWorld* world = GameWorld::currentWorld();
    for (int line = 0; line < 20 && world != nullptr && world->talkFrame != nullptr && world->talkFrame->isVisible();
         ++line) {
        tap(touches, centre());
    }
    frames(2);
    return inPlay(world) ? world : nullptr;
}

// The frames of a settled screen, timed one by one.
void measureFrames(benchmark::State& state) {
    for (auto _ : state) frame();
}

// Boots the game, makes the profile a returning player's, opens the screen and times its frames;
// skipped when the screen did not come up.
void screenBenchmark(benchmark::State& state, const std::function<bool(testsupport::DispatcherTouches&)>& open) {
    benchgame::BootedGame game;
    if (!game.started()) {
        state.SkipWithError("the game did not start");
        return;
    }
    makeReturningPlayer();
    testsupport::DispatcherTouches touches(Brivel::gDesignSize.height);
    if (!open(touches)) {
        state.SkipWithError("the screen did not open");
        return;
    }
    measureFrames(state);
}

void BM_MainMenuFrame(benchmark::State& state) {
    screenBenchmark(state, [](testsupport::DispatcherTouches&) {
        show(Brivel::MainMenuState::scene());
        return shownScreen<Brivel::MainMenuState>() != nullptr;
    });
}

void BM_BigLevelSelectFrame(benchmark::State& state) {
    screenBenchmark(state, [](testsupport::DispatcherTouches&) {
        show(Brivel::BigLevelSelectScene::scene());
        return shownScreen<Brivel::BigLevelSelectScene>() != nullptr;
    });
}

void BM_LevelMapFrame(benchmark::State& state) {
    screenBenchmark(state, [](testsupport::DispatcherTouches&) {
        show(Brivel::GameMapScene::scene());
        return shownScreen<Brivel::GameMapScene>() != nullptr;
    });
}

void BM_StoryRoundWithHudFrame(benchmark::State& state) {
    screenBenchmark(state, [](testsupport::DispatcherTouches& touches) {
        GameWorld* world = startStoryRound(touches);
        return world != nullptr && world->hud != nullptr;
    });
}

void BM_ShopFrame(benchmark::State& state) {
    screenBenchmark(state, [](testsupport::DispatcherTouches&) {
        show(Brivel::MainMenuState::scene());
        Brivel::MainMenuState* menu = shownScreen<Brivel::MainMenuState>();
        if (menu == nullptr) return false;
        menu->onStoreClicked(nullptr);
        frames(kSettleFrames);
        return !Brivel::gModuleStack.empty();
    });
}

void BM_PauseFrame(benchmark::State& state) {
    screenBenchmark(state, [](testsupport::DispatcherTouches& touches) {
        GameWorld* world = startStoryRound(touches);
        Brivel::BVMenu* menu = world != nullptr && world->hud != nullptr ? world->hud->getPauseMenu() : nullptr;
        if (menu == nullptr || menu->getChildren() == nullptr) return false;
        tap(touches, centreOf(static_cast<CCNode*>(menu->getChildren()->objectAtIndex(0))));
        frames(kSettleFrames);
        return world->roundState == Brivel::kRoundPaused && !Brivel::gModuleStack.empty();
    });
}

void BM_ResultFrame(benchmark::State& state) {
    screenBenchmark(state, [](testsupport::DispatcherTouches&) {
        CCDirector::sharedDirector()->replaceScene(Brivel::ResultLayer::scene(Brivel::kStoryResult, true, 10, 5, 2));
        frames(1);
        for (int i = 0; i < 30 * 60 && Brivel::ResultLayer::sCurrent != nullptr && Brivel::ResultLayer::sCurrent->isCounting();
             ++i) {
            frame();
        }
        frames(kSettleFrames);
        return Brivel::ResultLayer::sCurrent != nullptr;
    });
}

BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);
BENCHMARK(BM_BigLevelSelectFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);
BENCHMARK(BM_LevelMapFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);
BENCHMARK(BM_StoryRoundWithHudFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);
BENCHMARK(BM_ShopFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);
BENCHMARK(BM_PauseFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);
BENCHMARK(BM_ResultFrame)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames);

long long threadCpuNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A story round from its first playable frame to its result: a target tapped every half second
// of game time, every frame timed. The counters give the worst frame's wall and processor time.
void BM_StoryRoundWorstFrame(benchmark::State& state) {
    benchgame::BootedGame game;
    if (!game.started()) {
        state.SkipWithError("the game did not start");
        return;
    }
    makeReturningPlayer();
    testsupport::DispatcherTouches touches(Brivel::gDesignSize.height);
    for (auto _ : state) {
        GameWorld* world = startStoryRound(touches);
        if (world == nullptr) {
            state.SkipWithError("the round did not start");
            return;
        }
        double worstWall = 0, worstCpu = 0, totalCpu = 0;
        int count = 0;
        const auto timed = [&] {
            const auto wallStart = std::chrono::steady_clock::now();
            const long long cpuStart = threadCpuNanoseconds();
            frame();
            const double cpu = (threadCpuNanoseconds() - cpuStart) / 1e6;
            const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wallStart).count();
            worstWall = std::max(worstWall, wall);
            worstCpu = std::max(worstCpu, cpu);
            totalCpu += cpu;
            ++count;
        };
        // Until the round has handed over to its result (or three minutes of game time).
        for (int i = 0; i < 180 * 60 && Brivel::ResultLayer::sCurrent == nullptr; ++i) {
            Brivel::PlacedObject* target = GameWorld::currentWorld() == world && world->roundState == Brivel::kRoundPlaying && i % 30 == 0
                                       ? world->findTargetObject()
                                       : nullptr;
            if (target != nullptr && target->sprite != nullptr) {
                const CCPoint at = centreOf(target->sprite);
                touches.down(at);
                timed();
                touches.up(at);
            }
            timed();
        }
        if (Brivel::ResultLayer::sCurrent == nullptr) {
            state.SkipWithError("the round did not end");
            return;
        }
        for (int i = 0; i < kSettleFrames; ++i) timed();  // the result comes in
        state.counters["frames"] = count;
        state.counters["worst_wall_ms"] = worstWall;
        state.counters["worst_cpu_ms"] = worstCpu;
        state.counters["mean_cpu_ms"] = totalCpu / count;
    }
}
BENCHMARK(BM_StoryRoundWorstFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
