// Sections: the shared manager; modes and the session; background music; mute and enable;
// completion; resign handling; interruptions; channels; the buffer manager.
#include "engine/audio/AudioNotificationCenter.h"
#include "engine/audio/AudioSession.h"
#include "engine/audio/CDAudioManager.h"
#include "engine/audio/CDBufferManager.h"
#include "engine/audio/CDLongAudioSource.h"
#include "engine/audio/CDLongAudioSourceDelegate.h"
#include "engine/audio/CDLongAudioSourceFader.h"
#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/engine/audio/MusicTestSupport.h"

#include <AL/alc.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace audio2d;
using namespace musictest;
using engine2d::platform::PlatformSettings;

namespace {

// Sets whether other audio counts as playing by feeding a flag through the shared platform
// settings' command-line parser. A refused parse fails the test, but the ASSERT only returns from
// this helper, so the caller keeps running.
void setOtherAudioPlaying(bool playing) {
    const char* argv[] = {"test", playing ? "--other-audio-playing=true" : "--other-audio-playing=false"};
    ASSERT_TRUE(PlatformSettings::shared().parseCommandLine(2, argv));
}

class AudioManagerTest : public ::testing::Test {
protected:
    // Each test starts with no other audio, so a manager created in it picks the music-playing
    // choices unless the test changes the flag first.
    void SetUp() override { setOtherAudioPlaying(false); }

    // Resets every global the tests touch. The shared manager is ended so the next sharedManager()
    // call builds a new one, the mode goes back to FxPlusMusicIfNoOtherAudio for that creation,
    // and the platform settings drop the other-audio flag.
    void TearDown() override {
        CDAudioManager::end();
        CDAudioManager::configure(kCDAudioManagerFxPlusMusicIfNoOtherAudio);
        PlatformSettings::shared().reset();
    }

    // The shared manager with channel 0 playing a tone of the given length.
    CDAudioManager* playing(double seconds, bool loop) {
        CDAudioManager* manager = CDAudioManager::sharedManager();
        // The tone is written into this test's directory, and its path goes straight to
        // playBackgroundMusic, which loads channel 0 and starts it when the mode allows music.
        manager->playBackgroundMusic(writeTone(dir, "music.wav", seconds), loop);
        return manager;
    }

