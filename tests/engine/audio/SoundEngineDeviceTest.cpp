// OpenAL Soft picks its backend once per process, so each test here runs its engine in a fresh
// child process (a death test in "threadsafe" style re-executes this program for that test
// alone) with the backend chosen before anything opens OpenAL. The child reports failed checks
// on stderr and exits with 1.

#include "engine/audio/AudioNotificationCenter.h"
#include "engine/audio/CDSoundEngine.h"
#include "tests/engine/audio/SoundEngineTestFiles.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

using audio2d::CDSoundEngine;
using audio2d::kCDSoundNotPlayed;

namespace {

// Collects failure lines instead of stopping at the first one, so the child can report them all at
// once.
class Checks {
public:
    void expect(bool ok, const char* what) {
        if (!ok) failures_ += std::string("failed: ") + what + "\n";
    }
    const std::string& failures() const { return failures_; }

private:
    std::string failures_;
};

// Exits with 0 only when nothing failed. _Exit skips atexit handlers and static destructors, so
// nothing runs after the checks that could change the exit code; stderr is flushed first because
// _Exit is not required to flush streams.
[[noreturn]] void reportAndExit(const std::string& failures) {
    std::fputs(failures.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(failures.empty() ? 0 : 1);
}

// Waits for the loader's completion notice; the limit only keeps a broken loader from hanging.
class LoadCompletion {
public:
    // Registers before the load starts, so a notice posted early is not missed; the callback takes
    // the mutex because it may run on the loader's thread.
    LoadCompletion() {
        audio2d::AudioNotificationCenter::defaultCenter().addObserver(
            this, audio2d::kCDN_AsynchLoadComplete, [this](const std::string&) {
                std::lock_guard<std::mutex> lock(mutex_);
                done_ = true;
                ready_.notify_all();
            });
    }
    // Removing the observer keeps the callback from reaching a destroyed object.
    ~LoadCompletion() { audio2d::AudioNotificationCenter::defaultCenter().removeObserver(this); }

    // False if no notice came within 30 seconds; the predicate also catches a notice that arrived
    // before wait and spurious wakeups.
    bool wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        return ready_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable ready_;
    bool done_ = false;
};

// Builds an engine while no backend can open and checks that each call fails by its own sentinel:
// false, -1, null or kCDSoundNotPlayed. The buffer table keeps 64 records and loading id 100 does
// not grow it. Group and gain settings are still stored, so a disabled group reads back disabled
// and the gain survives mute.
std::string checkEngineWithoutDevice() {
    Checks check;
    testsupport::TempDirectory directory;
    const std::string tone = directory.file("tone.wav");
    testsupport::writeBytes(tone, soundtest::makeWave(soundtest::WaveLayout{}));
    // A hundred bytes of 8-bit silence, 128 being the midpoint of unsigned samples.
    const std::vector<unsigned char> bytes(100, 128);

    auto* engine = new CDSoundEngine();
    check.expect(!engine->functioning(), "the engine is not functioning");
    check.expect(!engine->enabled(), "the engine stays disabled");
    check.expect(engine->openALContext() == nullptr, "no context");
    check.expect(engine->sourceTotal() == 0 && engine->sourceGroupTotal() == 0, "no sources, no groups");

    check.expect(!engine->loadBuffer(1, tone), "loadBuffer fails");
    check.expect(!engine->loadBufferFromData(1, bytes.data(), AL_FORMAT_MONO8, 100, 8000), "loadBufferFromData fails");
    check.expect(!engine->loadBufferFromData(100, bytes.data(), AL_FORMAT_MONO8, 100, 8000), "no growth");
    check.expect(engine->bufferTotal() == 64, "the table keeps 64 records");
    check.expect(!engine->unloadBuffer(1), "unloadBuffer fails");
    check.expect(!engine->validateBufferId(1), "no valid buffer");
    check.expect(engine->bufferDurationInSeconds(1) == -1.0f, "duration -1");
    check.expect(engine->bufferSizeInBytes(1) == -1 && engine->bufferFrequencyInHertz(1) == -1, "size and rate -1");

    check.expect(engine->playSound(1, 0, 1.0f, 0.0f, 1.0f, false) == kCDSoundNotPlayed, "play refused");
    engine->setEnabled(true);
    check.expect(engine->playSound(1, 0, 1.0f, 0.0f, 1.0f, false) == kCDSoundNotPlayed, "play refused when enabled");
    check.expect(engine->soundSourceForSound(1, 0) == nullptr, "no sound source");

    engine->stopSound(1);
    engine->pauseSound(1);
    engine->resumeSound(1);
    engine->stopAllSounds();
    engine->pauseAllSounds();
    engine->resumeAllSounds();
    const int groups[] = {4, 4};
    engine->defineSourceGroups(groups, 2);
    engine->stopSourceGroup(0);
    engine->setSourceGroupNonInterruptible(1, true);
    engine->setSourceGroupEnabled(1, false);
    check.expect(!engine->sourceGroupEnabled(1), "a disabled group reads disabled");
    check.expect(engine->playSound(1, 0, 1.0f, 0.0f, 1.0f, false) == kCDSoundNotPlayed, "play refused in a group");

    engine->setMasterGain(0.4f);
    engine->setMute(true);
    check.expect(engine->mute() && engine->masterGain() == 0.4f, "the gain is kept while muted");
    engine->setMute(false);
    check.expect(engine->masterGain() == 0.4f, "the gain is kept");

    {
        // Even without a device the asynchronous loader must post its completion and reach
        // progress 1 while loading neither file.
        LoadCompletion completion;
        engine->loadBuffersAsynchronously({{tone, 1}, {directory.file("missing.wav"), 2}});
        check.expect(completion.wait(), "the asynchronous load completes");
        check.expect(engine->asynchLoadProgress() == 1.0f, "progress reaches 1");
    }
    check.expect(!engine->validateBufferId(1), "nothing was loaded");
    engine->release();
    return check.failures();
}

// Peak amplitude and frequency (from upward zero crossings) of the left channel where it sounds.
struct ToneMeasure {
    float peak = 0.0f;
    double hertz = 0.0;
};

ToneMeasure measureTone(const std::vector<float>& stereo, int rate) {
    ToneMeasure measure;
    constexpr float kAudible = 0.05f;
    const long frames = static_cast<long>(stereo.size() / 2);
    long first = -1, last = -1, crossings = 0;
    for (long i = 0; i < frames; ++i) {
        const float value = stereo[static_cast<std::size_t>(i * 2)];
        measure.peak = std::max(measure.peak, std::abs(value));
        if (std::abs(value) < kAudible) continue;
        if (first < 0) first = i;
        last = i;
    }
    for (long i = first + 1; first >= 0 && i <= last; ++i) {
        const float before = stereo[static_cast<std::size_t>((i - 1) * 2)];
        const float now = stereo[static_cast<std::size_t>(i * 2)];
        if (before < 0.0f && now >= 0.0f) ++crossings;
    }
    // Needs at least two audible frames; otherwise hertz stays 0 and the 430–450 check fails.
    if (last > first) measure.hertz = crossings * static_cast<double>(rate) / (last - first);
    return measure;
}

// The mix of a quarter-second 440 Hz tone, rendered from a loopback device: the test moves the
// audio clock itself, so nothing waits for the tone in real time.
std::string checkToneReachesTheMix() {
    Checks check;
    testsupport::TempDirectory directory;
    soundtest::WaveLayout quarterSecond;
    quarterSecond.frames = 11025;
    const std::string tone = directory.file("tone.wav");
    testsupport::writeBytes(tone, soundtest::makeWave(quarterSecond));

    constexpr int kRate = 44100;
    // Set before the engine is built, so it opens the loopback device instead of a real output.
    CDSoundEngine::useLoopbackDevice(true);
    auto* engine = new CDSoundEngine();
    check.expect(engine->functioning(), "the loopback device opens");
    check.expect(engine->loadBuffer(1, tone), "the tone loads");
    const unsigned int source = engine->playSound(1, 0, 1.0f, 0.0f, 1.0f, false);
    check.expect(source != kCDSoundNotPlayed && source != audio2d::kCDNoSourceAvailable, "the tone plays");

    // kRate / 2 frames of two floats each, left and right.
    std::vector<float> mix(static_cast<std::size_t>(kRate) / 2 * 2);  // half a second of stereo
    // Rendering half a second moves the audio clock past the quarter-second tone, so the source
    // must read stopped afterwards.
    check.expect(engine->renderSamples(mix.data(), kRate / 2), "the mix renders");
    ALint state = AL_PLAYING;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    check.expect(state == AL_STOPPED, "the tone has ended after half a second of mix");
    engine->release();

    const ToneMeasure measure = measureTone(mix, kRate);
    check.expect(measure.peak > 0.2f, "the mix carries the tone's amplitude");
    check.expect(measure.hertz > 430.0 && measure.hertz < 450.0, "the mixed tone is 440 Hz");
    return check.failures();
}

class SoundEngineDevice : public ::testing::Test {
protected:
    // Each test body runs in a re-executed child, so OpenAL picks its backend fresh there.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(SoundEngineDevice, WithoutAudioDeviceEveryCallIsSafeAndReportsFailure) {
    // The missing driver is named inside the child before any OpenAL call, so only that child
    // loses its backend.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "no-such-backend", 1);
            reportAndExit(checkEngineWithoutDevice());
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(SoundEngineDevice, PlayedToneReachesTheMix) {
    EXPECT_EXIT(reportAndExit(checkToneReachesTheMix()), ::testing::ExitedWithCode(0), "");
}

}  // namespace
