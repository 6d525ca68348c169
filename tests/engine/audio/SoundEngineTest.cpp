/*
 * Tests the sound engine and its sound sources against a live OpenAL context. The fixture creates
 * an engine with the default layout of 32 sources in one group and 64 buffer slots, and provides
 * helpers to load a mono 16-bit tone and to play it looping or once. The tests cover how sources
 * are picked within groups (round-robin, non-interruptible, disabled or invalid groups) and how
 * the buffer table grows. They also cover buffer loading, unloading and metadata, mute keeping the
 * stored gain, bad-context notification, sources reserved through soundSourceForSound, and the
 * notification center. Source states are read straight from OpenAL through the probe helpers, so
 * results reflect what the engine actually told the library.
 */
#include "engine/audio/AudioNotificationCenter.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/CDSoundSource.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCInteger.h"
#include "engine/base/CCString.h"
#include "tests/engine/audio/SoundEngineTestFiles.h"
#include "tests/support/OpenALProbes.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using audio2d::CDSoundEngine;
using audio2d::CDSoundSource;
using audio2d::kCDNoSourceAvailable;
using audio2d::kCDSoundNotPlayed;
using engine2d::CCPoolManager;

using testsupport::bufferOf;
using testsupport::stateOf;

namespace {

// Sample rate for every test tone. It is also the divisor behind the durations checked below.
constexpr int kToneRate = 44100;

float listenerGain() {
    // −1 is left in place if the query writes nothing, so a failed read cannot look like a muted
    // 0.
    ALfloat gain = -1.0f;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

class SoundEngine : public ::testing::Test {
protected:
    void SetUp() override {
        CCPoolManager::sharedPoolManager()->push();
        engine = new CDSoundEngine();
        ASSERT_TRUE(engine->functioning());
    }
    void TearDown() override {
        CCPoolManager::sharedPoolManager()->pop();
        // The null check covers tests that release the engine themselves.
        if (engine) engine->release();
    }

    // A mono 16-bit tone of `frames` frames in buffer soundId.
    bool loadTone(int soundId, int frames = 4410) {
        // The byte count handed to the engine is the sample count times 2, since samples are
        // 16-bit. The default 4410 frames make a 0.1 s tone.
        const std::vector<std::int16_t> samples = soundtest::sineSamples(1, kToneRate, frames);
        return engine->loadBufferFromData(soundId, samples.data(), AL_FORMAT_MONO16,
                                          static_cast<int>(samples.size() * 2), kToneRate);
    }
    unsigned int playLooping(int soundId, int group = 0) {
        // Arguments after the group are pitch 1, pan 0, gain 1, then the looping flag.
        return engine->playSound(soundId, group, 1.0f, 0.0f, 1.0f, true);
    }
    unsigned int playOnce(int soundId, int group = 0) {
        return engine->playSound(soundId, group, 1.0f, 0.0f, 1.0f, false);
    }
    void defineGroups(std::vector<int> counts) {
        // Passes a pointer to the counts and their number. Each count is how many sources that
        // group gets.
        engine->defineSourceGroups(counts.data(), static_cast<int>(counts.size()));
    }

    CDSoundEngine* engine = nullptr;
};

TEST_F(SoundEngine, StartsWithOneGroupHoldingAllThirtyTwoSources) {
    EXPECT_TRUE(engine->enabled());
    EXPECT_FALSE(engine->mute());
    EXPECT_EQ(engine->sourceTotal(), 32);
    EXPECT_EQ(engine->sourceGroupTotal(), 1);
    // The buffer table starts at 64 slots and grows on demand; see
    // BufferTableGrowsInStepsOfSixteen.
    EXPECT_EQ(engine->bufferTotal(), 64);
    EXPECT_EQ(engine->openALContext(), alcGetCurrentContext());
    EXPECT_TRUE(engine->getGainWorks());
    EXPECT_TRUE(engine->sourceGroupEnabled(0));
}

TEST_F(SoundEngine, ThirtyThirdEffectInTheDefaultGroupCutsOffTheFirst) {
    ASSERT_TRUE(loadTone(1));
    ASSERT_TRUE(loadTone(2));
    std::vector<unsigned int> sources;
    // Looping keeps all 32 sources busy, so the set of distinct ids shows each source was used
    // exactly once.
    for (int i = 0; i < 32; ++i) sources.push_back(playLooping(1));
    EXPECT_EQ(std::set<unsigned int>(sources.begin(), sources.end()).size(), 32u);

    const unsigned int thirtyThird = playLooping(2);

    // With every source busy in an interruptible group, the next play takes the source that was
    // handed out first, cutting it off.
    EXPECT_EQ(thirtyThird, sources[0]);
    EXPECT_EQ(stateOf(thirtyThird), AL_PLAYING);
    ALint secondBuffer = 0;
    // A source still playing sound 1 gives the buffer to compare against, showing the reused
    // source was switched to sound 2.
    alGetSourcei(sources[1], AL_BUFFER, &secondBuffer);
    EXPECT_NE(bufferOf(thirtyThird), secondBuffer);  // now plays sound 2
    EXPECT_EQ(stateOf(sources[1]), AL_PLAYING);
}

TEST_F(SoundEngine, InterruptibleGroupTakesTheNextSourceEvenWhenAnEarlierOneIsIdle) {
    ASSERT_TRUE(loadTone(1));
    // Group 0 gets 3 sources and group 1 gets the other 29.
    defineGroups({3, 29});
    const unsigned int first = playOnce(1);
    // Stopping the first source leaves it idle, but selection still moves on to the next source in
    // turn rather than going back to it.
    engine->stopSound(first);

    const unsigned int second = playOnce(1);
    const unsigned int third = playOnce(1);
    const unsigned int fourth = playOnce(1);

    EXPECT_NE(second, first);
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    // After three sources, the fourth play wraps back to the first.
    EXPECT_EQ(fourth, first);  // wrapped round
}

TEST_F(SoundEngine, NonInterruptibleGroupNeverCutsOffAPlayingSound) {
    ASSERT_TRUE(loadTone(1));
    defineGroups({2, 30});
    engine->setSourceGroupNonInterruptible(0, true);
    const unsigned int a = playLooping(1);
    const unsigned int b = playLooping(1);
    ASSERT_NE(a, b);

    // When both sources in a non-interruptible group are playing, play gives kCDNoSourceAvailable
    // rather than cutting one off.
    EXPECT_EQ(playLooping(1), kCDNoSourceAvailable);
    EXPECT_EQ(stateOf(a), AL_PLAYING);
    EXPECT_EQ(stateOf(b), AL_PLAYING);

    engine->stopSound(a);
    // A stopped source is free again and is picked for the next play.
    EXPECT_EQ(playLooping(1), a);
}

TEST_F(SoundEngine, DisabledSourceGroupPlaysNothingAndStopsItsSources) {
    ASSERT_TRUE(loadTone(1));
    defineGroups({2, 30});
    const unsigned int inGroup0 = playLooping(1, 0);
    const unsigned int inGroup1 = playLooping(1, 1);

    // Disabling a group stops the sounds in that group only.
    engine->setSourceGroupEnabled(0, false);

    EXPECT_FALSE(engine->sourceGroupEnabled(0));
    EXPECT_TRUE(engine->sourceGroupEnabled(1));
    EXPECT_EQ(stateOf(inGroup0), AL_STOPPED);
    EXPECT_EQ(stateOf(inGroup1), AL_PLAYING);
    // A disabled group refuses with kCDSoundNotPlayed, which differs from the kCDNoSourceAvailable
    // returned when no source is free.
    EXPECT_EQ(playLooping(1, 0), kCDSoundNotPlayed);

    engine->setSourceGroupEnabled(0, true);
    EXPECT_TRUE(engine->sourceGroupEnabled(0));
    const unsigned int again = playLooping(1, 0);
    EXPECT_NE(again, kCDSoundNotPlayed);
    EXPECT_EQ(stateOf(again), AL_PLAYING);
}

TEST_F(SoundEngine, InvalidSourceGroupIdsAreRefusedWithoutTouchingAnyGroup) {
    ASSERT_TRUE(loadTone(1));
    // With the single default group, 1 is already out of range, just like −1 and 1000.
    for (int group : {-1, 1, 1000}) {
        SCOPED_TRACE(group);
        engine->setSourceGroupEnabled(group, false);
        engine->setSourceGroupEnabled(group, true);
        engine->setSourceGroupNonInterruptible(group, true);
        engine->stopSourceGroup(group);
        EXPECT_FALSE(engine->sourceGroupEnabled(group));
        EXPECT_EQ(playLooping(1, group), kCDNoSourceAvailable);
        EXPECT_EQ(engine->soundSourceForSound(1, group), nullptr);
    }
    // None of the calls above with bad ids changed group 0.
    EXPECT_TRUE(engine->sourceGroupEnabled(0));
}

TEST_F(SoundEngine, PlayRefusesWhenDisabledOrTheBufferIsNotLoaded) {
    ASSERT_TRUE(loadTone(1));
    // 0 and 63 are in range but not loaded. 64 equals the table size, and −1 and 1000 are outside
    // it.
    for (int soundId : {-1, 0, 63, 64, 1000}) {
        EXPECT_EQ(playOnce(soundId), kCDSoundNotPlayed) << soundId;
    }
    engine->setEnabled(false);
    EXPECT_EQ(playOnce(1), kCDSoundNotPlayed);
    engine->setEnabled(true);
    EXPECT_NE(playOnce(1), kCDSoundNotPlayed);
}

TEST_F(SoundEngine, DisablingStopsEverySound) {
    ASSERT_TRUE(loadTone(1));
    const unsigned int a = playLooping(1);
    const unsigned int b = playLooping(1);
    engine->setEnabled(false);
    EXPECT_FALSE(engine->enabled());
    EXPECT_EQ(stateOf(a), AL_STOPPED);
    EXPECT_EQ(stateOf(b), AL_STOPPED);
}

TEST_F(SoundEngine, GroupCountsBeyondTheSourcesLeftAreCut) {
    ASSERT_TRUE(loadTone(1));
    // Group 0 takes 30 of the 32 sources, which leaves 2 for group 1. Group 2 is cut to 0, and the
    // negative count gives group 3 nothing either, yet all four groups exist.
    defineGroups({30, 10, 5, -3});
    ASSERT_EQ(engine->sourceGroupTotal(), 4);
    // Group 1 is made non-interruptible so its third play fails instead of reusing a source.
    engine->setSourceGroupNonInterruptible(1, true);
    EXPECT_NE(playLooping(1, 1), kCDNoSourceAvailable);
    EXPECT_NE(playLooping(1, 1), kCDNoSourceAvailable);
    EXPECT_EQ(playLooping(1, 1), kCDNoSourceAvailable);  // only two sources were left
    EXPECT_EQ(playLooping(1, 2), kCDNoSourceAvailable);
    EXPECT_EQ(playLooping(1, 3), kCDNoSourceAvailable);
}

TEST_F(SoundEngine, GroupsFromAnArrayCountNonNumbersAsEmpty) {
    ASSERT_TRUE(loadTone(1));
    engine2d::CCArray* definitions = engine2d::CCArray::create();
    definitions->addObject(engine2d::CCInteger::create(4));
    // A string entry is counted as 0 sources even though its text is a number. That leaves group 1
    // empty and gives group 2 one source.
    definitions->addObject(engine2d::CCString::create("8"));
    definitions->addObject(engine2d::CCInteger::create(1));
    const unsigned int before = playLooping(1);

    engine->defineSourceGroups(definitions);

    EXPECT_EQ(stateOf(before), AL_STOPPED);  // redefining stops every sound
    EXPECT_EQ(engine->sourceGroupTotal(), 3);
    EXPECT_EQ(playLooping(1, 1), kCDNoSourceAvailable);
    EXPECT_NE(playLooping(1, 2), kCDNoSourceAvailable);
}

TEST_F(SoundEngine, PauseAndResumeOnlyResumePausedSources) {
    ASSERT_TRUE(loadTone(1));
    const unsigned int a = playLooping(1);
    const unsigned int b = playLooping(1);
    // a is paused and b is stopped, to show that resuming touches only paused sources.
    engine->pauseSound(a);
    engine->stopSound(b);
    EXPECT_EQ(stateOf(a), AL_PAUSED);

    engine->resumeSound(b);
    engine->resumeSound(a);
    EXPECT_EQ(stateOf(a), AL_PLAYING);
    EXPECT_EQ(stateOf(b), AL_STOPPED);

    engine->pauseAllSounds();
    EXPECT_EQ(stateOf(a), AL_PAUSED);
    engine->resumeAllSounds();
    EXPECT_EQ(stateOf(a), AL_PLAYING);
    EXPECT_EQ(stateOf(b), AL_STOPPED);
    engine->stopAllSounds();
    EXPECT_EQ(stateOf(a), AL_STOPPED);
}

TEST_F(SoundEngine, PlaySetsPitchGainPanAndLooping) {
    ASSERT_TRUE(loadTone(1));
    // Pan is applied as the source's x position, so a pan of −0.5 shows up as x = −0.5.
    const unsigned int source = engine->playSound(1, 0, 1.5f, -0.5f, 0.25f, true);
    ALfloat pitch = 0, gain = 0, x = 0, y = 0, z = 0;
    ALint looping = 0;
    alGetSourcef(source, AL_PITCH, &pitch);
    alGetSourcef(source, AL_GAIN, &gain);
    alGetSource3f(source, AL_POSITION, &x, &y, &z);
    alGetSourcei(source, AL_LOOPING, &looping);
    EXPECT_FLOAT_EQ(pitch, 1.5f);
    EXPECT_FLOAT_EQ(gain, 0.25f);
    EXPECT_FLOAT_EQ(x, -0.5f);
    EXPECT_EQ(looping, AL_TRUE);
}

TEST_F(SoundEngine, BufferTableGrowsInStepsOfSixteen) {
    // Id 70 does not fit in 64 slots, so the table grows by 16 to 80. Loading id 80 then needs one
    // more step, to 96.
    ASSERT_TRUE(loadTone(70));
    EXPECT_EQ(engine->bufferTotal(), 80);
    ASSERT_TRUE(loadTone(80));
    EXPECT_EQ(engine->bufferTotal(), 96);
    EXPECT_TRUE(engine->validateBufferId(70));
    EXPECT_TRUE(engine->validateBufferId(80));
    // 95 is inside the grown table but was never loaded.
    EXPECT_FALSE(engine->validateBufferId(95));
    EXPECT_NE(playOnce(80), kCDSoundNotPlayed);
}

TEST_F(SoundEngine, BufferDurationFollowsChannelsAndSampleSize) {
    struct Case {
        ALenum format;
        float seconds;
    };
    // The same 88200 bytes are used for each format. Duration is bytes divided by (rate × channels
    // × bytes per sample): mono16 gives 88200 / 88200 = 1 s, mono8 gives 2 s, stereo8 gives 1 s
    // and stereo16 gives 0.5 s.
    const std::vector<unsigned char> bytes(88200, 128);
    for (const Case& c : {Case{AL_FORMAT_MONO16, 1.0f}, Case{AL_FORMAT_MONO8, 2.0f},
                          Case{AL_FORMAT_STEREO8, 1.0f}, Case{AL_FORMAT_STEREO16, 0.5f}}) {
        SCOPED_TRACE(c.format);
        // Buffer 3 is reloaded each round, so each case also checks that a load replaces the
        // earlier data.
        ASSERT_TRUE(engine->loadBufferFromData(3, bytes.data(), c.format, 88200, 44100));
        EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(3), c.seconds);
        EXPECT_EQ(engine->bufferSizeInBytes(3), 88200);
        EXPECT_EQ(engine->bufferFrequencyInHertz(3), 44100);
    }
}

TEST_F(SoundEngine, BuffersThatAreNotLoadedReportMinusOne) {
    // The ids cover three cases: 5 is in range but empty, 64 is one past the table, and −1 and
    // 1000 are outside it.
    for (int soundId : {-1, 5, 64, 1000}) {
        SCOPED_TRACE(soundId);
        EXPECT_FALSE(engine->validateBufferId(soundId));
        EXPECT_FLOAT_EQ(engine->bufferDurationInSeconds(soundId), -1.0f);
        EXPECT_EQ(engine->bufferSizeInBytes(soundId), -1);
        EXPECT_EQ(engine->bufferFrequencyInHertz(soundId), -1);
    }
}

TEST_F(SoundEngine, RefusedDataLeavesTheBufferFailedUntilGoodDataArrives) {
    const std::vector<unsigned char> bytes(100, 0);
    // The first two refusals come from a bad id and null data. The next two (format 0, rate 0) get
    // as far as OpenAL, which leaves an error code behind.
    EXPECT_FALSE(engine->loadBufferFromData(-1, bytes.data(), AL_FORMAT_MONO8, 100, 8000));
    EXPECT_FALSE(engine->loadBufferFromData(4, nullptr, AL_FORMAT_MONO8, 100, 8000));
    EXPECT_FALSE(engine->validateBufferId(4));
    EXPECT_FALSE(engine->loadBufferFromData(4, bytes.data(), 0, 100, 8000));
    EXPECT_FALSE(engine->loadBufferFromData(4, bytes.data(), AL_FORMAT_MONO8, 100, 0));
    EXPECT_NE(engine->lastErrorCode(), AL_NO_ERROR);
    EXPECT_FALSE(engine->validateBufferId(4));

    EXPECT_TRUE(engine->loadBufferFromData(4, bytes.data(), AL_FORMAT_MONO8, 100, 8000));
    EXPECT_TRUE(engine->validateBufferId(4));
}

TEST_F(SoundEngine, LoadingAgainReplacesTheSound) {
    ASSERT_TRUE(loadTone(1, 4410));
    ASSERT_TRUE(loadTone(1, 8820));
    // 8820 frames at 2 bytes each is 17640, the size of the second load rather than the first.
    EXPECT_EQ(engine->bufferSizeInBytes(1), 8820 * 2);
}

TEST_F(SoundEngine, UnloadingStopsAndDetachesTheSourcesPlayingIt) {
    ASSERT_TRUE(loadTone(1));
    ASSERT_TRUE(loadTone(2));
    const unsigned int playingOne = playLooping(1);
    const unsigned int playingTwo = playLooping(2);

    EXPECT_TRUE(engine->unloadBuffer(1));

    EXPECT_EQ(stateOf(playingOne), AL_STOPPED);
    // Unloading both stops the source and detaches the buffer from it, so it reports buffer 0.
    EXPECT_EQ(bufferOf(playingOne), 0);
    EXPECT_EQ(stateOf(playingTwo), AL_PLAYING);
    EXPECT_FALSE(engine->validateBufferId(1));
    EXPECT_EQ(playOnce(1), kCDSoundNotPlayed);
    // Unloading succeeds for any in-range id, even one already empty. Out-of-range ids are
    // refused.
    EXPECT_TRUE(engine->unloadBuffer(1));  // an empty buffer unloads again
    EXPECT_FALSE(engine->unloadBuffer(-1));
    EXPECT_FALSE(engine->unloadBuffer(64));
    EXPECT_TRUE(loadTone(1));
}

TEST_F(SoundEngine, GainSetWhileMutedIsRestoredOnUnmute) {
    engine->setMasterGain(0.8f);
    engine->setMute(true);
    EXPECT_TRUE(engine->mute());
    // While muted, the listener gain is held at 0.
    EXPECT_FLOAT_EQ(listenerGain(), 0.0f);

    engine->setMasterGain(0.3f);
    // A gain set while muted is stored and reported, but not applied until unmute.
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.3f);
    EXPECT_FLOAT_EQ(listenerGain(), 0.0f);

