/*
 * Tests the SimpleAudioEngine singleton and its platform facade against the real CDAudioManager,
 * effect engine and music channel, using tone files written into a temporary resource directory.
 * Each fixture test turns the manual music clock on first, so the music position moves only when a
 * test calls advanceMusicClock, which makes positions like 0.25 exact. SetUp points
 * PlatformSettings at the directory and purges the file utilities so resource names resolve there.
 * TearDown ends the engine and resets both, so every test starts with an uninitialised manager.
 * The last test repeats the calls in a child process whose OpenAL finds no output device.
 */
#include "engine/audio/CDAudioManager.h"
#include "engine/audio/CDLongAudioSource.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/audio/SimpleAudioEnginePlatform.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/engine/audio/MusicTestSupport.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace audio2d;
using namespace musictest;
using engine2d::platform::PlatformSettings;

namespace {

// An effect handle is either an OpenAL source name or one of two sentinels: no buffer, when the
// sound could not load, or no source available.
constexpr unsigned int kNoSource = kCDNoSourceAvailable;

// True only when playEffect got both a buffer and a source, so either sentinel counts as not
// played.
bool isSourceName(unsigned int handle) {
    return handle != kSimpleAudioEngineNoBuffer && handle != kNoSource;
}

// Queries OpenAL directly, not the engine, so the tests see what was actually done to the source.
ALint stateOf(unsigned int source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// Resource names resolve in a temporary resource directory holding "sounds/" and "music/".
class SimpleAudioEngineTest : public ::testing::Test {
protected:
    // The tones are written before the command line is parsed, so the resource directory already
    // holds them. Purging the file utilities drops any cached lookup, so the new --resources path
    // is used. Getting the engine here does not yet create the audio manager.
    void SetUp() override {
        std::filesystem::create_directories(dir.path() / "sounds");
        std::filesystem::create_directories(dir.path() / "music");
        writeTone(dir, "sounds/hit.wav", 0.05);
        writeTone(dir, "sounds/coin.wav", 0.05);
        writeTone(dir, "music/theme.wav", 1.0);
        const std::string resources = dir.path().string();
        const char* argv[] = {"test", "--resources", resources.c_str(),
                              "--other-audio-playing=false"};
        ASSERT_TRUE(PlatformSettings::shared().parseCommandLine(4, argv));
        engine2d::CCFileUtils::purgeFileUtils();
        audio = SimpleAudioEngine::sharedEngine();
    }

    // Ending the engine returns the manager to uninitialised, so the next test's first call builds
    // everything again; the settings are reset for any later test.
    void TearDown() override {
        SimpleAudioEngine::end();
        engine2d::CCFileUtils::purgeFileUtils();
        PlatformSettings::shared().reset();
    }

    // Reach the engine's internals through the manager, so tests can check effect buffer ids and
    // the music channel directly rather than through the engine's API.
    static CDSoundEngine* effects() { return CDAudioManager::sharedManager()->soundEngine(); }
    static CDLongAudioSource* music() { return CDAudioManager::sharedManager()->backgroundMusic(); }

    // Declared first so it is constructed before anything makes a music player and destroyed after
    // the other members.
    ManualMusicClock clock;
    TempDirectory dir;
    SimpleAudioEngine* audio = nullptr;
};

// sharedEngine hands back the same instance until end(); the type info is compared with a fixed
// constant.
TEST_F(SimpleAudioEngineTest, OneInstanceNamedByTheHashOfItsType) {
    EXPECT_EQ(SimpleAudioEngine::sharedEngine(), audio);
    EXPECT_EQ(audio->getClassTypeInfo(), 0xF5685874u);
}

// The manager is created lazily: getting the engine leaves it uninitialised, and the first call
// that needs it, here stopAllEffects, initialises it.
TEST_F(SimpleAudioEngineTest, NothingIsCreatedBeforeTheFirstCall) {
    EXPECT_EQ(CDAudioManager::sharedManagerState(), kCDAudioManagerUninitialised);
    audio->stopAllEffects();
    EXPECT_EQ(CDAudioManager::sharedManagerState(), kCDAudioManagerInitialised);
}

// Buffer ids go to distinct files in order from 0, so two plays of one name share id 0 and leave
// id 1 unloaded, while each play still gets its own source.
TEST_F(SimpleAudioEngineTest, SameEffectTwiceLoadsOnceAndPlaysOnTwoSources) {
    const unsigned int first = audio->playEffect("sounds/hit.wav", false);
    const unsigned int second = audio->playEffect("sounds/hit.wav", false);
    EXPECT_TRUE(isSourceName(first));
    EXPECT_TRUE(isSourceName(second));
    EXPECT_NE(first, second);
    EXPECT_TRUE(effects()->validateBufferId(0));
    EXPECT_FALSE(effects()->validateBufferId(1));
    audio->stopEffect(first);
    audio->stopAllEffects();
}

// The text file has a .wav name but holds no audio, and the empty name fails too. Each failure
// returns the no-buffer handle, and stopEffect is given that handle to show it accepts it.
TEST_F(SimpleAudioEngineTest, MissingOrUnreadableEffectReturnsNoBufferEveryTime) {
    std::FILE* text = std::fopen((dir.path() / "sounds" / "text.wav").c_str(), "w");
    std::fputs("not a sound", text);
    std::fclose(text);
    for (const char* name : {"sounds/missing.wav", "sounds/missing.wav", "sounds/text.wav", ""}) {
        const unsigned int handle = audio->playEffect(name, false);
        EXPECT_EQ(handle, kSimpleAudioEngineNoBuffer) << name;
        audio->stopEffect(handle);
    }
    // None of the failures kept a buffer, so id 0 is still invalid.
    EXPECT_FALSE(effects()->validateBufferId(0));
    // The number the failures tried is the next good file's.
    EXPECT_TRUE(isSourceName(audio->playEffect("sounds/coin.wav", false)));
    EXPECT_TRUE(effects()->validateBufferId(0));
}

// Preload fills id 0 without playing; unload frees it, and unloading the same name a second time
// is harmless. Playing afterwards loads the file again into id 0.
TEST_F(SimpleAudioEngineTest, PreloadLoadsAheadAndUnloadFreesTheBuffer) {
    audio->preloadEffect("sounds/hit.wav");
    EXPECT_TRUE(effects()->validateBufferId(0));
    audio->unloadEffect("sounds/hit.wav");
    EXPECT_FALSE(effects()->validateBufferId(0));
    audio->unloadEffect("sounds/hit.wav");
    EXPECT_TRUE(isSourceName(audio->playEffect("sounds/hit.wav", true)));
    EXPECT_TRUE(effects()->validateBufferId(0));
}

// The volume is set through the engine and read back through the platform facade, so each case
// checks both the clamp to [0, 1] and that the two share the value: 1.5 becomes 1, -0.2 becomes 0
// and 0.35 stays.
TEST_F(SimpleAudioEngineTest, MusicVolumeIsClampedToTheUnitRange) {
    const struct {
        float asked;
        float expected;
    } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.35f, 0.35f}, {1.0f, 1.0f}};
    for (const auto& c : cases) {
        audio->setBackgroundMusicVolume(c.asked);
        EXPECT_FLOAT_EQ(platform::SimpleAudioEngine::sharedEngine()->backgroundMusicVolume(),
                        c.expected)
            << c.asked;
    }
}

