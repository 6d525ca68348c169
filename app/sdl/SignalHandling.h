#pragma once

#include <signal.h>

#include <array>

namespace app {

// The program's answer to signals: SIGUSR1 asks for a memory warning, SIGTERM, SIGINT and SIGHUP
// for the end of the run through the normal shutdown. The launcher the program is started with
// (app/launcher) blocks them before the program's shared libraries load, and the program blocks
// them again before any other static initialisation of its own (for a start without the
// launcher), so one that comes before main makes this waits instead of ending the program; made
// on the first line of the run, this installs handlers that only set flags and lets the signals
// through. SIGHUP and SIGINT that the program was started with ignored (nohup, a background job)
// stay ignored. The main loop acts on the flags once the director exists. One instance at a
// time; the previous handlers come back when it goes, and the block where there was one.
class SignalHandling {
public:
    SignalHandling();
    SignalHandling(const SignalHandling&) = delete;
    SignalHandling& operator=(const SignalHandling&) = delete;
    ~SignalHandling();

    // Each true once per arrival of the signals since the last call.
    static bool takeMemoryWarning();
    static bool takeEndRequest();

    static constexpr std::array<int, 4> kSignals = {SIGUSR1, SIGTERM, SIGINT, SIGHUP};

private:
    std::array<struct sigaction, kSignals.size()> previous_{};
    sigset_t previousMask_{};
};

}  // namespace app
