/*
 * Checks SoundManager on the audio engine, using OpenAL probes to read each handle's buffer and
 * play state: effects are registered under numeric ids, every play of an id gets its own handle,
 * and stopEffect stops all handles of that id and no other. Switching effects off stops and
 * forgets running effects and turns later plays into nothing, while music obeys a separate switch.
 * Each test gets fresh sound files and ends by purging the shared manager.
 */
#include "engine/audio/SimpleAudioEngine.h"
#include "engine/audio/SimpleAudioEnginePlatform.h"
#include "game/foundation/SoundManager.h"
#include "tests/game/foundation/FoundationFixtures.h"
#include "tests/support/OpenALProbes.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brivel;
using foundationtest::ScopedSoundFiles;
using testsupport::bufferOf;
using testsupport::stateOf;

namespace {

bool isMusicPlaying() {
    return audio2d::platform::SimpleAudioEngine::sharedEngine()->isBackgroundMusicPlaying();
}

// The audio engine on OpenAL Soft's null backend, with a few loose sound files.
class SoundManagerTest : public ::testing::Test {
protected:
    void TearDown() override { SoundManager::purgeSoundManager(); }

    static SoundManager& sounds() { return *SoundManager::sharedSoundManager(); }

    // Creates the tick, tock and bgm/theme files the tests load from sounds/.
    ScopedSoundFiles files{{"tick", "tock", "bgm/theme"}};
};

}  // namespace

TEST_F(SoundManagerTest, EffectsPlayByIdAndEveryInstanceOfAnIdStops) {
    sounds().registerEffect("sounds/tick.wav", 515);
    sounds().registerEffect("sounds/tock.wav", 516);
    sounds().playEffect(515, true);
    sounds().playEffect(515, true);
    sounds().playEffect(516, true);
    // playingHandles lists the handles still recorded for an id, one per play.
    const std::vector<unsigned int> ticks = sounds().playingHandles(515);
    const std::vector<unsigned int> tocks = sounds().playingHandles(516);
    ASSERT_EQ(ticks.size(), 2u);
    ASSERT_EQ(tocks.size(), 1u);
    EXPECT_NE(ticks[0], ticks[1]);
    // Two plays of one file share its buffer; a different file has its own.
    EXPECT_EQ(bufferOf(ticks[0]), bufferOf(ticks[1]));
    EXPECT_NE(bufferOf(ticks[0]), bufferOf(tocks[0]));

    sounds().stopEffect(517);  // nothing runs under it: the others go on
    sounds().stopEffect(515);
    EXPECT_TRUE(sounds().playingHandles(515).empty());
    for (const unsigned int handle : ticks) EXPECT_EQ(stateOf(handle), AL_STOPPED);
    // The other id keeps playing and keeps the same handles.
    EXPECT_EQ(stateOf(tocks[0]), AL_PLAYING);
    EXPECT_EQ(sounds().playingHandles(516), tocks);
}

TEST_F(SoundManagerTest, WithEffectsOffNothingPlaysOrIsRemembered) {
    sounds().registerEffect("sounds/tick.wav", 515);
    sounds().playEffect(515, true);
    const unsigned int running = sounds().playingHandles(515).front();
    // Turning effects off stops the running handle and empties the id's list; plays made while off
    // record no handle.
    sounds().setEffectsOn(false);
    EXPECT_EQ(stateOf(running), AL_STOPPED);
    EXPECT_TRUE(sounds().playingHandles(515).empty());
    sounds().playEffect(515, true);
    EXPECT_TRUE(sounds().playingHandles(515).empty());

    sounds().setEffectsOn(true);
    sounds().playEffect(515, true);
    ASSERT_EQ(sounds().playingHandles(515).size(), 1u);
    EXPECT_EQ(stateOf(sounds().playingHandles(515).front()), AL_PLAYING);
}

TEST_F(SoundManagerTest, AnIdKeepsItsFirstFileAndAnUnknownIdPlaysNothing) {
    sounds().registerEffect("sounds/tick.wav", 506);
    sounds().registerEffect("sounds/tock.wav", 506);
    ASSERT_NE(sounds().effectPath(506), nullptr);
    // A second registration under a used id is ignored.
    EXPECT_EQ(*sounds().effectPath(506), "sounds/tick.wav");

    EXPECT_EQ(sounds().effectPath(501), nullptr);
    sounds().playEffect(501);
    // An unknown id still records one play, whose handle is kSimpleAudioEngineNoBuffer.
    EXPECT_EQ(sounds().playingHandles(501),
              std::vector<unsigned int>{audio2d::kSimpleAudioEngineNoBuffer});
}

TEST_F(SoundManagerTest, UnloadingEmptiesTheTable) {
    sounds().registerEffect("sounds/tick.wav", 0);
    sounds().playEffect(0, true);
    // Unloading drops both the registered path and the handles of playing effects.
    sounds().unloadAllEffects();
    EXPECT_EQ(sounds().effectPath(0), nullptr);
    EXPECT_TRUE(sounds().playingHandles(0).empty());
}

TEST_F(SoundManagerTest, MusicFollowsItsSwitch) {
    sounds().playMusic("sounds/bgm/theme.wav", true);
    EXPECT_TRUE(isMusicPlaying());
    // Switching music off stops music already playing.
    sounds().setMusicOn(false);
    EXPECT_FALSE(isMusicPlaying());

    // Music someone else started stops when the manager is asked for music while it is off.
    audio2d::SimpleAudioEngine::sharedEngine()->playBackgroundMusic("sounds/bgm/theme.wav", true);
    ASSERT_TRUE(isMusicPlaying());
    sounds().playMusic("sounds/bgm/theme.wav", true);
    EXPECT_FALSE(isMusicPlaying());

    // Switched on again, music is heard only from the next request.
    sounds().setMusicOn(true);
    EXPECT_FALSE(isMusicPlaying());
    sounds().playMusic("sounds/bgm/theme.wav", true);
    EXPECT_TRUE(isMusicPlaying());
    sounds().stopMusic();
    EXPECT_FALSE(isMusicPlaying());
}
