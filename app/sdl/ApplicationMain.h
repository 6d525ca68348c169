#pragma once

namespace app {

// The program: takes over the signals first (SignalHandling), reads the options (--help prints
// them), removes temporary files that killed saves left in the data directory, launches the
// shared application in its window and runs the main loop until the window closes, a signal
// ends the run or the frame limit is reached. 0 on a normal end, 1 when the launch or the
// screenshot fails, 2 for unusable options. `resourcesReady`, when given, runs once the options
// are read: false (it logs why) ends the program with 1 before any window opens.
int applicationMain(int argc, char** argv, bool (*resourcesReady)() = nullptr);

}  // namespace app