    engine->setMute(false);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.3f);
    EXPECT_FLOAT_EQ(listenerGain(), 0.3f);
}

TEST_F(SoundEngine, GainSetBeforeMutingIsRestoredOnUnmute) {
    engine->setMasterGain(0.6f);
    engine->setMute(true);
    // Muting again while already muted must not save the current gain of 0 over the stored 0.6.
    engine->setMute(true);  // unchanged: the saved gain stays 0.6
    engine->setMute(false);
    EXPECT_FLOAT_EQ(engine->masterGain(), 0.6f);
    EXPECT_FLOAT_EQ(listenerGain(), 0.6f);
}

TEST_F(SoundEngine, PlayWithoutCurrentContextPostsBadContext) {
    ASSERT_TRUE(loadTone(1));
    int posts = 0;
    auto& center = audio2d::AudioNotificationCenter::defaultCenter();
    center.addObserver(this, audio2d::kCDN_BadAlContext, [&](const std::string&) { ++posts; });
    // With no current context the engine cannot play. It reports no source and posts the
    // bad-context notification once.
    alcMakeContextCurrent(nullptr);

    EXPECT_EQ(playOnce(1), kCDNoSourceAvailable);

    // The context is restored before the checks so TearDown and later tests run against a working
    // engine.
    alcMakeContextCurrent(engine->openALContext());
    center.removeObserver(this);
    EXPECT_EQ(posts, 1);
    EXPECT_NE(engine->lastErrorCode(), AL_NO_ERROR);
    EXPECT_NE(playOnce(1), kCDNoSourceAvailable);
}

