#pragma once

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace soak {

// Aborts the process when no frame completes for `limit` of wall time: a frame that never ends
// (a loop that does not terminate, a wait on something that never comes) ends the run with the
// label (the seed) and the last frame, instead of holding up the build until its time-out. A
// machine too busy to run the game is not a hang: unless the silence lasts four limits, the
// frame must also have spent half the limit on the processor.
class HangWatchdog {
public:
    // Made on the thread whose frames it watches.
    HangWatchdog(std::chrono::milliseconds limit, std::string label);
    ~HangWatchdog();
    HangWatchdog(const HangWatchdog&) = delete;
    HangWatchdog& operator=(const HangWatchdog&) = delete;

    // The frame has completed.
    void frameDone(long frame);

private:
    void watch();

    const std::chrono::milliseconds limit_;
    const std::string label_;
    std::atomic<long> frame_{0};
    std::atomic<std::chrono::steady_clock::rep> lastBeat_;
    std::atomic<long long> lastBeatCpu_;  // the watched thread's processor time, ns
    clockid_t watchedCpu_{};
    std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace soak
