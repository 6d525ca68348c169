// The random-tap soak: the whole game, from an empty data directory, played at random from a
// seed for a number of frames. A crash or memory fault ends it under the sanitizers; a frame that
// does not complete for BRIVEL_SOAK_HANG_SECONDS of wall time (5, four times as long under
// AddressSanitizer, whose build loads a screen's pictures in up to 4 s) aborts it with the seed and
// the frame; the profile must keep its rules throughout and load back from its file at the end.
//
// BRIVEL_SOAK_SEEDS (comma separated) and BRIVEL_SOAK_FRAMES choose the runs, else the
// regression seeds below play kFrames each; BRIVEL_SOAK_TRACE=1 prints every action.

#include "engine/base/CCArray.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCKeypadDispatcher.h"
#include "engine/core/CCScene.h"
#include "game/foundation/PlayerRecord.h"
#include "tests/game/soak/HangWatchdog.h"
#include "tests/game/soak/ProfileInvariants.h"
#include "tests/game/soak/RandomTapper.h"
#include "tests/support/GameStage.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <typeinfo>

namespace {

using engine2d::CCDirector;
using soak::RandomTapper;

// Each a run that once found a fault, or a plain run. 44: a prompt answered twice while it
// scaled out (the big-level select's tutorial offer, confirmed then cancelled).
const std::vector<unsigned int> kRegressionSeeds = {1, 2, 44};
constexpr long kFrames = 800;
constexpr int kCheckEveryFrames = 300;
#ifdef __SANITIZE_ADDRESS__
constexpr long kHangSeconds = 20;
#else
constexpr long kHangSeconds = 5;
#endif

long environmentNumber(const char* name, long fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

std::vector<unsigned int> seeds() {
    const char* value = std::getenv("BRIVEL_SOAK_SEEDS");
    if (value == nullptr || *value == '\0') return kRegressionSeeds;
    std::vector<unsigned int> chosen;
    std::istringstream list(value);
    for (std::string seed; std::getline(list, seed, ',');) {
        if (!seed.empty()) chosen.push_back(static_cast<unsigned int>(std::strtoul(seed.c_str(), nullptr, 10)));
    }
    return chosen;
}

class SoakTest : public testsupport::GameStage, public ::testing::WithParamInterface<unsigned int> {
protected:
    void SetUp() override {
        GameStage::SetUp();
        // The start-up seeded the game's generator with the time: the seed makes the run repeatable.
        std::srand(GetParam());
        tapper = std::make_unique<RandomTapper>(GetParam(), designSize());
        watchdog = std::make_unique<soak::HangWatchdog>(
            std::chrono::milliseconds(environmentNumber("BRIVEL_SOAK_HANG_SECONDS", kHangSeconds) * 1000),
            "seed " + std::to_string(GetParam()));
    }

    void TearDown() override {
        watchdog.reset();
        GameStage::TearDown();
    }

    // After each frame the soak steps: the watchdog hears of it, and the profile's rules are
    // checked now and then so that a fault is caught near its frame.
    void frameDone() {
        watchdog->frameDone(++frame);
        if (frame % kCheckEveryFrames != 0) return;
        if (const Brivel::PlayerRecord* record = Brivel::PlayerRecord::sharedPlayerRecord()) {
            const std::vector<std::string> broken = soak::brokenProfileInvariants(*record);
            EXPECT_TRUE(broken.empty()) << "frame " << frame << ": " << ::testing::PrintToString(broken);
        }
    }

    void watch(int count) {
        for (int i = 0; i < count && frame < limit; ++i) {
            frames(1);
            frameDone();
        }
    }

    // The class of the running scene's first layer, when it changed since the last call.
    std::string newScreen() {
        engine2d::CCScene* scene = runningScene();
        engine2d::CCArray* children = scene != nullptr ? scene->getChildren() : nullptr;
        std::string name = "none";
        if (children != nullptr && children->count() > 0) {
            const engine2d::CCObject& layer = *children->objectAtIndex(0);
            int status = 0;
            std::unique_ptr<char, void (*)(void*)> readable(
                abi::__cxa_demangle(typeid(layer).name(), nullptr, nullptr, &status), std::free);
            name = readable != nullptr ? readable.get() : typeid(layer).name();
        }
        if (name == screen) return {};
        screen = name;
        return name;
    }

    void perform(const RandomTapper::Action& action) {
        if (trace) {
            if (const std::string shown = newScreen(); !shown.empty()) {
                std::fprintf(stderr, "soak %u frame %ld: screen %s\n", GetParam(), frame, shown.c_str());
            }
            std::fprintf(stderr, "soak %u frame %ld: %s\n", GetParam(), frame, RandomTapper::describe(action).c_str());
        }
        switch (action.kind) {
            case RandomTapper::Kind::Watch:
                watch(action.frames);
                break;
            case RandomTapper::Kind::Tap:
            case RandomTapper::Kind::Hold:
                down(action.from);
                frameDone();
                watch(action.frames);
                up(action.from);
                frameDone();
                break;
            case RandomTapper::Kind::Drag:
                down(action.from);
                frameDone();
                for (int i = 1; i <= action.frames; ++i) {
                    move(action.from + (action.to - action.from) * (static_cast<float>(i) / action.frames));
                    frameDone();
                }
                up(action.to);
                frameDone();
                break;
            case RandomTapper::Kind::Back:
                CCDirector::sharedDirector()->getKeypadDispatcher()->dispatchKeypadMSG(engine2d::kTypeBackClicked);
                watch(1);
                break;
            case RandomTapper::Kind::Type:
                if (!action.aim.empty()) {
                    tap(action.from);
                    frameDone();
                    frameDone();
                }
                typeText(action.text);
                frameDone();
                break;
            case RandomTapper::Kind::Erase:
                pressBackspace();
                frameDone();
                break;
        }
    }

    std::unique_ptr<RandomTapper> tapper;
    std::unique_ptr<soak::HangWatchdog> watchdog;
    const bool trace = environmentNumber("BRIVEL_SOAK_TRACE", 0) != 0;
    const long limit = environmentNumber("BRIVEL_SOAK_FRAMES", kFrames);
    long frame = 0;
    std::string screen;
};

TEST_P(SoakTest, PlaysAtRandomAndKeepsTheProfileWhole) {
    while (frame < limit && !HasFailure()) perform(tapper->next(runningScene()));
    std::fprintf(stderr, "soak %u: %ld frames\n", GetParam(), frame);

    Brivel::PlayerRecord* record = Brivel::PlayerRecord::sharedPlayerRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(soak::brokenProfileInvariants(*record), std::vector<std::string>()) << "after " << frame << " frames";
    EXPECT_EQ(soak::profileRoundTripFault(*record), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, SoakTest, ::testing::ValuesIn(seeds()),
                         [](const ::testing::TestParamInfo<unsigned int>& run) {
                             return "seed" + std::to_string(run.param);
                         });

}  // namespace