TEST_F(SoundEngine, SoundSourceReservesItsSourceUntilReleased) {
    ASSERT_TRUE(loadTone(1));
    defineGroups({2, 30});
    // Group 0 has 2 sources. Reserving one leaves a single source for ordinary plays.
    CDSoundSource* reserved = engine->soundSourceForSound(1, 0);
    ASSERT_NE(reserved, nullptr);
    reserved->retain();

    const unsigned int a = playLooping(1);
    const unsigned int b = playLooping(1);
    // Both plays land on the one source left, so the ids match.
    EXPECT_EQ(a, b);  // only the unreserved source rotates
    EXPECT_NE(a, reserved->sourceId());

    reserved->release();
    // Popping the pool drops the last hold on the reserved source, and the group can rotate over
    // both sources again.
    CCPoolManager::sharedPoolManager()->pop();
    const unsigned int c = playLooping(1);
    const unsigned int d = playLooping(1);
    EXPECT_NE(c, d);
}

TEST_F(SoundEngine, SoundSourceStartsAtNeutralSettings) {
    ASSERT_TRUE(loadTone(1));
    CDSoundSource* source = engine->soundSourceForSound(1, 0);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->soundId(), 1);
    EXPECT_FLOAT_EQ(source->pitch(), 1.0f);
    EXPECT_FLOAT_EQ(source->pan(), 0.0f);
    EXPECT_FLOAT_EQ(source->gain(), 1.0f);
    EXPECT_FALSE(source->looping());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->enabled());
    EXPECT_FALSE(source->mute());
    // The source reports the same duration as its buffer (0.1 s for the default tone).
    EXPECT_FLOAT_EQ(source->durationInSeconds(), engine->bufferDurationInSeconds(1));
}