    // Held for the whole test. The timing checks below rely on advanceMusicClock moving player
    // time by exact amounts, e.g. advancing 0.25 gives a currentTime of exactly 0.25.
    ManualMusicClock clock;
    // A scratch directory owned by this fixture instance, so tests can reuse file names such as
    // music.wav without clashing.
    TempDirectory dir;
};

// The shared manager

TEST_F(AudioManagerTest, SharedManagerIsMadeOnceAndAnnounced) {
    int announced = 0;
    // Only the address of this local is used, as the observer key. The observer is removed by that
    // same key at the end, so the lambda capturing announced never outlives this stack frame.
    const int observer = 0;
    AudioNotificationCenter::defaultCenter().addObserver(
        &observer, kCDN_AudioManagerInitialised, [&](const std::string&) { ++announced; });

    // Nothing is created yet, because TearDown ended any manager from an earlier test.
    EXPECT_EQ(CDAudioManager::sharedManagerState(), kCDAudioManagerUninitialised);
    CDAudioManager* manager = CDAudioManager::sharedManager();
    // A second call must return the same pointer and must not announce again, which is why
    // announced is expected to stay at 1.
    EXPECT_EQ(CDAudioManager::sharedManager(), manager);
    EXPECT_EQ(CDAudioManager::sharedManagerState(), kCDAudioManagerInitialised);
    EXPECT_EQ(announced, 1);
    EXPECT_NE(manager->soundEngine(), nullptr);
    // Channel 0 is the background-music channel: it is flagged as music and has the manager as its
    // delegate, while channel 1 has neither. Only indices 0 and 1 give a channel, so 2 and -1 give
    // null.
    EXPECT_EQ(manager->backgroundMusic(), manager->audioSourceForChannel(0));
    EXPECT_TRUE(manager->backgroundMusic()->backgroundMusic());
    EXPECT_EQ(manager->backgroundMusic()->delegate(), manager);
    EXPECT_FALSE(manager->audioSourceForChannel(1)->backgroundMusic());
    EXPECT_EQ(manager->audioSourceForChannel(1)->delegate(), nullptr);
    EXPECT_EQ(manager->audioSourceForChannel(2), nullptr);
    EXPECT_EQ(manager->audioSourceForChannel(-1), nullptr);

    AudioNotificationCenter::defaultCenter().removeObserver(&observer);
}

TEST_F(AudioManagerTest, EndingTwiceIsHarmlessAndANewManagerFollows) {
    CDAudioManager::sharedManager()->playBackgroundMusic(writeTone(dir, "music.wav"), true);
    CDAudioManager::end();
    // A second end on an already-ended manager must do nothing, leaving the state at
    // uninitialised.
    CDAudioManager::end();
    EXPECT_EQ(CDAudioManager::sharedManagerState(), kCDAudioManagerUninitialised);

    // The next creation must get a working engine and play music, so the earlier end left nothing
    // behind that blocks it.
    CDAudioManager* manager = playing(kToneSeconds, true);
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    EXPECT_TRUE(manager->soundEngine()->functioning());
}

TEST_F(AudioManagerTest, ConfiguredModeIsUsedByTheNextCreation) {
    // configure only stores the mode for the next creation. sharedManager() then builds the
    // manager in FX-only mode, which selects Ambient and no music.
    CDAudioManager::configure(kCDAudioManagerFxOnly);
    EXPECT_FALSE(CDAudioManager::sharedManager()->willPlayBackgroundMusic());
    EXPECT_EQ(AudioSession::sharedInstance().category(), AudioSessionCategory::Ambient);
}

// Modes and the session

TEST_F(AudioManagerTest, ModeChoosesTheCategoryAndWhetherMusicPlays) {
    // Each row gives a mode, whether other audio is reported, the expected session category and
    // whether music may play. For example, FxPlusMusicIfNoOtherAudio gives SoloAmbient with music
    // when no other audio plays, but Ambient without music when it does. The cast value 9, which
    // is none of the named modes in this table, is expected to behave like FX-only.
    const struct {
        CDAudioManagerMode mode;
        bool otherAudio;
        AudioSessionCategory category;
        bool willPlay;
    } cases[] = {
        {kCDAudioManagerFxOnly, false, AudioSessionCategory::Ambient, false},
        {kCDAudioManagerFxPlusMusic, true, AudioSessionCategory::SoloAmbient, true},
        {kCDAudioManagerFxPlusMusicIfNoOtherAudio, false, AudioSessionCategory::SoloAmbient, true},
        {kCDAudioManagerFxPlusMusicIfNoOtherAudio, true, AudioSessionCategory::Ambient, false},
        {kCDAudioManagerMediaPlayback, true, AudioSessionCategory::Playback, true},
        {kCDAudioManagerPlayAndRecord, false, AudioSessionCategory::PlayAndRecord, true},
        {static_cast<CDAudioManagerMode>(9), true, AudioSessionCategory::Ambient, false},
    };
    CDAudioManager* manager = CDAudioManager::sharedManager();
    for (const auto& c : cases) {
        // Failures are labelled with the row's mode and flag.
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", other audio " << c.otherAudio);
        // The flag is set before setMode, because setMode reads it. isOtherAudioPlaying must then
        // report the same flag.
        setOtherAudioPlaying(c.otherAudio);
        manager->setMode(c.mode);
        EXPECT_EQ(AudioSession::sharedInstance().category(), c.category);
        EXPECT_EQ(manager->willPlayBackgroundMusic(), c.willPlay);
        EXPECT_EQ(manager->isOtherAudioPlaying(), c.otherAudio);
    }
}

