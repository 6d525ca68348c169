#pragma once

namespace app {

// The program: reads the options (--help prints them), launches the shared application in its
// window and runs the main loop until the window closes or the frame limit is reached. 0 on a
// normal end, 1 when the launch or the screenshot fails, 2 for unusable options.
int applicationMain(int argc, char** argv);

}  // namespace app
