#include "engine/platform/sdl/EnginePlatform.h"
#include "engine/platform/sdl/HugePageHeap.h"
#include "tests/support/EngineReset.h"
#include "tests/support/ThreadsAtExit.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Every test program runs headless wherever it is started from (CTest or by hand): SDL's
// offscreen driver, llvmpipe rasterising on the drawing thread (test programs run side by side,
// and its worker threads would only contend with them), OpenAL Soft's null backend. A variable
// the caller has set wins. The engine reaches files, fonts and image decoders through the
// platform, as in the program, and every test leaves the engine as a fresh process has it; no
// test leaves a thread running at exit, and quitting SDL after the tests ends the GL driver's.
// The heap asks for huge pages before any thread exists, as in the program.
int main(int argc, char** argv) {
    testsupport::failIfThreadsOutliveMain();
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("ALSOFT_DRIVERS", "null", 0);
#ifdef __SANITIZE_ADDRESS__
    // The programs tests start (the game itself) need the leak check's option too
    // (AddressSanitizerOptions.cpp).
    setenv("ASAN_OPTIONS", "intercept_tls_get_addr=0", 0);
#endif
    engine2d::platform::useHugePagesForTheHeap();  // as the program does: fewer page faults
    engine2d::platform::installEnginePlatform();
    testing::InitGoogleTest(&argc, argv);
    testsupport::installEngineReset();
    const int result = RUN_ALL_TESTS();
    testsupport::quitSdl();
    return result;
}