// The relative name is resolved to the full path in the resource directory. Looping maps to
// numberOfLoops -1, and a play without looping sets 0.
TEST_F(SimpleAudioEngineTest, MusicIsLoadedByResourceNameAndLoopsWhenAsked) {
    audio->playBackgroundMusic("music/theme.wav", true);
    EXPECT_EQ(music()->audioSourceFilePath(), (dir.path() / "music" / "theme.wav").string());
    EXPECT_EQ(music()->numberOfLoops(), -1);
    EXPECT_TRUE(music()->isPlaying());
    audio->playBackgroundMusic("music/theme.wav", false);
    EXPECT_EQ(music()->numberOfLoops(), 0);
}

// Runs once without and once with releasing data. Either way stop keeps the same MusicPlayer and
// its position, 0.25 s after the manual clock moved 0.25, and the next play puts that player back
// to 0.
TEST_F(SimpleAudioEngineTest, StopOnlyStopsAndTheNextPlayStartsFromTheBeginning) {
    for (bool releaseData : {false, true}) {
        SCOPED_TRACE(releaseData);
        audio->playBackgroundMusic("music/theme.wav", true);
        MusicPlayer* player = music()->audioSourcePlayer();
        advanceMusicClock(0.25);
        audio->stopBackgroundMusic(releaseData);
        EXPECT_FALSE(music()->isPlaying());
        EXPECT_EQ(music()->audioSourcePlayer(), player);
        EXPECT_DOUBLE_EQ(player->currentTime(), 0.25);

        audio->playBackgroundMusic("music/theme.wav", true);
        EXPECT_TRUE(music()->isPlaying());
        EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);
    }
}