TEST_F(AudioManagerTest, CreatedWhileOtherAudioPlaysMusicLoadsButDoesNotPlay) {
    // With other audio playing at creation, the default mode falls back to Ambient. The file still
    // loads and gets a player, but the music stays silent.
    setOtherAudioPlaying(true);
    CDAudioManager* manager = playing(kToneSeconds, true);
    EXPECT_EQ(AudioSession::sharedInstance().category(), AudioSessionCategory::Ambient);
    EXPECT_EQ(manager->backgroundMusic()->state(), kCDLongAudioSourceStateLoaded);
    EXPECT_NE(manager->backgroundMusic()->audioSourcePlayer(), nullptr);
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());

    // Decided at creation: other audio stopping later changes nothing until a mode is set.
    setOtherAudioPlaying(false);
    // Replaying the loaded path still does not start the music, because the choice made at
    // creation stands.
    manager->playBackgroundMusic(manager->backgroundMusic()->audioSourceFilePath(), true);
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    // Setting the mode again re-reads the flag, which is now false, so the same play call starts
    // the music.
    manager->setMode(kCDAudioManagerFxPlusMusicIfNoOtherAudio);
    manager->playBackgroundMusic(manager->backgroundMusic()->audioSourceFilePath(), true);
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, SessionActivationIsRememberedAndEndingDeactivates) {
    CDAudioManager* manager = CDAudioManager::sharedManager();
    // audioSessionSetActive reports success, and the session stays active until end deactivates
    // it.
    EXPECT_TRUE(manager->audioSessionSetActive(true));
    EXPECT_TRUE(AudioSession::sharedInstance().isActive());
    CDAudioManager::end();
    EXPECT_FALSE(AudioSession::sharedInstance().isActive());
}

TEST_F(AudioManagerTest, DeviceIsNotMutedWhileAnOutputExists) {
    // Expects the test environment to have an output device, so the device must not be reported as
    // muted.
    EXPECT_FALSE(CDAudioManager::sharedManager()->isDeviceMuted());
}

// Background music

TEST_F(AudioManagerTest, PlayingSetsTheLoopCountFromTheFlag) {
    CDAudioManager* manager = playing(kToneSeconds, true);
    // A loop flag of true maps to -1 on both the channel and its player, which means looping until
    // stopped. False maps to 0, which means one pass.
    EXPECT_EQ(manager->backgroundMusic()->numberOfLoops(), -1);
    EXPECT_EQ(manager->backgroundMusic()->audioSourcePlayer()->numberOfLoops(), -1);
    manager->playBackgroundMusic(writeTone(dir, "other.wav"), false);
    EXPECT_EQ(manager->backgroundMusic()->numberOfLoops(), 0);
    EXPECT_EQ(manager->backgroundMusic()->audioSourcePlayer()->numberOfLoops(), 0);
}

TEST_F(AudioManagerTest, PlayingTheLoadedFileAgainRestartsItWithTheSamePlayer) {
    CDAudioManager* manager = playing(1.0, true);
    MusicPlayer* player = manager->backgroundMusic()->audioSourcePlayer();
    advanceMusicClock(0.25);

    // Asking for the path that is already loaded keeps the same player and seeks it back to the
    // start instead of reloading, so the position drops from 0.25 to 0.0 and the music keeps
    // playing.
    manager->playBackgroundMusic(manager->backgroundMusic()->audioSourceFilePath(), true);
    EXPECT_EQ(manager->backgroundMusic()->audioSourcePlayer(), player);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    EXPECT_FALSE(manager->backgroundMusic()->paused());
}

