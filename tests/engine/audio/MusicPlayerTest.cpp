/*
 * These tests drive the streaming music player on its own. Each player is made from a tone file
 * written into a temporary directory, driven through play, pause, stop, seek, volume and loop
 * calls, and observed through its position, its frame count and a delegate that records natural
 * ends. A manual clock moves playback time so positions come out exact, while a reported end
 * reaches the delegate only when the main thread runs a frame. Other cases cover files that cannot
 * become a player, destroying a player before or during its end notice, and the player's
 * independence from the effect engine. The last case switches the manual clock off to open the
 * real default device.
 */
#include "engine/audio/CDSoundEngine.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/MusicPlayerDelegate.h"
#include "tests/engine/audio/MusicTestSupport.h"
#include "tests/support/LogCapture.h"

#include <AL/alc.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <thread>

#include <sys/stat.h>

using namespace audio2d;
using namespace musictest;

namespace {

class FinishRecorder final : public MusicPlayerDelegate {
public:
    // Records each natural-end call, and whether it ran on the thread that built the recorder,
    // which is the test's main thread.
    void audioPlayerDidFinishPlaying(MusicPlayer* player, bool successfully) override {
        ++calls;
        lastPlayer = player;
        lastSuccessfully = successfully;
        onMainThread = std::this_thread::get_id() == mainThread;
    }

    int calls = 0;
    MusicPlayer* lastPlayer = nullptr;
    bool lastSuccessfully = false;
    bool onMainThread = false;
    // Captured when the fixture is built, which is on the test's main thread.
    std::thread::id mainThread = std::this_thread::get_id();
};

class MusicPlayerTest : public ::testing::Test {
protected:
    // Writes a tone of the given length and channel count and makes a player with the recorder as
    // its delegate. A failed creation returns null unchanged, so the caller can assert on it.
    std::unique_ptr<MusicPlayer> tone(double seconds = kToneSeconds, int channels = 1) {
        auto player = MusicPlayer::create(writeTone(dir, "tone.wav", seconds, channels));
        if (player) player->setDelegate(&recorder);
        return player;
    }

    ManualMusicClock clock;
    TempDirectory dir;
    FinishRecorder recorder;
};

TEST_F(MusicPlayerTest, FilesThatCannotBeStreamedGiveNoPlayer) {
    std::filesystem::create_directories(dir.path() / "folder");
    std::ofstream(dir.file("text.wav")) << "not audio at all";
    writeTone(dir, "empty.wav", 0.0);
    writeTone(dir, "surround.wav", kToneSeconds, 6);
    ASSERT_EQ(mkfifo(dir.file("pipe.wav").c_str(), 0600), 0);  // would block the reader

    // The audio says why the file is no music, the file layer why it cannot be read.
    const struct {
        const char* name;
        const char* tag;
    } cases[] = {{"missing.wav", "files"}, {"folder", "files"},         {"text.wav", "audio"},
                 {"empty.wav", "audio"},   {"surround.wav", "audio"},   {"pipe.wav", "files"}};
    // Each expected tag names the layer that refuses the file: "files" for paths that cannot be
    // read as a file, and "audio" for readable files that are no playable music, such as the
    // zero-length empty.wav or the six-channel surround.wav.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::LogCapture log;
        EXPECT_EQ(MusicPlayer::create(dir.file(c.name)), nullptr);
        // Each failure must log exactly one line, and that line must carry the row's tag and the
        // file's path.
        EXPECT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_EQ(log.count(c.tag, dir.file(c.name)), 1) << log.text();
    }
}

TEST_F(MusicPlayerTest, NewPlayerIsStoppedAtTheStartWithFullVolumeAndNoLoops) {
    auto player = tone();
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);
    // The duration comes from the file, so it equals the kToneSeconds that was written.
    EXPECT_DOUBLE_EQ(player->duration(), kToneSeconds);
    EXPECT_FLOAT_EQ(player->volume(), 1.0f);
    EXPECT_EQ(player->numberOfLoops(), 0);
}

TEST_F(MusicPlayerTest, NaturalEndIsToldOnTheMainThreadThroughTheScheduler) {
    auto player = tone();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->play());
    EXPECT_TRUE(player->isPlaying());
    advanceMusicClock(kToneSeconds - 0.01);
    EXPECT_TRUE(player->isPlaying());

    // The worker sees the end as the last sample plays, but only a frame of the main thread
    // delivers it.
    advanceMusicClock(0.01);
    EXPECT_FALSE(player->isPlaying());
    // After one full pass, framesPlayed equals the file's frame count.
    EXPECT_EQ(player->framesPlayed(), kToneFrames);
    EXPECT_EQ(recorder.calls, 0);
    runOneFrame();
    EXPECT_EQ(recorder.calls, 1);
    EXPECT_EQ(recorder.lastPlayer, player.get());
    EXPECT_TRUE(recorder.lastSuccessfully);
    EXPECT_TRUE(recorder.onMainThread);
    // Once the natural end is reported, the position is back at 0.
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);

    // Stopped, the worker waits for a command: nothing more can come.
    runFrames(3);
    EXPECT_EQ(recorder.calls, 1);
}