TEST_F(SimpleAudioEngineTest, ResumeContinuesAfterPauseButNotAfterStop) {
    audio->playBackgroundMusic("music/theme.wav", true);
    MusicPlayer* player = music()->audioSourcePlayer();
    advanceMusicClock(0.25);
    audio->pauseBackgroundMusic();
    advanceMusicClock(0.25);
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(music()->isPlaying());
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.25);

    audio->stopBackgroundMusic(false);
    audio->resumeBackgroundMusic();
    EXPECT_FALSE(music()->isPlaying());
}

// stopAllEffects acts only on effect sources; the music channel keeps playing.
TEST_F(SimpleAudioEngineTest, StoppingAllEffectsLeavesTheMusicPlaying) {
    audio->playBackgroundMusic("music/theme.wav", true);
    audio->playEffect("sounds/hit.wav", true);
    audio->stopAllEffects();
    EXPECT_TRUE(music()->isPlaying());
}

// A second end() in a row must be harmless; after it the manager is uninitialised, and a new
// sharedEngine builds a working effect engine and music channel again.
TEST_F(SimpleAudioEngineTest, EndingTwiceIsHarmlessAndTheNextCallStartsAfresh) {
    audio->playBackgroundMusic("music/theme.wav", true);
    audio->playEffect("sounds/hit.wav", false);
    SimpleAudioEngine::end();
    SimpleAudioEngine::end();
    EXPECT_EQ(CDAudioManager::sharedManagerState(), kCDAudioManagerUninitialised);

    audio = SimpleAudioEngine::sharedEngine();
    EXPECT_TRUE(isSourceName(audio->playEffect("sounds/hit.wav", false)));
    audio->playBackgroundMusic("music/theme.wav", false);
    EXPECT_TRUE(music()->isPlaying());
}

// The facade keeps the last mute value it passed on and forwards only changes. After the manager
// is unmuted directly, setMute(true) equals the facade's kept value and is dropped. Once disabled,
// playEffect returns no buffer.
TEST_F(SimpleAudioEngineTest, PlatformFacadeForwardsMuteAndEnableOnlyOnChange) {
    platform::SimpleAudioEngine* facade = platform::SimpleAudioEngine::sharedEngine();
    facade->setMute(true);
    EXPECT_TRUE(CDAudioManager::sharedManager()->mute());
    CDAudioManager::sharedManager()->setMute(false);
    facade->setMute(true);  // unchanged for the facade: not passed on
    EXPECT_FALSE(CDAudioManager::sharedManager()->mute());

    facade->setEnabled(false);
    EXPECT_FALSE(CDAudioManager::sharedManager()->enabled());
    EXPECT_EQ(facade->playEffect((dir.path() / "sounds" / "hit.wav").string(), false),
              kSimpleAudioEngineNoBuffer);
}

