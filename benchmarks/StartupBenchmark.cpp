// The program as a player starts it: a new `brivel --headless` process on the content pack the
// build made, until the first main-menu frame is drawn (--frames 1; the time includes the
// process's exit and shutdown), and the peak resident memory once the menu has run 120 frames.
// Each run starts on a fresh data directory: a first start's profile, or a returning player's
// (character chosen, opening guide done) copied in. The runs are pinned to the first one or two
// processors this process may use, as a phone's cores would be; cpu_s is the program's own
// processor time (user and system, every thread), steadier than the wall time on a busy machine.
// Each case runs nine times; the median is the figure.

#include "benchmarks/BenchGame.h"
#include "engine/platform/sdl/PlatformPaths.h"
#include "game/foundation/GuideStep.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordDelegate.h"
#include "tests/support/TestFiles.h"

#include <benchmark/benchmark.h>

#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The processors a run is pinned to: the first `count` this process may use.
cpu_set_t firstProcessors(int count) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    for (int cpu = 0; cpu < CPU_SETSIZE && CPU_COUNT(&chosen) < count; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) CPU_SET(cpu, &chosen);
    }
    return chosen;
}

// Runs the program to its end on `processors` (a child keeps its parent's affinity); its exit
// status, or -1 when it could not be started.
int runGame(const std::vector<std::string>& options, int processors, rusage* usage) {
    std::vector<std::string> arguments = {BRIVEL_BENCH_PROGRAM, "--headless", "--resources",
                                          BRIVEL_BENCH_RESOURCE_DIR};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    cpu_set_t own;
    sched_getaffinity(0, sizeof own, &own);
    const cpu_set_t pinned = firstProcessors(processors);
    sched_setaffinity(0, sizeof pinned, &pinned);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    sched_setaffinity(0, sizeof own, &own);
    if (spawned != 0) return -1;
    int status = 0;
    if (wait4(child, &status, 0, usage) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double cpuSeconds(const rusage& usage) {
    const auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// A data directory holding a returning player's profile: a game booted in this process makes
// the player, and its shutdown saves the profile there. Made once.
const fs::path& returningPlayerData() {
    static const fs::path made = [] {
        {
            benchgame::BootedGame game;
            Brivel::PlayerRecord* record = Brivel::PlayerRecord::sharedPlayerRecord();
            if (game.started() && record != nullptr) {
                record->name = "Ada";
                record->firstRun = false;
                record->tutorialOfferPending = false;
                record->guideStep = Brivel::kInterfaceGuideDone;
                record->unlockCharacter(9);
                record->setCharacter(9);
                record->notifyDelegates(Brivel::kRecordCharacterChanged);
            }
        }
        return fs::path(engine2d::platform::dataDirectory());
    }();
    return made;
}

// Args: returning player (0 or 1), processors (1 or 2).
void BM_StartToFirstMenuFrame(benchmark::State& state) {
    const bool returning = state.range(0) != 0;
    const int processors = static_cast<int>(state.range(1));
    if (returning && returningPlayerData().empty()) {
        state.SkipWithError("no returning player's profile");
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::TempDirectory data;
        if (returning) fs::copy(returningPlayerData(), data.path(), fs::copy_options::recursive);
        state.ResumeTiming();
        rusage usage{};
        if (runGame({"--data-dir", data.str(), "--frames", "1"}, processors, &usage) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
        cpu += cpuSeconds(usage);
    }
    state.counters["cpu_s"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_StartToFirstMenuFrame)
    ->ArgNames({"returning", "cores"})
    ->Args({0, 2})
    ->Args({0, 1})
    ->Args({1, 2})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_PeakMemoryWithTheMenuShown(benchmark::State& state) {
    long peakKiB = 0;
    for (auto _ : state) {
        testsupport::TempDirectory data;
        rusage usage{};
        if (runGame({"--data-dir", data.str(), "--frames", "120"}, 2, &usage) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
        peakKiB = usage.ru_maxrss;
    }
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024;
}
BENCHMARK(BM_PeakMemoryWithTheMenuShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
