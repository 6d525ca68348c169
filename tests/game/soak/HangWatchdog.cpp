/*
 * Runs a second thread that wakes every tenth of the limit (at least 1 ms) and compares the wall
 * time and the watched thread's processor time against the last values frameDone stored. It aborts
 * the process with a message when the frame has been silent too long. The two threads share the
 * beat through atomics and the stopping_ flag through the mutex, which the destructor sets before
 * it joins.
 */
#include "tests/game/soak/HangWatchdog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace soak {

namespace {

std::chrono::steady_clock::rep now() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

long long cpuNanoseconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<long long>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

HangWatchdog::HangWatchdog(std::chrono::milliseconds limit, std::string label)
    : limit_(limit), label_(std::move(label)), lastBeat_(now()), lastBeatCpu_(cpuNanoseconds(CLOCK_THREAD_CPUTIME_ID)) {
    // Taken on the constructing thread before the watcher starts, so frameDone must run on that
    // same thread for its CLOCK_THREAD_CPUTIME_ID reading to match this clock.
    pthread_getcpuclockid(pthread_self(), &watchedCpu_);
    thread_ = std::thread([this] { watch(); });
}

HangWatchdog::~HangWatchdog() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    thread_.join();
}

void HangWatchdog::frameDone(long frame) {
    frame_.store(frame);
    lastBeatCpu_.store(cpuNanoseconds(CLOCK_THREAD_CPUTIME_ID));
    lastBeat_.store(now());
}

void HangWatchdog::watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto period = std::max(limit_ / 10, std::chrono::milliseconds(1));
    while (!stop_.wait_for(lock, period, [this] { return stopping_; })) {
        const std::chrono::steady_clock::duration silent(now() - lastBeat_.load());
        const std::chrono::nanoseconds busy(cpuNanoseconds(watchedCpu_) - lastBeatCpu_.load());
        // With a 100 ms limit, 150 ms silent with 20 ms on the processor keeps waiting, 150 ms
        // with 60 ms aborts, and 400 ms aborts whatever the processor time.
        if (silent < limit_ || (busy < limit_ / 2 && silent < limit_ * 4)) continue;
        std::fprintf(stderr, "soak: %s: no frame completed for %lld ms (%lld ms on the processor) after frame %ld\n",
                     label_.c_str(),
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(silent).count()),
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(busy).count()),
                     frame_.load());
        std::fflush(stderr);
        std::abort();
    }
}

}  // namespace soak