TEST_F(SoundEngine, SoundSourcePlaysControlsAndSwitchesSounds) {
    ASSERT_TRUE(loadTone(1));
    ASSERT_TRUE(loadTone(2, 8820));
    CDSoundSource* source = engine->soundSourceForSound(1, 0);
    ASSERT_NE(source, nullptr);
    source->setLooping(true);
    source->setPitch(0.5f);
    source->setPan(0.25f);
    EXPECT_TRUE(source->looping());
    EXPECT_FLOAT_EQ(source->pitch(), 0.5f);
    EXPECT_FLOAT_EQ(source->pan(), 0.25f);

    EXPECT_TRUE(source->play());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->pause());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(source->rewind());
    EXPECT_TRUE(source->stop());

    // The source was just stopped, so the switch succeeds without error. 8820 frames at 44100 Hz
    // gives 0.2 s.
    source->setSoundId(2);  // a playing source is stopped to take the new sound
    EXPECT_EQ(source->soundId(), 2);
    EXPECT_EQ(source->lastError(), AL_NO_ERROR);
    EXPECT_FLOAT_EQ(source->durationInSeconds(), 0.2f);

    // An unknown sound id is refused. The old id stays and the error is recorded on the source.
    source->setSoundId(5000);
    EXPECT_EQ(source->soundId(), 2);
    EXPECT_NE(source->lastError(), AL_NO_ERROR);

    source->setEnabled(false);
    EXPECT_FALSE(source->play());
    source->setEnabled(true);
    EXPECT_TRUE(source->play());
    // Disabling a playing source stops it.
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(SoundEngine, SoundSourceGainSetWhileMutedIsRestoredOnUnmute) {
    ASSERT_TRUE(loadTone(1));
    CDSoundSource* source = engine->soundSourceForSound(1, 0);
    ASSERT_NE(source, nullptr);
    source->setGain(0.4f);
    source->setMute(true);
    ALfloat alGain = -1.0f;
    // The OpenAL gain is read directly to tell the applied gain apart from the stored one.
    alGetSourcef(source->sourceId(), AL_GAIN, &alGain);
    EXPECT_FLOAT_EQ(alGain, 0.0f);
    EXPECT_FLOAT_EQ(source->gain(), 0.4f);

    source->setGain(0.8f);
    source->setMute(false);
    alGetSourcef(source->sourceId(), AL_GAIN, &alGain);
    EXPECT_FLOAT_EQ(alGain, 0.8f);
    EXPECT_FLOAT_EQ(source->gain(), 0.8f);
}

