#pragma once

#include <functional>

namespace app {

// The program: takes over the signals first (SignalHandling), reads the options (--help prints
// them), checks the resources when asked (`resourcesReady`, run once the options are read: false,
// having said why, ends the program), locks the data directory for the run, removes temporary
// files that killed saves left in it, launches the shared application in its window and runs the
// main loop until the window closes, a signal ends the run or the frame limit is reached; then
// ends the application (`endApplication`: its shutdown, whose last saves still find the data
// directory locked) before the lock goes. 0 on a normal end, 1 when the resources are not ready,
// another instance holds the data directory or the launch or the screenshot fails, 2 for
// unusable options.
int applicationMain(int argc, char** argv, bool (*resourcesReady)() = nullptr,
                    const std::function<void()>& endApplication = {});

}  // namespace app