TEST_F(AudioManagerTest, ResumeContinuesAfterPauseButNotAfterStop) {
    CDAudioManager* manager = playing(1.0, true);
    MusicPlayer* player = manager->backgroundMusic()->audioSourcePlayer();
    advanceMusicClock(0.25);

    manager->pauseBackgroundMusic();
    EXPECT_TRUE(manager->backgroundMusic()->paused());
    // Time advanced while paused does not move the player, so resume continues at 0.25, not 0.5.
    advanceMusicClock(0.25);
    manager->resumeBackgroundMusic();
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.25);

    // stop clears the paused flag, and resume acts only on a paused channel, so nothing starts.
    manager->stopBackgroundMusic();
    EXPECT_FALSE(manager->backgroundMusic()->paused());
    manager->resumeBackgroundMusic();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, RewindGoesBackToTheStartAndClearsThePause) {
    CDAudioManager* manager = playing(1.0, true);
    MusicPlayer* player = manager->backgroundMusic()->audioSourcePlayer();
    advanceMusicClock(0.25);
    manager->pauseBackgroundMusic();
    // Rewinding a paused channel puts it at 0 and also clears its pause.
    manager->rewindBackgroundMusic();
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);
    EXPECT_FALSE(manager->backgroundMusic()->paused());
}

TEST_F(AudioManagerTest, MissingMusicLeavesTheChannelLoadedWithoutAPlayer) {
    CDAudioManager* manager = CDAudioManager::sharedManager();
    const std::string missing = dir.file("missing.ogg");
    // A missing file still moves the channel to Loaded and records the path, but no player is
    // made.
    manager->playBackgroundMusic(missing, true);
    CDLongAudioSource* music = manager->backgroundMusic();
    EXPECT_EQ(music->state(), kCDLongAudioSourceStateLoaded);
    EXPECT_EQ(music->audioSourcePlayer(), nullptr);
    EXPECT_EQ(music->audioSourceFilePath(), missing);
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());

    // Every control call must cope with the null player. The volume is still stored on the
    // channel, where a later file picks it up (see MutedChannelStaysSilentWithANewFile).
    manager->pauseBackgroundMusic();
    manager->resumeBackgroundMusic();
    manager->rewindBackgroundMusic();
    music->setVolume(0.5f);
    music->setMute(true);
    music->setNumberOfLoops(3);
    manager->stopBackgroundMusic();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);
}

// Mute and enable

TEST_F(AudioManagerTest, MutingReachesTheEffectsAndBothChannelsAndUnmutingRestoresVolumes) {
    CDAudioManager* manager = CDAudioManager::sharedManager();
    // Two channels with different volumes, so the test can check that each gets its own volume
    // back after unmuting.
    CDLongAudioSource* first = manager->audioSourceLoad(writeTone(dir, "a.wav"), 0);
    CDLongAudioSource* second = manager->audioSourceLoad(writeTone(dir, "b.wav"), 1);
    first->setVolume(0.4f);
    second->setVolume(0.7f);

    // Mute spreads to the sound engine and both channels. Their players drop to 0 while the
    // channels keep their stored 0.4 and 0.7.
    manager->setMute(true);
    EXPECT_TRUE(manager->mute());
    EXPECT_TRUE(manager->soundEngine()->mute());
    EXPECT_TRUE(first->mute());
    EXPECT_TRUE(second->mute());
    EXPECT_FLOAT_EQ(first->audioSourcePlayer()->volume(), 0.0f);
    EXPECT_FLOAT_EQ(second->audioSourcePlayer()->volume(), 0.0f);

    // While muted a volume change is only stored.
    second->setVolume(0.8f);
    EXPECT_FLOAT_EQ(second->audioSourcePlayer()->volume(), 0.0f);

    // Unmuting writes the stored volumes back: 0.4 unchanged, and 0.8 from the change made while
    // muted.
    manager->setMute(false);
    EXPECT_FALSE(manager->soundEngine()->mute());
    EXPECT_FLOAT_EQ(first->audioSourcePlayer()->volume(), 0.4f);
    EXPECT_FLOAT_EQ(second->audioSourcePlayer()->volume(), 0.8f);
}