TEST_F(SoundEngine, NoSoundSourceWhenEverySourceIsReservedOrTheSoundIsUnknown) {
    ASSERT_TRUE(loadTone(1));
    // Group 0 gets exactly one source.
    defineGroups({1, 31});
    EXPECT_EQ(engine->soundSourceForSound(5000, 0), nullptr);
    // The failed request for sound 5000 did not keep the only source, so this reservation still
    // gets it.
    CDSoundSource* only = engine->soundSourceForSound(1, 0);  // the failed try gave the source back
    ASSERT_NE(only, nullptr);
    // With the only source reserved, both a second reservation and a plain play find nothing.
    EXPECT_EQ(engine->soundSourceForSound(1, 0), nullptr);
    EXPECT_EQ(playOnce(1, 0), kCDNoSourceAvailable);
}

TEST_F(SoundEngine, SoundSourceOutlivingItsEngineStaysSafe) {
    ASSERT_TRUE(loadTone(1));
    CDSoundSource* source = engine->soundSourceForSound(1, 0);
    ASSERT_NE(source, nullptr);
    source->retain();
    // The engine is released while the source is still retained. The source's calls below then
    // fail and report an error instead of using the engine.
    engine->release();
    engine = nullptr;

    EXPECT_FALSE(source->play());
    EXPECT_FALSE(source->stop());
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NE(source->lastError(), AL_NO_ERROR);
    source->setSoundId(1);
    source->setMute(true);
    EXPECT_FLOAT_EQ(source->durationInSeconds(), -1.0f);
    source->release();
}

