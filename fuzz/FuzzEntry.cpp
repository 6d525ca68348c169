#include "fuzz/FuzzTarget.h"
#include "engine/platform/sdl/EnginePlatform.h"

#include <cstdlib>

// The libFuzzer entry of one harness; the build names it in BRIVEL_FUZZ_TARGET. As in the
// program and the tests, the engine reaches files, fonts and image decoders through the
// platform; a GL context, when a harness needs one, is headless, and so is the sound.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
    engine2d::platform::installEnginePlatform();
    return 0;
}

// Read by AddressSanitizer at start-up. The leak check's walk of the dynamic TLS blocks it
// recorded can crash its tracer on the bounds it guesses for those of Mesa's driver, loaded at
// run time; the blocks are still scanned through the thread's own TLS without the interception.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const brivelfuzz::FuzzTarget* const target =
        brivelfuzz::findFuzzTarget(BRIVEL_FUZZ_TARGET);
    if (target == nullptr) std::abort();
    return target->run(data, size);
}
