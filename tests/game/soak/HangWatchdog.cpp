#include "tests/game/soak/HangWatchdog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace soak {

namespace {

std::chrono::steady_clock::rep now() { return std::chrono::steady_clock::now().time_since_epoch().count(); }

}  // namespace

HangWatchdog::HangWatchdog(std::chrono::milliseconds limit, std::string label)
    : limit_(limit), label_(std::move(label)), lastBeat_(now()), thread_([this] { watch(); }) {}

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
    lastBeat_.store(now());
}

void HangWatchdog::watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto period = std::max(limit_ / 10, std::chrono::milliseconds(1));
    while (!stop_.wait_for(lock, period, [this] { return stopping_; })) {
        const std::chrono::steady_clock::duration silent(now() - lastBeat_.load());
        if (silent < limit_) continue;
        std::fprintf(stderr, "soak: %s: no frame completed for %lld ms after frame %ld\n", label_.c_str(),
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(silent).count()),
                     frame_.load());
        std::fflush(stderr);
        std::abort();
    }
}

}  // namespace soak
