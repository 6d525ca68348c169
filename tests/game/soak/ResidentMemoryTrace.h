#pragma once

#include <deque>
#include <utility>

namespace soak {

// The process's resident memory through a run, sampled every few frames: the peak of the first
// window of frames and of the last, which a run that keeps nothing it does not need holds level.
class ResidentMemoryTrace {
public:
    explicit ResidentMemoryTrace(long windowFrames = 1000, long everyFrames = 10);

    void frameDone(long frame);
    // Kilobytes; 0 before any sample.
    long firstWindowPeakKb() const { return firstPeak_; }
    long lastWindowPeakKb() const;

    // The resident memory of the process now, kilobytes; 0 when it cannot be read.
    static long residentKb();

private:
    const long window_;
    const long every_;
    long firstPeak_ = 0;
    std::deque<std::pair<long, long>> last_;  // frame, kilobytes
};

}  // namespace soak