TEST_F(MusicPlayerTest, PlayAfterTheEndStartsFromTheBeginning) {
    auto player = tone();
    ASSERT_NE(player, nullptr);
    player->play();
    ASSERT_TRUE(runFramesUntil([&] { return recorder.calls == 1; }));
    // Playing again after the end starts from 0, and a second natural end is reported.
    player->play();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);
    ASSERT_TRUE(runFramesUntil([&] { return recorder.calls == 2; }));
}

TEST_F(MusicPlayerTest, LoopCountPlaysTheFileThatManyMoreTimes) {
    // A loop count of n plays n + 1 passes: 0 gives kToneFrames and 2 gives 3 × kToneFrames, each
    // with a single end notice.
    for (int loops : {0, 1, 2}) {
        SCOPED_TRACE(loops);
        // The recorder is shared across iterations, so its count is reset for each one.
        recorder.calls = 0;
        auto player = tone();
        ASSERT_NE(player, nullptr);
        player->setNumberOfLoops(loops);
        player->play();
        ASSERT_TRUE(runFramesUntil([&] { return recorder.calls > 0; }));
        EXPECT_EQ(player->framesPlayed(), (loops + 1) * kToneFrames);
        runFrames(3);
        EXPECT_EQ(recorder.calls, 1);
    }
}

TEST_F(MusicPlayerTest, LoopingForeverGoesOnUntilStoppedAndStopIsNoNaturalEnd) {
    auto player = tone();
    ASSERT_NE(player, nullptr);
    player->setNumberOfLoops(-1);
    player->play();
    ASSERT_TRUE(runFramesUntil([&] { return player->framesPlayed() > 2 * kToneFrames; }));  // a third pass
    EXPECT_TRUE(player->isPlaying());
    // Stopping a player that loops forever halts it at once and reports no end.
    player->stop();
    EXPECT_FALSE(player->isPlaying());

    // The pass under way played out to its end is the one natural end told: the stop told none.
    player->setNumberOfLoops(0);
    player->play();
    ASSERT_TRUE(runFramesUntil([&] { return recorder.calls > 0; }));
    runFrames(3);
    EXPECT_EQ(recorder.calls, 1);
}

TEST_F(MusicPlayerTest, PauseAndStopKeepThePositionAndPlayContinuesFromIt) {
    auto player = tone(1.0);
    ASSERT_NE(player, nullptr);
    player->play();
    advanceMusicClock(0.25);

    player->pause();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.25);
    runFrames(3);  // the music moves on, but not a paused player
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.25);

    player->play();
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.25);
    advanceMusicClock(0.25);

    // stop also keeps the position: 0.25 + 0.25 = 0.5, and play continues from there.
    player->stop();
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.5);
    runFrames(3);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.5);
    player->play();
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.5);
    // Neither pause nor stop counts as a natural end.
    EXPECT_EQ(recorder.calls, 0);
}

TEST_F(MusicPlayerTest, TimeZeroRewindsWhilePlayingAndTimesAreClampedToTheFile) {
    auto player = tone(1.0);
    ASSERT_NE(player, nullptr);
    player->play();
    advanceMusicClock(0.25);
    // Seeking to 0 while playing keeps the player going from 0, so 0.1 later the time reads 0.1.
    player->setCurrentTime(0.0);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);
    EXPECT_TRUE(player->isPlaying());
    advanceMusicClock(0.1);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.1);

    player->stop();
    const struct {
        double asked;
        double expected;
    } cases[] = {{0.5, 0.5}, {-1.0, 0.0}, {7.0, 1.0}};
    for (const auto& c : cases) {
        player->setCurrentTime(c.asked);
        EXPECT_NEAR(player->currentTime(), c.expected, 1e-4) << c.asked;
    }
}

TEST_F(MusicPlayerTest, PlayingFromTheLastFrameEndsNaturallyAtOnce) {
    auto player = tone();
    ASSERT_NE(player, nullptr);
    // Seeking to the end and then playing ends at once: the player is not playing, the position is
    // back at 0, and the end is reported on the next frame.
    player->setCurrentTime(player->duration());
    player->play();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.0);
    runOneFrame();
    EXPECT_EQ(recorder.calls, 1);
}