TEST_F(AudioManagerTest, MutedManagerNeitherStartsNorResumesMusic) {
    CDAudioManager* manager = CDAudioManager::sharedManager();
    manager->setMute(true);
    manager->playBackgroundMusic(writeTone(dir, "music.wav"), true);
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    // Play is also called directly on the channel, followed by pause and resume, and none of these
    // may start music while muted.
    manager->backgroundMusic()->play();
    manager->pauseBackgroundMusic();
    manager->resumeBackgroundMusic();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, MutedChannelStaysSilentWithANewFile) {
    CDAudioManager* manager = CDAudioManager::sharedManager();
    manager->backgroundMusic()->setVolume(0.5f);
    manager->setMute(true);
    // Preloading while muted creates the player at volume 0, even though the channel's stored
    // volume is 0.5. Unmuting then applies the 0.5.
    manager->preloadBackgroundMusic(writeTone(dir, "music.wav"));
    EXPECT_FLOAT_EQ(manager->backgroundMusic()->audioSourcePlayer()->volume(), 0.0f);
    manager->setMute(false);
    EXPECT_FLOAT_EQ(manager->backgroundMusic()->audioSourcePlayer()->volume(), 0.5f);
}

TEST_F(AudioManagerTest, DisablingReachesEverythingAndStopsChannelsFromPlaying) {
    CDAudioManager* manager = playing(1.0, true);
    MusicPlayer* player = manager->backgroundMusic()->audioSourcePlayer();
    advanceMusicClock(0.25);
    ASSERT_DOUBLE_EQ(player->currentTime(), 0.25);

    // Disabling reaches the engine and both channels and stops the music. The position goes from
    // 0.25 back to 0.0 and the channel is not left paused.
    manager->setEnabled(false);
    EXPECT_FALSE(manager->soundEngine()->enabled());
    EXPECT_FALSE(manager->audioSourceForChannel(1)->enabled());
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);
    EXPECT_FALSE(manager->backgroundMusic()->paused());
    // A disabled channel ignores play.
    manager->backgroundMusic()->play();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());

    // Re-enabling lets the same direct play call start the music.
    manager->setEnabled(true);
    EXPECT_TRUE(manager->soundEngine()->enabled());
    manager->backgroundMusic()->play();
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
}

// Completion

class CompletionListener : public engine2d::CCObject {
public:
    // Counts natural ends; it is wired in through callFuncSelector as the manager's completion
    // callback.
    void musicEnded() { ++calls; }
    int calls = 0;
};

TEST_F(AudioManagerTest, CompletionListenerHearsTheNaturalEndOnly) {
    CompletionListener listener;
    CDAudioManager* manager = CDAudioManager::sharedManager();
    manager->setBackgroundMusicCompletionListener(
        &listener, engine2d::callFuncSelector(&CompletionListener::musicEnded));

    // A 1.0 s file stopped early must not count as an end. The short file after it is played once
    // and must end on its own.
    manager->playBackgroundMusic(writeTone(dir, "long.wav", 1.0), false);
    manager->stopBackgroundMusic();
    manager->playBackgroundMusic(writeTone(dir, "music.wav"), false);
    // Runs frames until the predicate holds; a false result means the end never came, which stops
    // the test.
    ASSERT_TRUE(runFramesUntil([&] { return listener.calls > 0; }));
    runFrames(3);  // stopped at its end, the music has nothing more to tell
    // Exactly one call, so stopping the first file reported nothing.
    EXPECT_EQ(listener.calls, 1);
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, NaturalEndWithoutAListenerIsHarmless) {
    CDAudioManager* manager = playing(kToneSeconds, false);
    // With no listener set, the natural end must still stop the music and the later frames must
    // run without trouble.
    ASSERT_TRUE(runFramesUntil([&] { return !manager->isBackgroundMusicPlaying(); }));
    runFrames(3);  // the end is told in the first
}

// Resign handling