TEST(SoundEngineMixer, SampleRateSetBeforehandBecomesTheOutputRate) {
    // The rate is a static setting read when an engine is constructed, so it is set before new.
    CDSoundEngine::setMixerSampleRate(22050.0f);
    auto* engine = new CDSoundEngine();
    ALCint frequency = 0;
    alcGetIntegerv(alcGetContextsDevice(engine->openALContext()), ALC_FREQUENCY, 1, &frequency);
    engine->release();
    // The default is restored before the check so a failure cannot leave later engines at 22050
    // Hz.
    CDSoundEngine::setMixerSampleRate(44100.0f);
    EXPECT_EQ(frequency, 22050);
}

TEST(SoundEngineNotifications, ObserversHearTheirNameUntilRemoved) {
    auto& center = audio2d::AudioNotificationCenter::defaultCenter();
    std::vector<std::string> heard;
    int first = 0, second = 0;
    // Observers are keyed by pointer and name. One pointer may watch several names, each with its
    // own callback.
    center.addObserver(&first, "a", [&](const std::string& name) { heard.push_back("first " + name); });
    center.addObserver(&first, "b", [&](const std::string& name) { heard.push_back("first " + name); });
    center.addObserver(&second, "a", [&](const std::string& name) { heard.push_back("second " + name); });

    // The first post reaches both "a" observers. After first's "a" entry is removed, only second
    // hears "a", while first still hears "b". Once both pointers are removed entirely, the last
    // two posts reach nobody, which leaves four entries.
    center.postNotification("a");
    center.removeObserver(&first, "a");
    center.postNotification("a");
    center.postNotification("b");
    EXPECT_TRUE(center.isObserving(&first, "b"));
    center.removeObserver(&first);
    center.removeObserver(&second);
    center.postNotification("a");
    center.postNotification("b");

    EXPECT_FALSE(center.isObserving(&first, "b"));
    EXPECT_EQ(heard, (std::vector<std::string>{"first a", "second a", "second a", "first b"}));
}

}  // namespace