// The facade's effects volume is the effect engine's master gain. soundSourceForFile gives null
// for a missing file and a source for a real one; the pool is pushed and popped around the call.
TEST_F(SimpleAudioEngineTest, PlatformFacadeEffectsVolumeIsTheMasterGain) {
    engine2d::CCPoolManager::sharedPoolManager()->push();  // for the autoreleased sound source
    platform::SimpleAudioEngine* facade = platform::SimpleAudioEngine::sharedEngine();
    facade->setEffectsVolume(0.5f);
    EXPECT_FLOAT_EQ(facade->effectsVolume(), 0.5f);
    EXPECT_FLOAT_EQ(effects()->masterGain(), 0.5f);
    EXPECT_EQ(facade->soundSourceForFile((dir.path() / "sounds" / "missing.wav").string()), nullptr);
    EXPECT_NE(facade->soundSourceForFile((dir.path() / "sounds" / "hit.wav").string()), nullptr);
    engine2d::CCPoolManager::sharedPoolManager()->pop();
}

// The facade takes full paths. Preload leaves the channel loaded but not playing, and play without
// a loop argument loops endlessly (-1). Rewinding while paused clears the pause and puts the
// position back to 0.
TEST_F(SimpleAudioEngineTest, PlatformFacadeForwardsTheOtherMusicMessages) {
    platform::SimpleAudioEngine* facade = platform::SimpleAudioEngine::sharedEngine();
    const std::string theme = (dir.path() / "music" / "theme.wav").string();
    EXPECT_TRUE(facade->willPlayBackgroundMusic());

    facade->preloadBackgroundMusic(theme);
    EXPECT_EQ(music()->state(), kCDLongAudioSourceStateLoaded);
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());

    facade->playBackgroundMusic(theme);
    EXPECT_EQ(music()->numberOfLoops(), -1);
    EXPECT_TRUE(facade->isBackgroundMusicPlaying());

    MusicPlayer* player = music()->audioSourcePlayer();
    advanceMusicClock(0.25);
    facade->pauseBackgroundMusic();
    EXPECT_FALSE(facade->isBackgroundMusicPlaying());
    EXPECT_TRUE(music()->paused());
    facade->rewindBackgroundMusic();
    EXPECT_FALSE(music()->paused());
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);
}

// The second play passes pitch 1.5, pan -0.5 and gain 0.25, which show up on the OpenAL source as
// its pitch, gain and x position. pauseEffect and resumeEffect act on one source; the all-effects
// forms act on both.
TEST_F(SimpleAudioEngineTest, PlatformFacadePausesAndResumesEffects) {
    platform::SimpleAudioEngine* facade = platform::SimpleAudioEngine::sharedEngine();
    const std::string hit = (dir.path() / "sounds" / "hit.wav").string();
    const unsigned int first = facade->playEffect(hit, true);
    const unsigned int second = facade->playEffect(hit, true, 1.5f, -0.5f, 0.25f);
    ASSERT_TRUE(isSourceName(first));
    ASSERT_TRUE(isSourceName(second));
    ALfloat pitch = 0.0f, gain = 0.0f, x = 0.0f, y = 0.0f, z = 0.0f;
    alGetSourcef(second, AL_PITCH, &pitch);
    alGetSourcef(second, AL_GAIN, &gain);
    alGetSource3f(second, AL_POSITION, &x, &y, &z);
    EXPECT_FLOAT_EQ(pitch, 1.5f);
    EXPECT_FLOAT_EQ(gain, 0.25f);
    EXPECT_FLOAT_EQ(x, -0.5f);

    facade->pauseEffect(first);
    EXPECT_EQ(stateOf(first), AL_PAUSED);
    EXPECT_EQ(stateOf(second), AL_PLAYING);
    facade->resumeEffect(first);
    EXPECT_EQ(stateOf(first), AL_PLAYING);

    facade->pauseAllEffects();
    EXPECT_EQ(stateOf(first), AL_PAUSED);
    EXPECT_EQ(stateOf(second), AL_PAUSED);
    facade->resumeAllEffects();
    EXPECT_EQ(stateOf(first), AL_PLAYING);
    EXPECT_EQ(stateOf(second), AL_PLAYING);

    facade->stopEffect(second);
    facade->resumeEffect(second);  // only a paused effect resumes
    EXPECT_EQ(stateOf(second), AL_STOPPED);
    facade->stopAllEffects();
    EXPECT_EQ(stateOf(first), AL_STOPPED);
}

