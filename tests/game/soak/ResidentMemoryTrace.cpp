/*
 * Samples the process's resident memory from /proc/self/statm every every_ frames, keeping the
 * peak of the frames up to the window and a deque of the last window's samples.
 */
#include "tests/game/soak/ResidentMemoryTrace.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace soak {

ResidentMemoryTrace::ResidentMemoryTrace(long windowFrames, long everyFrames)
    : window_(windowFrames), every_(everyFrames) {}

long ResidentMemoryTrace::residentKb() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    // statm counts pages: 3000 resident pages of 4096 bytes give 3000 * 4 = 12000 kB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void ResidentMemoryTrace::frameDone(long frame) {
    if (frame % every_ != 0) return;
    const long kb = residentKb();
    if (frame <= window_) firstPeak_ = std::max(firstPeak_, kb);
    last_.emplace_back(frame, kb);
    while (!last_.empty() && last_.front().first <= frame - window_) last_.pop_front();
}

long ResidentMemoryTrace::lastWindowPeakKb() const {
    long peak = 0;
    for (const auto& sample : last_) peak = std::max(peak, sample.second);
    return peak;
}

}  // namespace soak
