/*
 * Tests the value modifiers (the float interpolator, a recording property modifier, and the
 * source, pitch, pan and engine faders), the interrupt target group and asynchronous buffer
 * loading. Modifiers are built with a target, an interpolation type and start and end values. Each
 * modify(t) call interpolates and pushes the value to the target. A final call at t ≥ 1 may also
 * stop the target, once stopping has been switched on. The fixture-based tests share one engine
 * with a loaded tone and one reserved sound source, and they run inside an autorelease pool pushed
 * in SetUp.
 */
#include "engine/audio/AudioNotificationCenter.h"
#include "engine/audio/CDAudioInterruptTargetGroup.h"
#include "engine/audio/CDFloatInterpolator.h"
#include "engine/audio/CDPropertyModifier.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/CDSoundEngineFader.h"
#include "engine/audio/CDSoundSource.h"
#include "engine/audio/CDSoundSourceFader.h"
#include "engine/audio/CDSoundSourcePanner.h"
#include "engine/audio/CDSoundSourcePitchBender.h"
#include "engine/base/CCAutoreleasePool.h"
#include "tests/engine/audio/SoundEngineTestFiles.h"
#include "tests/support/TrackedObject.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace audio2d;
using engine2d::CCPoolManager;

namespace {

// Each case checks both the returned value and the cached lastValue, so the interpolator must
// store what it returns.
TEST(SoundEngineInterpolator, FollowsItsCurveAndEndsAtTheEndValue) {
    struct Case {
        int type;
        float start, end, t, expected;
    };
    // The S-curve rows match 3t²−2t³. At t = 0.25 that gives 0.1875 − 0.03125 = 0.15625, and t =
    // 1.5 gives the end value 1.0.
    const Case cases[] = {
        {kCDInterpolationLinear, 0, 1, 0.25f, 0.25f},
        {kCDInterpolationLinear, 1, 0, 0.25f, 0.75f},
        {kCDInterpolationSCurve, 0, 1, 0.25f, 0.15625f},
        {kCDInterpolationSCurve, 0, 1, 0.5f, 0.5f},
        {kCDInterpolationExponential, 0, 1, 0.0f, 0.0f},
        {kCDInterpolationExponential, 0, 1, 0.5f, 0.03025f},
        {kCDInterpolationExponential, 1, 0, 0.5f, 0.03125f},
        {kCDInterpolationExponential, 1, 0, 0.0f, 1.0f},
        {7, 0.2f, 1, 0.5f, 0.0f},
        {7, 0.2f, 0.9f, 1.0f, 0.9f},
        {kCDInterpolationSCurve, 0, 1, 1.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " t " << c.t);
        // A fresh interpolator is built per case, so no lastValue carries over between rows.
        CDFloatInterpolator interpolator(c.type, c.start, c.end);
        EXPECT_NEAR(interpolator.interpolate(c.t), c.expected, 1e-6f);
        EXPECT_NEAR(interpolator.lastValue, c.expected, 1e-6f);
    }
}

// Records every value pushed to the target and counts stop requests, so the tests can see what the
// base class forwards without a real audio object.
class RecordingModifier : public CDPropertyModifier {
public:
    using CDPropertyModifier::CDPropertyModifier;
    std::vector<float> values;
    int stops = 0;

protected:
    void setTargetProperty(float value) override { values.push_back(value); }
    void stopTarget() override { ++stops; }
};

TEST(SoundEngineModifier, SetsInterpolatedValuesThenTheEndValueAndStopsWhenAsked) {
    // The tracked object starts with a retain count of 1, owned by the test. The modifier's own
    // retain brings it to 2, and its destructor gives it back.
    auto* target = new testsupport::TrackedObject();
    {
        RecordingModifier modifier(target, kCDInterpolationLinear, 0.0f, 1.0f);
        EXPECT_EQ(target->retainCount(), 2u);
        modifier.modify(0.5f);
        // A t past 1 is pushed as the end value (1.0) but does not stop the target while stopping
        // is off.
        modifier.modify(2.0f);
        EXPECT_EQ(modifier.stops, 0);

        modifier.setStopTargetWhenComplete(true);
        modifier.setStartValue(10.0f);
        modifier.setEndValue(20.0f);
        modifier.setInterpolationType(kCDInterpolationSCurve);
        // The new settings take effect on the next call. S-curve at 0.25 gives 10 + 10 × 0.15625 =
        // 11.5625.
        modifier.modify(0.25f);
        // Reaching t = 1 with stopping on pushes the end value 20 and then stops the target once.
        modifier.modify(1.0f);

        EXPECT_EQ(modifier.values, (std::vector<float>{0.5f, 1.0f, 11.5625f, 20.0f}));
        EXPECT_EQ(modifier.stops, 1);
        EXPECT_EQ(modifier.interpolationType(), kCDInterpolationSCurve);
    }
    // Leaving the scope destroys the modifier, so its retain on the target has been given back.
    EXPECT_EQ(target->retainCount(), 1u);
    target->release();
}

class SoundEngineWithSource : public ::testing::Test {
protected:
    // The pool is pushed before anything is created so objects autoreleased during the test are
    // collected in TearDown.
    void SetUp() override {
        CCPoolManager::sharedPoolManager()->push();
        engine = new CDSoundEngine();
        ASSERT_TRUE(engine->functioning());
        // 4410 mono frames at 44100 Hz is a 0.1 s tone. The byte size passed is the sample count
        // times 2 because each sample is a 16-bit integer.
        const std::vector<std::int16_t> samples = soundtest::sineSamples(1, 44100, 4410);
        ASSERT_TRUE(engine->loadBufferFromData(1, samples.data(), AL_FORMAT_MONO16,
                                               static_cast<int>(samples.size() * 2), 44100));
        // Reserves one source from group 0 for sound 1. Every test using this fixture drives that
        // source.
        source = engine->soundSourceForSound(1, 0);
        ASSERT_NE(source, nullptr);
    }
    void TearDown() override {
        // The pool is popped before the engine is released, so anything autoreleased during the
        // test is let go while the engine is still alive.
        CCPoolManager::sharedPoolManager()->pop();
        engine->release();
    }