// Every call without an output device; the number of failed checks, each named on stderr.
int runWithoutDevice(const std::string& theme) {
    // Set before anything opens OpenAL in this process, so the backend lookup finds no driver and
    // no device opens.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    int failures = 0;
    const auto check = [&](bool ok, const char* what) {
        if (ok) return;
        std::fprintf(stderr, "failed: %s\n", what);
        ++failures;
    };
    // A player made straight from the full path must fail without a device.
    check(MusicPlayer::create(theme) == nullptr, "music player without device");
    SimpleAudioEngine* audio = SimpleAudioEngine::sharedEngine();
    check(audio->playEffect("sounds/hit.wav", false) == kSimpleAudioEngineNoBuffer,
          "effect without device");
    audio->preloadEffect("sounds/hit.wav");
    audio->unloadEffect("sounds/hit.wav");
    audio->stopEffect(kSimpleAudioEngineNoBuffer);
    audio->stopAllEffects();
    // Each music call must return quietly without a device; the name is relative to the resource
    // directory.
    audio->playBackgroundMusic("theme.wav", true);
    audio->setBackgroundMusicVolume(0.5f);
    audio->pauseBackgroundMusic();
    audio->resumeBackgroundMusic();
    audio->stopBackgroundMusic(true);
    CDAudioManager* manager = CDAudioManager::sharedManager();
    // Without a device the effect engine is not functioning and the music does not play, though
    // the channel still reaches the loaded state; the manager reports the device as muted because
    // there is no output route.
    check(!manager->soundEngine()->functioning(), "effect engine not functioning");
    check(!manager->isBackgroundMusicPlaying(), "music silent");
    check(manager->backgroundMusic()->state() == kCDLongAudioSourceStateLoaded,
          "music channel loaded");
    check(manager->isDeviceMuted(), "no output route");
    manager->setMute(true);
    manager->setEnabled(false);
    manager->audioSessionInterrupted();
    manager->audioSessionResumed();
    // Ending twice and starting again builds a new engine, and it still returns no buffer since
    // the driver stays missing for the whole process.
    SimpleAudioEngine::end();
    SimpleAudioEngine::end();
    check(SimpleAudioEngine::sharedEngine()->playEffect("sounds/hit.wav", true) ==
              kSimpleAudioEngineNoBuffer,
          "effect after a new start");
    SimpleAudioEngine::end();
    return failures;
}

// Runs in a fresh process, whose OpenAL then finds no output at all.
TEST(SimpleAudioEngineWithoutDevice, EveryCallIsSafeSilentAndReportsFailure) {
    // Threadsafe style re-executes the test binary for the child, so its OpenAL starts without a
    // backend already chosen.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDirectory dir;
    std::filesystem::create_directories(dir.path() / "sounds");
    writeTone(dir, "sounds/hit.wav", 0.05);
    // The theme is kept as a full path for MusicPlayer::create, while the engine's own music call
    // uses the relative name.
    const std::string theme = writeTone(dir, "theme.wav");
    const std::string resources = dir.path().string();
    const char* argv[] = {"test", "--resources", resources.c_str()};
    ASSERT_TRUE(PlatformSettings::shared().parseCommandLine(3, argv));

    // The child exits with its count of failed checks, so exit code 0 means every check held, and
    // each failure is named on stderr.
    EXPECT_EXIT(std::exit(runWithoutDevice(theme)), ::testing::ExitedWithCode(0), "");
    PlatformSettings::shared().reset();
}

}  // namespace
