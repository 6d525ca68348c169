// The random-tap soak: the whole game, from an empty data directory, played at random from a
// seed for a number of frames. A crash or memory fault ends it under the sanitizers; a frame that
// does not complete for BRIVEL_SOAK_HANG_SECONDS of wall time (5, four times as long under
// AddressSanitizer, whose build loads a screen's pictures in up to 4 s) aborts it with the seed and
// the frame; the profile must keep its rules throughout and load back from its file at the end.
//
// Seeds that divide by 3 start from a ready profile (a named player with progress), the others
// from the first start. Each run ends with the screens it reached.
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
#include "tests/game/soak/ReadyProfile.h"
#include "tests/game/soak/ResidentMemoryTrace.h"
#include "tests/game/soak/ScreenCoverage.h"
#include "tests/support/GameStage.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>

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

bool startsReady(unsigned int seed) { return seed % 3 == 0; }

class SoakStage : public testsupport::GameStage {
protected:
    explicit SoakStage(unsigned int seed) : seed_(seed) {}

    void SetUp() override {
        GameStage::SetUp();
        if (!launched()) return;
        // The start-up seeded the game's generator with the time: the seed makes the run repeatable.
        std::srand(seed_);
        if (startsReady(seed_)) {
            soak::makeReadyProfile(*Brivel::PlayerRecord::sharedPlayerRecord());
            frames(1);
        }
        tapper = std::make_unique<RandomTapper>(seed_, designSize());
        watchdog = std::make_unique<soak::HangWatchdog>(
            std::chrono::milliseconds(environmentNumber("BRIVEL_SOAK_HANG_SECONDS", kHangSeconds) * 1000),
            "seed " + std::to_string(seed_));
    }

    void TearDown() override {
        watchdog.reset();
        GameStage::TearDown();
    }

    // After each frame the soak steps: the watchdog hears of it, and the profile's rules are
    // checked now and then so that a fault is caught near its frame.
    void frameDone() {
        watchdog->frameDone(++frame);
        coverage.look(runningScene());
        memory.frameDone(frame);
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
            name = soak::className(*children->objectAtIndex(0));
        }
        if (name == screen) return {};
        screen = name;
        return name;
    }

    void perform(const RandomTapper::Action& action) {
        if (trace) {
            if (const std::string shown = newScreen(); !shown.empty()) {
                std::fprintf(stderr, "soak %u frame %ld: screen %s\n", seed_, frame, shown.c_str());
            }
            std::fprintf(stderr, "soak %u frame %ld: %s\n", seed_, frame, RandomTapper::describe(action).c_str());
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

    // Plays until `limit` frames or the predicate holds, then says how far the run got.
    void play(const std::function<bool()>& done = [] { return false; }) {
        while (frame < limit && !HasFailure() && !done()) perform(tapper->next(runningScene()));
        std::fprintf(stderr, "soak %u: %ld frames, %s start; resident peak %ld kB in the first 1000 frames, %ld kB in the last; reached %s\n",
                     seed_, frame, startsReady(seed_) ? "ready" : "first", memory.firstWindowPeakKb(),
                     memory.lastWindowPeakKb(), coverage.report().c_str());
    }

    const unsigned int seed_;
    std::unique_ptr<RandomTapper> tapper;
    soak::ScreenCoverage coverage;
    soak::ResidentMemoryTrace memory;
    std::unique_ptr<soak::HangWatchdog> watchdog;
    const bool trace = environmentNumber("BRIVEL_SOAK_TRACE", 0) != 0;
    long limit = environmentNumber("BRIVEL_SOAK_FRAMES", kFrames);
    long frame = 0;
    std::string screen;
};

class SoakTest : public SoakStage, public ::testing::WithParamInterface<unsigned int> {
protected:
    SoakTest() : SoakStage(GetParam()) {}
};

TEST_P(SoakTest, PlaysAtRandomAndKeepsTheProfileWhole) {
    play();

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

// A seed whose careless player, from the first start, gets into a story round within a few
// hundred frames: the tapper reaches play at all.
class SoakToARound : public SoakStage {
protected:
    SoakToARound() : SoakStage(kSeed) {}
    static constexpr unsigned int kSeed = 4;
};

TEST_F(SoakToARound, ReachesARoundInPlay) {
    limit = 1500;
    play([this] { return coverage.reached(soak::ScreenCoverage::kRoundInPlay); });
    EXPECT_TRUE(coverage.reached(soak::ScreenCoverage::kRoundInPlay)) << coverage.report();
}