TEST_F(MusicPlayerTest, VolumeIsClampedToTheUnitRange) {
    auto player = tone();
    ASSERT_NE(player, nullptr);
    const struct {
        float asked;
        float expected;
    } cases[] = {{0.3f, 0.3f}, {1.5f, 1.0f}, {-0.5f, 0.0f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        player->setVolume(c.asked);
        EXPECT_FLOAT_EQ(player->volume(), c.expected) << c.asked;
    }
}

TEST_F(MusicPlayerTest, StereoAndCompressedFilesPlayToTheirEnd) {
    auto stereo = tone(kToneSeconds, 2);
    ASSERT_NE(stereo, nullptr);
    // An Ogg Vorbis file, chosen by libsndfile format flags. Its decoded duration is checked only
    // to within 0.01.
    auto compressed = MusicPlayer::create(
        writeTone(dir, "tone.ogg", kToneSeconds, 1, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
    ASSERT_NE(compressed, nullptr);
    compressed->setDelegate(&recorder);
    EXPECT_NEAR(compressed->duration(), kToneSeconds, 0.01);

    stereo->play();
    compressed->play();
    // Both the stereo and the compressed player must reach their natural end.
    ASSERT_TRUE(runFramesUntil([&] { return recorder.calls == 2; }));
}

TEST_F(MusicPlayerTest, EndingBeforeTheFrameRunsIsNeverToldToADestroyedPlayer) {
    auto player = tone();
    ASSERT_NE(player, nullptr);
    player->play();
    // The end is reached before any frame runs, and then the player is destroyed, so its pending
    // notice must never reach the recorder.
    advanceMusicClock(kToneSeconds);
    ASSERT_FALSE(player->isPlaying());
    player.reset();
    runFrames(3);  // the pump, unscheduled with the player, would have told it in the first
    EXPECT_EQ(recorder.calls, 0);
}

TEST_F(MusicPlayerTest, DelegateMayDestroyThePlayerWhenTold) {
    class Owner final : public MusicPlayerDelegate {
    public:
        // The delegate destroys the very player that is calling it, and the frames must survive
        // this until the pointer is null.
        void audioPlayerDidFinishPlaying(MusicPlayer*, bool) override { player.reset(); }
        std::unique_ptr<MusicPlayer> player;
    } owner;
    owner.player = MusicPlayer::create(writeTone(dir, "tone.wav"));
    ASSERT_NE(owner.player, nullptr);
    owner.player->setDelegate(&owner);
    owner.player->play();
    ASSERT_TRUE(runFramesUntil([&] { return owner.player == nullptr; }));
}

TEST_F(MusicPlayerTest, DestroyingAPlayingPlayerStopsAndJoinsItsWorker) {
    // Each of the three looping players is destroyed while playing when its loop iteration ends,
    // and a fourth player can still be made afterwards.
    for (int i = 0; i < 3; ++i) {
        auto player = tone(1.0);
        ASSERT_NE(player, nullptr);
        player->setNumberOfLoops(-1);
        player->play();
        advanceMusicClock(0.1);
    }
    auto again = tone();
    ASSERT_NE(again, nullptr);
}

TEST_F(MusicPlayerTest, EffectEngineGainMuteAndStopAllLeaveTheMusicAlone) {
    // An effect engine made alongside the player, whose OpenAL context is expected to be current
    // while the music plays.
    auto* effects = new CDSoundEngine();
    ASSERT_TRUE(effects->functioning());
    auto player = tone(1.0);
    ASSERT_NE(player, nullptr);
    player->setVolume(0.6f);
    player->play();
    EXPECT_EQ(alcGetCurrentContext(), effects->openALContext());

    // Gain 0, mute and stop-all on the effect engine leave the player playing, still at 0.6 and
    // still advancing.
    effects->setMasterGain(0.0f);
    effects->setMute(true);
    effects->stopAllSounds();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->volume(), 0.6f);
    advanceMusicClock(0.1);
    EXPECT_DOUBLE_EQ(player->currentTime(), 0.1);

    // Destroying the player leaves the effect engine's context current.
    player.reset();
    EXPECT_EQ(alcGetCurrentContext(), effects->openALContext());
    effects->release();
}

// The real device plays in real time, so this only checks that it opens and takes the command.
TEST_F(MusicPlayerTest, WithoutTheManualClockTheDefaultDeviceOpensAndPlays) {
    // From here on time is real, so only the start of playback is checked.
    useManualMusicClock(false);
    auto player = tone(1.0);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->play());
    EXPECT_TRUE(player->isPlaying());
}

}  // namespace
