#include "app/sdl/SignalHandling.h"

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t g_memoryWarning = 0;
volatile std::sig_atomic_t g_endRequest = 0;

void noteSignal(int signal) {
    if (signal == SIGUSR1) {
        g_memoryWarning = 1;
    } else {
        g_endRequest = 1;
    }
}

bool take(volatile std::sig_atomic_t& flag) {
    if (flag == 0) return false;
    flag = 0;
    return true;
}

// Ignored when the program starts (under nohup, as a background job of a script), these stay
// ignored, as shells and daemons leave them.
bool keptIgnored(int signal, const struct sigaction& previous) {
    return (signal == SIGHUP || signal == SIGINT) && previous.sa_handler == SIG_IGN;
}

sigset_t handledSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : SignalHandling::kSignals) sigaddset(&signals, signal);
    return signals;
}

// Runs before the default-priority static initialisers of the whole program (the application
// object's among them): a signal that comes before main installs the handlers stays pending.
__attribute__((constructor(101))) void blockSignalsUntilHandled() {
    const sigset_t signals = handledSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace

SignalHandling::SignalHandling() {
    g_memoryWarning = 0;
    g_endRequest = 0;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        sigaction(kSignals[i], nullptr, &previous_[i]);
        if (!keptIgnored(kSignals[i], previous_[i])) sigaction(kSignals[i], &action, nullptr);
    }
    // Signals that came while they were blocked reach the handlers here (an ignored one is
    // dropped).
    const sigset_t signals = handledSignals();
    pthread_sigmask(SIG_UNBLOCK, &signals, &previousMask_);
}

SignalHandling::~SignalHandling() {
    // Blocked again first where they were, so none meets the restored handlers half-way.
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int signal : kSignals) {
        if (sigismember(&previousMask_, signal) == 1) sigaddset(&blocked, signal);
    }
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

bool SignalHandling::takeMemoryWarning() { return take(g_memoryWarning); }

bool SignalHandling::takeEndRequest() { return take(g_endRequest); }

}  // namespace app