TEST_F(AudioManagerTest, ResignStopsPlayingChannelsAndReturnResumesThem) {
    CDAudioManager* manager = playing(1.0, true);
    // With this behaviour, only the channels that are playing at resign are stopped and remembered
    // for resuming.
    manager->setResignBehavior(kCDResignBehaviorStopPlayingAndResume, true);
    CDLongAudioSource* music = manager->backgroundMusic();
    CDLongAudioSource* idle = manager->audioSourceLoad(writeTone(dir, "idle.wav"), 1);
    advanceMusicClock(0.25);

    // Resign switches to Ambient and halts the music, recording 0.25 as its pause location. The
    // idle channel was never playing, so it is not marked.
    manager->applicationWillResignActive();
    EXPECT_EQ(AudioSession::sharedInstance().category(), AudioSessionCategory::Ambient);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(music->systemPaused());
    EXPECT_DOUBLE_EQ(music->systemPauseLocation(), 0.25);
    EXPECT_FALSE(idle->systemPaused());
    // Time advanced while resigned must not move the halted music.
    advanceMusicClock(0.25);

    // Becoming active restores SoloAmbient and resumes the music from 0.25. The idle channel stays
    // stopped.
    manager->applicationDidBecomeActive();
    EXPECT_EQ(AudioSession::sharedInstance().category(), AudioSessionCategory::SoloAmbient);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(music->systemPaused());
    EXPECT_DOUBLE_EQ(music->audioSourcePlayer()->currentTime(), 0.25);
    EXPECT_FALSE(idle->isPlaying());
}

TEST_F(AudioManagerTest, ResignWithStopAllDoesNotResume) {
    CDAudioManager* manager = playing(1.0, true);
    // StopAll stops the music at resign and remembers nothing, so becoming active starts nothing.
    manager->setResignBehavior(kCDResignBehaviorStopAll, false);
    manager->applicationWillResignActive();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
    manager->applicationDidBecomeActive();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
}

TEST_F(AudioManagerTest, ResignByDefaultOnlyChangesTheCategory) {
    CDAudioManager* manager = playing(1.0, true);
    // By default, resign leaves the music playing and only switches the category to Ambient.
    manager->applicationWillResignActive();
    EXPECT_TRUE(manager->isBackgroundMusicPlaying());
    EXPECT_EQ(AudioSession::sharedInstance().category(), AudioSessionCategory::Ambient);
    // Becoming active again re-reads whether other audio plays.
    setOtherAudioPlaying(true);
    manager->applicationDidBecomeActive();
    // Other audio now plays, so the default mode refuses music and stays Ambient.
    EXPECT_FALSE(manager->willPlayBackgroundMusic());
    EXPECT_EQ(AudioSession::sharedInstance().category(), AudioSessionCategory::Ambient);
}

TEST_F(AudioManagerTest, TerminationStopsTheMusic) {
    CDAudioManager* manager = playing(1.0, true);
    // Termination stops the music.
    manager->applicationWillTerminate();
    EXPECT_FALSE(manager->isBackgroundMusicPlaying());
}

// Interruptions

TEST_F(AudioManagerTest, InterruptionDropsTheContextAndItsEndRestoresTheEffectContext) {
    CDAudioManager* manager = CDAudioManager::sharedManager();
    // The engine's OpenAL context is current from creation, and it is the reference for the checks
    // below.
    ASSERT_EQ(alcGetCurrentContext(), manager->soundEngine()->openALContext());
    manager->audioSessionSetActive(true);

    // The interruption clears the current context and deactivates the session.
    manager->beginInterruption();
    EXPECT_EQ(alcGetCurrentContext(), nullptr);
    EXPECT_FALSE(AudioSession::sharedInstance().isActive());
    manager->beginInterruption();  // already interrupted: nothing more

    // The interruption's end makes the engine's context current again and reactivates the session.
    manager->endInterruption();
    EXPECT_EQ(alcGetCurrentContext(), manager->soundEngine()->openALContext());
    EXPECT_TRUE(AudioSession::sharedInstance().isActive());
}

TEST_F(AudioManagerTest, LostContextNoticeDuringAnInterruptionResumes) {
    CDAudioManager* manager = CDAudioManager::sharedManager();
    // Outside an interruption, a bad-context notice leaves the current context as it was.
    AudioNotificationCenter::defaultCenter().postNotification(kCDN_BadAlContext);
    EXPECT_EQ(alcGetCurrentContext(), manager->soundEngine()->openALContext());

    // After audioSessionInterrupted, the same notice restores the context and reactivates the
    // session, as endInterruption does.
    manager->audioSessionInterrupted();
    AudioNotificationCenter::defaultCenter().postNotification(kCDN_BadAlContext);
    EXPECT_EQ(alcGetCurrentContext(), manager->soundEngine()->openALContext());
    EXPECT_TRUE(AudioSession::sharedInstance().isActive());
}

