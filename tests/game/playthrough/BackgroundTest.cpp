// A round when the application leaves the screen: back in time, the round plays on and its
// saved copy is gone; ended in the background, the next start of the game brings it back.

#include "engine/platform/sdl/CCApplication.h"
#include "game/play/world/GameWorld.h"
#include "game/play/round/SavedRoundFile.h"
#include "game/screens/result/ResultLayer.h"
#include "tests/game/playthrough/PlaythroughStage.h"

#include <gtest/gtest.h>

using Brivel::GameWorld;
using Brivel::kRoundPlaying;
using Brivel::ResultLayer;
using Brivel::SavedRoundFile;

namespace playthrough {
namespace {

class BackgroundTest : public PlaythroughStage {
protected:
    // The first waypoint's round playing, one object of its board found: the round, short of
    // its goal, goes on.
    GameWorld* roundUnderWay(const std::string& name) {
        firstStart(name, false);
        enterMapFromSelect();
        GameWorld* world = waitForRound();
        if (world == nullptr) return nullptr;
        for (int guard = 0; guard < 20 && world->correctFinds < 1; ++guard) {
            tapTarget(world);
            run(0.3);
            if (GameWorld::currentWorld() != world) return nullptr;
        }
        EXPECT_EQ(world->correctFinds, 1);
        EXPECT_EQ(world->roundState, kRoundPlaying);
        return world;
    }

    // The round played to its won result, whose counted coins reach the profile as shown.
    void expectAWinPaidAsShown() {
        ResultLayer* result = playToResult();
        ASSERT_NE(result, nullptr);
        EXPECT_TRUE(ResultLayer::sWon);
        const int coinsAtOpen = shownCoins(result);
        const int reward = ResultLayer::sCoins;
        countToTheEnd(result);
        EXPECT_EQ(profile().coins, coinsAtOpen + reward);
        EXPECT_EQ(shownCoins(result), profile().coins);
    }
};

TEST_F(BackgroundTest, ARoundBackFromTheBackgroundPlaysOnWithoutItsSavedCopy) {
    GameWorld* world = roundUnderWay("Fay");
    ASSERT_NE(world, nullptr);
    engine2d::CCApplication* application = engine2d::CCApplication::sharedApplication();
    application->applicationDidEnterBackground();
    EXPECT_TRUE(SavedRoundFile::exists("curlv")) << "kept for a process that ends in the background";
    application->applicationWillEnterForeground();
    EXPECT_FALSE(SavedRoundFile::exists("curlv"));
    frames(2);
    ASSERT_EQ(GameWorld::currentWorld(), world);
    EXPECT_EQ(world->correctFinds, 1);
    EXPECT_EQ(world->roundState, kRoundPlaying);

    ASSERT_NO_FATAL_FAILURE(expectAWinPaidAsShown());
    EXPECT_FALSE(SavedRoundFile::exists("curlv"));
    picture("foreground-round-result");
}

TEST_F(BackgroundTest, ARunEndedInTheBackgroundRestoresItsRoundAtTheNextStart) {
    GameWorld* world = roundUnderWay("Gus");
    ASSERT_NE(world, nullptr);
    const int goal = world->targetGoal;
    const int targetsFound = world->targetsFound;
    const float timeLeft = world->timeLeft;
    const int coins = profile().coins;
    engine2d::CCApplication::sharedApplication()->applicationDidEnterBackground();
    ASSERT_TRUE(SavedRoundFile::exists("curlv"));

    // The process ends there; the player starts the game again on the same data directory.
    quit();
    launch();
    ASSERT_TRUE(onMainMenu());
    EXPECT_EQ(profile().name, "Gus");
    EXPECT_EQ(profile().coins, coins);
    ASSERT_TRUE(SavedRoundFile::exists("curlv"));
    openBigLevelSelect();
    ASSERT_EQ(topPrompt(), nullptr) << "the tutorial question was answered in the first run";
    enterMapFromSelect();
    world = waitForRound();
    ASSERT_NE(world, nullptr);
    EXPECT_FALSE(SavedRoundFile::exists("curlv")) << "the restored round took its file";
    EXPECT_EQ(world->correctFinds, 1);
    EXPECT_EQ(world->targetsFound, targetsFound);
    EXPECT_EQ(world->targetGoal, goal);
    EXPECT_LE(world->timeLeft, timeLeft);
    EXPECT_GT(world->timeLeft, timeLeft - 10.0f);

    ASSERT_NO_FATAL_FAILURE(expectAWinPaidAsShown());
    EXPECT_EQ(profile().roundsWon, 1);
    picture("restored-round-result");
}

}  // namespace
}  // namespace playthrough
