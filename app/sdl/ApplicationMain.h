#pragma once

namespace app {

// The program: takes over the signals first (SignalHandling), reads the options (--help prints
// them), locks the data directory for the run, removes temporary files that killed saves left
// in it, launches the shared application in its window and runs the main loop until the window
// closes, a signal ends the run or the frame limit is reached. 0 on a normal end, 1 when
// another instance holds the data directory or the launch or the screenshot fails, 2 for
// unusable options.
int applicationMain(int argc, char** argv);

}  // namespace app
