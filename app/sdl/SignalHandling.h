#pragma once

#include <signal.h>

#include <array>

namespace app {

// The program's answer to signals, installed on the first line of main so that none can kill
// it while it starts: SIGUSR1 asks for a memory warning, SIGTERM, SIGINT and SIGHUP for the end
// of the run through the normal shutdown. The handlers only set flags; the main loop acts on
// them once the director exists. One instance at a time; the previous handlers come back when
// it goes.
class SignalHandling {
public:
    SignalHandling();
    SignalHandling(const SignalHandling&) = delete;
    SignalHandling& operator=(const SignalHandling&) = delete;
    ~SignalHandling();

    // Each true once per arrival of the signals since the last call.
    static bool takeMemoryWarning();
    static bool takeEndRequest();

private:
    static constexpr std::array<int, 4> kSignals = {SIGUSR1, SIGTERM, SIGINT, SIGHUP};
    std::array<struct sigaction, kSignals.size()> previous_{};
};

}  // namespace app
