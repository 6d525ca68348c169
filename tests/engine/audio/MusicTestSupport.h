#pragma once

// Helpers of the music tests: short tone files, and waiting for the music worker while the
// main thread's scheduler runs, as the display link would run it.

#include "engine/core/CCDirector.h"
#include "engine/core/CCScheduler.h"
#include "tests/support/TestFiles.h"

#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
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

// One frame of the main thread's scheduler.
inline void runOneFrame() {
    engine2d::CCDirector::sharedDirector()->getScheduler()->update(1.0f / 60.0f);
}

inline void runFrames(int count) {
    for (int i = 0; i < count; ++i) runOneFrame();
}

// Runs frames until the condition holds; whether it did. The music output plays in real time,
// so what the condition waits for comes on the audio clock: the loop checks again every
// millisecond and gives up only after far longer than any test's audio lasts, so that a
// loaded machine slows the test down but never fails it.
template <class Condition>
bool runFramesUntil(Condition condition, bool runFrames = true) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        if (runFrames) runOneFrame();
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// Waits for the condition without running the scheduler.
template <class Condition>
bool waitUntil(Condition condition) {
    return runFramesUntil(condition, false);
}

}  // namespace musictest
