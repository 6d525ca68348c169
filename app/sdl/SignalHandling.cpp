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

}  // namespace

SignalHandling::SignalHandling() {
    g_memoryWarning = 0;
    g_endRequest = 0;
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous_[i]);
}

SignalHandling::~SignalHandling() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

bool SignalHandling::takeMemoryWarning() { return take(g_memoryWarning); }

bool SignalHandling::takeEndRequest() { return take(g_endRequest); }

}  // namespace app
