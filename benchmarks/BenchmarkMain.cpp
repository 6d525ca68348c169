#include "engine/platform/sdl/EnginePlatform.h"

#include <benchmark/benchmark.h>

// The benchmarks' main: the engine reaches files, fonts and image decoders through the
// platform, as in the program.
int main(int argc, char** argv) {
    engine2d::platform::installEnginePlatform();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