    CDSoundEngine* engine = nullptr;
    CDSoundSource* source = nullptr;
};

TEST_F(SoundEngineWithSource, SourceModifiersDriveGainPanAndPitchAndStopTheSource) {
    CDSoundSourceFader fader(source, kCDInterpolationLinear, 1.0f, 0.0f);
    CDSoundSourcePanner panner(source, kCDInterpolationLinear, -1.0f, 1.0f);
    CDSoundSourcePitchBender bender(source, kCDInterpolationLinear, 1.0f, 2.0f);

    // Linear fading from 1 to 0 at 0.25 gives a gain of 0.75. Panning −1 to 1 at 0.25 gives −0.5,
    // and pitch 1 to 2 at 0.5 gives 1.5.
    fader.modify(0.25f);
    panner.modify(0.25f);
    bender.modify(0.5f);
    EXPECT_FLOAT_EQ(source->gain(), 0.75f);
    EXPECT_FLOAT_EQ(source->pan(), -0.5f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);

    // Looping keeps the 0.1 s tone playing, so any stop seen afterwards comes from the fader and
    // not from the sound running out.
    source->setLooping(true);
    ASSERT_TRUE(source->play());
    fader.setStopTargetWhenComplete(true);
    fader.modify(1.0f);
    EXPECT_FLOAT_EQ(source->gain(), 0.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundEngineWithSource, EngineFaderDrivesMasterGainAndStopsAllSounds) {
    // playSound returns the OpenAL source name, which is queried directly with alGetSourcei below.
    const unsigned int playing = engine->playSound(1, 0, 1.0f, 0.0f, 1.0f, true);
    CDSoundEngineFader fader(engine, kCDInterpolationLinear, 1.0f, 0.5f);
    // Halfway from 1.0 to 0.5 is 0.75.
    fader.modify(0.5f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.75f);

    fader.setStopTargetWhenComplete(true);
    // With stopping on, completion sets master gain to the end value and stops every playing sound
    // on the engine, including the looping one.
    fader.modify(1.0f);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.5f);
    ALint state = 0;
    alGetSourcei(playing, AL_SOURCE_STATE, &state);
    EXPECT_EQ(state, AL_STOPPED);
}

TEST_F(SoundEngineWithSource, InterruptGroupPassesChangesToItsTargets) {
    auto* group = new CDAudioInterruptTargetGroup();
    // The group is muted before any target is added. The targets still come out muted, so adding a
    // target passes the group's current state to it.
    group->setMute(true);
    group->addAudioInterruptTarget(engine);
    group->addAudioInterruptTarget(source);
    EXPECT_TRUE(engine->mute());
    EXPECT_TRUE(source->mute());
    // 2 means the group holds its own retain on the source in addition to the reservation.
    EXPECT_EQ(source->retainCount(), 2u);

    group->setEnabled(false);
    EXPECT_FALSE(engine->enabled());
    EXPECT_FALSE(source->enabled());

    // Removing the source gives back the group's retain, and later group changes no longer reach
    // it. That is why the source below stays muted and disabled.
    group->removeAudioInterruptTarget(source);
    EXPECT_EQ(source->retainCount(), 1u);
    group->setMute(false);
    group->setEnabled(true);
    EXPECT_FALSE(engine->mute());
    EXPECT_TRUE(engine->enabled());
    EXPECT_TRUE(source->mute());
    EXPECT_FALSE(source->enabled());
    group->release();
}

TEST_F(SoundEngineWithSource, UnchangedGroupValuesAreNotPassedOn) {
    auto* group = new CDAudioInterruptTargetGroup();
    group->addAudioInterruptTarget(source);
    source->setMute(true);
    // A group passes a setting on only when its own value changes, so the source's direct mute
    // survives.
    group->setMute(false);  // already false in the group
    EXPECT_TRUE(source->mute());
    group->release();
}

TEST_F(SoundEngineWithSource, AsynchronousLoadLoadsEachFileAndAnnouncesTheEnd) {
    testsupport::TempDirectory directory;
    testsupport::writeBytes(directory.file("a.wav"), soundtest::makeWave(soundtest::WaveLayout{}));
    std::mutex mutex;
    std::condition_variable ready;
    bool done = false;
    auto& center = AudioNotificationCenter::defaultCenter();
    // The observer is keyed by the test object. The callback sets the flag under the mutex so the
    // waiting thread cannot miss the notification.
    center.addObserver(this, kCDN_AsynchLoadComplete, [&](const std::string&) {
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        ready.notify_all();
    });

    // Loading runs on another thread. Pairs are (path, buffer id), and the second path does not
    // exist, so one load fails.
    engine->loadBuffersAsynchronously({{directory.file("a.wav"), 3}, {directory.file("missing.wav"), 4}});
    {
        std::unique_lock<std::mutex> lock(mutex);
        // Waits up to 30 s with a predicate, so a spurious wake-up or an earlier notification
        // still ends the wait correctly.
        ASSERT_TRUE(ready.wait_for(lock, std::chrono::seconds(30), [&] { return done; }));
    }
    // The observer is removed before the captured locals go out of scope.
    center.removeObserver(this);

    // Progress reaches 1.0 after every file has been tried, whether or not it loaded. Only buffer
    // 3 ends up valid.
    EXPECT_FLOAT_EQ(engine->asynchLoadProgress(), 1.0f);
    EXPECT_TRUE(engine->validateBufferId(3));
    EXPECT_FALSE(engine->validateBufferId(4));
}

}  // namespace