TEST_F(AudioManagerTest, InterruptionEndRestartsMusicOnlyWhenMusicMayPlay) {
    CDAudioManager* manager = CDAudioManager::sharedManager();
    // Channel 0 is the music channel and channel 1 is not. Both players get the interruption-end
    // call directly.
    CDLongAudioSource* music = manager->audioSourceLoad(writeTone(dir, "music.wav", 1.0), 0);
    CDLongAudioSource* other = manager->audioSourceLoad(writeTone(dir, "other.wav", 1.0), 1);

    // FX-only forbids music, so only channel 1 restarts.
    manager->setMode(kCDAudioManagerFxOnly);
    music->audioPlayerEndInterruption(music->audioSourcePlayer());
    other->audioPlayerEndInterruption(other->audioSourcePlayer());
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(other->isPlaying());

    // Under FxPlusMusic, music may play, so channel 0 restarts as well.
    manager->setMode(kCDAudioManagerFxPlusMusic);
    music->audioPlayerEndInterruption(music->audioSourcePlayer());
    EXPECT_TRUE(music->isPlaying());
}

// Channels

class ChannelDelegate final : public CDLongAudioSourceDelegate {
public:
    // Counts the file changes the channel reports.
    void cdAudioSourceFileDidChange(CDLongAudioSource*) override { ++fileChanges; }
    int fileChanges = 0;
};

TEST_F(AudioManagerTest, LoadingAnotherFileReplacesThePlayerAndTellsTheDelegate) {
    ChannelDelegate delegate;
    // A standalone channel outside the manager, released by hand at the end.
    auto* channel = new CDLongAudioSource();
    channel->setDelegate(&delegate);
    // Volume and loop count set before any file must be carried over to the player that load
    // creates.
    channel->setVolume(0.25f);
    channel->setNumberOfLoops(2);
    EXPECT_EQ(channel->state(), kCDLongAudioSourceStateInitial);
    EXPECT_FALSE(channel->isPlaying());

    channel->load(writeTone(dir, "a.wav"));
    EXPECT_EQ(delegate.fileChanges, 1);
    EXPECT_EQ(channel->state(), kCDLongAudioSourceStateLoaded);
    ASSERT_NE(channel->audioSourcePlayer(), nullptr);
    EXPECT_FLOAT_EQ(channel->audioSourcePlayer()->volume(), 0.25f);
    EXPECT_EQ(channel->audioSourcePlayer()->numberOfLoops(), 2);
    const MusicPlayer* first = channel->audioSourcePlayer();

    // Loading the same path again keeps the player and reports no change.
    channel->load(channel->audioSourceFilePath());
    EXPECT_EQ(channel->audioSourcePlayer(), first);
    EXPECT_EQ(delegate.fileChanges, 1);

    // A different path reports a second change and still leaves a player.
    channel->load(writeTone(dir, "b.wav"));
    EXPECT_EQ(delegate.fileChanges, 2);
    EXPECT_NE(channel->audioSourcePlayer(), nullptr);
    channel->release();
}

TEST_F(AudioManagerTest, ResumePlaysEvenWhileDisabled) {
    auto* channel = new CDLongAudioSource();
    channel->load(writeTone(dir, "a.wav", 1.0));
    channel->setEnabled(false);
    // While disabled, play is ignored, yet resume starts the channel.
    channel->play();
    EXPECT_FALSE(channel->isPlaying());
    channel->resume();
    EXPECT_TRUE(channel->isPlaying());
    channel->release();
}

