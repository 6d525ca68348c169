#pragma once

// Helpers of the music tests: short tone files, the manual music clock, and frames that move
// the music and the main thread's scheduler on together, as the display link would.

#include "engine/audio/MusicClock.h"
#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "tests/support/TestFiles.h"

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace musictest {

inline constexpr int kRate = 44100;
inline constexpr double kToneSeconds = 0.2;
inline constexpr std::int64_t kToneFrames = 8820;  // kToneSeconds at kRate

using testsupport::TempDirectory;

// A 440 Hz tone written by libsndfile in the given format (16-bit WAV by default); its path.
inline std::string writeTone(const TempDirectory& dir, const std::string& name,
                             double seconds = kToneSeconds, int channels = 1,
                             int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    const auto frames = static_cast<sf_count_t>(seconds * kRate);
    std::vector<std::int16_t> samples;
    for (sf_count_t i = 0; i < frames; ++i) {
        const auto value = static_cast<std::int16_t>(8000.0 * std::sin(2.0 * M_PI * 440.0 * i / kRate));
        samples.insert(samples.end(), channels, value);
    }
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = kRate;
    info.format = format;
    const std::string path = dir.file(name);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file != nullptr) {
        sf_writef_short(file, samples.data(), frames);
        sf_close(file);
    }
    return path;
}

// Turns the manual music clock on for a test's life: the music then plays only as far as the
// test advances it. Declared before anything that makes players, so they all use it.
class ManualMusicClock {
public:
    ManualMusicClock() { audio2d::useManualMusicClock(true); }
    ~ManualMusicClock() { audio2d::useManualMusicClock(false); }
    ManualMusicClock(const ManualMusicClock&) = delete;
    ManualMusicClock& operator=(const ManualMusicClock&) = delete;
};

inline constexpr double kFrameSeconds = 1.0 / 60.0;

// One frame as the display link runs it: a frame's worth of music, then the main thread's
// scheduler.
inline void runOneFrame() {
    audio2d::advanceMusicClock(kFrameSeconds);
    engine2d::CCDirector::sharedDirector()->getScheduler()->update(static_cast<float>(kFrameSeconds));
}

inline void runFrames(int count) {
    for (int i = 0; i < count; ++i) runOneFrame();
}

// Runs frames until the condition holds, for at most the given seconds of music; whether it did.
template <class Condition>
bool runFramesUntil(Condition condition, double seconds = 5.0) {
    for (int frame = 0; frame < seconds / kFrameSeconds; ++frame) {
        runOneFrame();
        if (condition()) return true;
    }
    return false;
}

}  // namespace musictest
