// The program as a player starts it: a new `brivel --headless` process on the content pack the
// build made, until the first main-menu frame is drawn (--frames 1; the time includes the
// process's exit and shutdown), and the peak resident memory once the menu has run 120 frames.
// Each run starts on a fresh data directory, so the profile is a first start's.

#include "tests/support/TestFiles.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the program to its end; its exit status, or -1 when it could not be started.
int runGame(const std::vector<std::string>& options, rusage* usage) {
    std::vector<std::string> arguments = {BRIVEL_BENCH_PROGRAM, "--headless", "--resources",
                                          BRIVEL_BENCH_RESOURCE_DIR};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (wait4(child, &status, 0, usage) != child) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_StartToFirstMenuFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::TempDirectory data;
        state.ResumeTiming();
        rusage usage{};
        if (runGame({"--data-dir", data.str(), "--frames", "1"}, &usage) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
    }
}
BENCHMARK(BM_StartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_PeakMemoryWithTheMenuShown(benchmark::State& state) {
    long peakKiB = 0;
    for (auto _ : state) {
        testsupport::TempDirectory data;
        rusage usage{};
        if (runGame({"--data-dir", data.str(), "--frames", "120"}, &usage) != 0) {
            state.SkipWithError("the program failed");
            break;
        }
        peakKiB = usage.ru_maxrss;
    }
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024;
}
BENCHMARK(BM_PeakMemoryWithTheMenuShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