TEST_F(AudioManagerTest, FaderDrivesTheVolumeAndPausesAtTheEnd) {
    auto* channel = new CDLongAudioSource();
    channel->load(writeTone(dir, "a.wav", 1.0));
    channel->play();
    auto* fader = new CDLongAudioSourceFader(channel, 0, 1.0f, 0.0f);
    fader->setStopTargetWhenComplete(true);
    // Progress runs from 0 to 1. At 0.25 the volume is 1.0 + (0.0 − 1.0) × 0.25 = 0.75, set on
    // both the channel and its player.
    fader->modify(0.25f);
    EXPECT_FLOAT_EQ(channel->volume(), 0.75f);
    EXPECT_FLOAT_EQ(channel->audioSourcePlayer()->volume(), 0.75f);
    EXPECT_TRUE(channel->isPlaying());
    // At 1.0 the volume reaches 0, and because stop-target-when-complete is set, the channel is
    // left paused rather than playing.
    fader->modify(1.0f);
    EXPECT_FLOAT_EQ(channel->volume(), 0.0f);
    EXPECT_TRUE(channel->paused());
    EXPECT_FALSE(channel->isPlaying());
    fader->release();
    channel->release();
}

// The buffer manager

class BufferManagerTest : public ::testing::Test {
protected:
    // Each test gets its own engine and buffer manager, released in TearDown with the buffers
    // first.
    void SetUp() override {
        engine = new CDSoundEngine();
        buffers = new CDBufferManager(engine);
        a = writeTone(dir, "a.wav", 0.05);
        b = writeTone(dir, "b.wav", 0.05);
        c = writeTone(dir, "c.wav", 0.05);
    }
    void TearDown() override {
        buffers->release();
        engine->release();
    }

    TempDirectory dir;
    CDSoundEngine* engine = nullptr;
    CDBufferManager* buffers = nullptr;
    std::string a, b, c;
};

TEST_F(BufferManagerTest, FilesGetNumbersInOrderAndKeepThem) {
    // Without the load flag an unknown file gives -1. With it, files get 0, then 1, in order of
    // first load, and repeated requests give the same number.
    EXPECT_EQ(buffers->bufferForFile(a, false), -1);
    EXPECT_EQ(buffers->bufferForFile(a, true), 0);
    EXPECT_EQ(buffers->bufferForFile(b, true), 1);
    EXPECT_EQ(buffers->bufferForFile(a, true), 0);
    EXPECT_EQ(buffers->bufferForFile(b, false), 1);
    // The engine accepts both handed-out numbers as buffers.
    EXPECT_TRUE(engine->validateBufferId(0));
    EXPECT_TRUE(engine->validateBufferId(1));
}

TEST_F(BufferManagerTest, ReleasedNumberIsHandedOutBeforeANewOne) {
    buffers->bufferForFile(a, true);
    buffers->bufferForFile(b, true);
    // Releasing a frees buffer 0 in the engine and forgets a's number.
    buffers->releaseBufferForFile(a);
    EXPECT_FALSE(engine->validateBufferId(0));
    EXPECT_EQ(buffers->bufferForFile(a, false), -1);
    // The freed 0 goes to c ahead of a new number, so a then gets 2.
    EXPECT_EQ(buffers->bufferForFile(c, true), 0);
    EXPECT_EQ(buffers->bufferForFile(a, true), 2);
    // Releasing a file that was never loaded is ignored, and a lookup without loading still gives
    // -1.
    buffers->releaseBufferForFile(dir.file("never-loaded.wav"));
    EXPECT_EQ(buffers->bufferForFile(dir.file("next.wav"), false), -1);
}

TEST_F(BufferManagerTest, FileThatCannotLoadGivesMinusOneAndItsNumberIsReused) {
    // A file that exists but holds text, so it cannot load as audio.
    std::ofstream(dir.file("bad.wav")) << "not audio";
    // Missing and undecodable files both give -1 and use up no number, so the next good files
    // still get 0 and 1.
    EXPECT_EQ(buffers->bufferForFile(dir.file("missing.wav"), true), -1);
    EXPECT_EQ(buffers->bufferForFile(dir.file("bad.wav"), true), -1);
    EXPECT_EQ(buffers->bufferForFile(a, true), 0);
    EXPECT_EQ(buffers->bufferForFile(b, true), 1);
}

}  // namespace
