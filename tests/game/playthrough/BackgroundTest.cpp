// A round when the application leaves the screen: back in time, the round plays on, kept in the
// profile the background saved; ended in the background, the next start of the game brings it
// back. A win kept for the next story round survives any other round's trip to the background.

#include "engine/base/CCArray.h"
#include "engine/core/CCNode.h"
#include "engine/platform/sdl/CCApplication.h"
#include "game/play/guide/GuidePlayWorld.h"
#include "game/play/versus/DoublePlayWorld.h"
#include "game/play/hud/BVMenu.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/world/GameWorld.h"
#include "game/play/round/PendingResult.h"
#include "game/play/round/ResultGrant.h"
#include "game/play/round/RoundScreens.h"
#include "game/play/round/OlderRoundFile.h"
#include "game/play/round/SavedRounds.h"
#include "game/screens/pause/PauseUI.h"
#include "game/screens/result/ResultLayer.h"
#include "game/ui/ModuleStack.h"
#include "game/ui/MyUIButton.h"
#include "tests/game/playthrough/PlaythroughStage.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

using Brivel::GameWorld;
using Brivel::kRoundPlaying;
using Brivel::OlderRoundFile;
using Brivel::ResultLayer;
using Brivel::SavedRounds;
using roadtest::localized;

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

// Back from the background the round plays on, kept in the profile the background saved: a
// process killed after the return finds the round and what it had paid as they were. The round's
// end keeps its result in its place.
TEST_F(BackgroundTest, ARoundBackFromTheBackgroundStaysKeptUntilItsEnd) {
    GameWorld* world = roundUnderWay("Fay");
    ASSERT_NE(world, nullptr);
    engine2d::CCApplication* application = engine2d::CCApplication::sharedApplication();
    application->applicationDidEnterBackground();
    EXPECT_EQ(SavedRounds::waitingFor(Brivel::kStoryMode).kind, SavedRounds::Waiting::Kind::Round);
    application->applicationWillEnterForeground();
    EXPECT_EQ(SavedRounds::waitingFor(Brivel::kStoryMode).kind, SavedRounds::Waiting::Kind::Round)
        << "kept for a process that ends after the return";
    EXPECT_FALSE(OlderRoundFile::exists("curlv")) << "no round file is written";
    frames(2);
    ASSERT_EQ(GameWorld::currentWorld(), world);
    EXPECT_EQ(world->correctFinds, 1);
    EXPECT_EQ(world->roundState, kRoundPlaying);

    ASSERT_NO_FATAL_FAILURE(expectAWinPaidAsShown());
    EXPECT_EQ(SavedRounds::waitingFor(Brivel::kStoryMode).kind, SavedRounds::Waiting::Kind::Result)
        << "the result kept stands in its place";
    picture("foreground-round-result");
}

// After the return a second find pays its coins in memory; the process is killed before any
// save, or after the pause's fast buy saves the profile with the round as it stands. The next
// start finds the round and the coins it had paid as the last save left them.
struct KillAfterTheReturn {
    const char* name;
    bool fastBuyFirst;
    int findsKept;
};

std::ostream& operator<<(std::ostream& out, const KillAfterTheReturn& row) { return out << row.name; }

class AKillAfterTheReturn : public BackgroundTest, public testing::WithParamInterface<KillAfterTheReturn> {
protected:
    static Brivel::PauseUI* pause() {
        return Brivel::gModuleStack.empty() ? nullptr : dynamic_cast<Brivel::PauseUI*>(Brivel::gModuleStack.back());
    }

    // The HUD's pause button, the eye's fast buy, the board closed: the round plays on. The coins
    // as the fast buy saved them.
    void fastBuyFromThePause(GameWorld* world, int& coinsSaved) {
        ASSERT_NE(world->hud, nullptr);
        Brivel::BVMenu* menu = world->hud->getPauseMenu();
        ASSERT_NE(menu, nullptr);
        tap(static_cast<engine2d::CCNode*>(menu->getChildren()->objectAtIndex(0)));
        run(0.4);
        ASSERT_NE(pause(), nullptr);
        const int eyes = profile().eyeItems;
        tapWidget(pause()->eyeBuyButton);
        ASSERT_EQ(profile().eyeItems, eyes + 1);
        coinsSaved = profile().coins;
        tapWidget(pause()->closeButton);
        run(0.5);
        ASSERT_EQ(world->roundState, kRoundPlaying);
    }
};

TEST_P(AKillAfterTheReturn, FindsTheRoundWithWhatTheLastSaveHadPaid) {
    GameWorld* world = roundUnderWay("Kit");
    ASSERT_NE(world, nullptr);
    engine2d::CCApplication* application = engine2d::CCApplication::sharedApplication();
    application->applicationDidEnterBackground();
    int coinsSaved = profile().coins;
    application->applicationWillEnterForeground();
    frames(2);
    for (int guard = 0; guard < 20 && world->correctFinds < 2; ++guard) {
        tapTarget(world);
        run(0.3);
    }
    ASSERT_EQ(world->correctFinds, 2);
    // A stage the find cleared pays its bonus a moment later: after a save, the round it keeps
    // owes it still, and pays it as it resumes.
    if (GetParam().fastBuyFirst) {
        ASSERT_NO_FATAL_FAILURE(fastBuyFromThePause(world, coinsSaved));
    }
    testsupport::TempDirectory killed{std::filesystem::path(), "brivel-killed"};
    for (const auto& entry : std::filesystem::directory_iterator(dataDirectory())) {
        std::filesystem::copy(entry.path(), killed.path() / entry.path().filename());
    }
    quit();
    emptyProgramDataDirectory();
    for (const auto& entry : std::filesystem::directory_iterator(killed.path())) {
        std::filesystem::copy(entry.path(), dataDirectory() / entry.path().filename());
    }

    launch();
    EXPECT_EQ(profile().coins, coinsSaved);
    openBigLevelSelect();
    enterMapFromSelect();
    world = waitForRound();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->correctFinds, GetParam().findsKept) << "the round as the last save kept it";
    ASSERT_NO_FATAL_FAILURE(expectAWinPaidAsShown());
}

INSTANTIATE_TEST_SUITE_P(Saves, AKillAfterTheReturn,
                         testing::Values(KillAfterTheReturn{"BeforeAnySave", false, 1},
                                         KillAfterTheReturn{"AfterThePausesFastBuy", true, 2}),
                         [](const testing::TestParamInfo<KillAfterTheReturn>& row) { return row.param.name; });

TEST_F(BackgroundTest, ARunEndedInTheBackgroundRestoresItsRoundAtTheNextStart) {
    GameWorld* world = roundUnderWay("Gus");
    ASSERT_NE(world, nullptr);
    const int goal = world->targetGoal;
    const int targetsFound = world->targetsFound;
    // A stage cleared by the find pays its bonus a moment later: still owed, it comes with the round.
    const float timeLeft = world->timeLeft + static_cast<float>(world->stageBonusesOwed) * profile().tuning.stageSeconds;
    const int coins = profile().coins;
    engine2d::CCApplication::sharedApplication()->applicationDidEnterBackground();
    ASSERT_TRUE(SavedRounds::isWaiting(Brivel::kStoryMode));

    // The process ends there; the player starts the game again on the same data directory.
    quit();
    launch();
    ASSERT_TRUE(onMainMenu());
    EXPECT_EQ(profile().name, "Gus");
    EXPECT_EQ(profile().coins, coins);
    ASSERT_TRUE(SavedRounds::isWaiting(Brivel::kStoryMode));
    openBigLevelSelect();
    ASSERT_EQ(topPrompt(), nullptr) << "the tutorial question was answered in the first run";
    enterMapFromSelect();
    world = waitForRound();
    ASSERT_NE(world, nullptr);
    EXPECT_TRUE(SavedRounds::isWaiting(Brivel::kStoryMode)) << "the restored round stays kept while it goes on";
    EXPECT_EQ(world->correctFinds, 1);
    EXPECT_EQ(world->targetsFound, targetsFound);
    EXPECT_EQ(world->targetGoal, goal);
    EXPECT_LE(world->timeLeft, timeLeft);
    EXPECT_GT(world->timeLeft, timeLeft - 10.0f);

    ASSERT_NO_FATAL_FAILURE(expectAWinPaidAsShown());
    EXPECT_EQ(profile().roundsWon, 1);
    picture("restored-round-result");
}

// The rounds a player may start while a story win waits for the next story round.
enum class Trip { kVersus, kTutorial, kEndless, kStory };

class AKeptWinThroughTheBackground : public PlaythroughStage, public ::testing::WithParamInterface<Trip> {
protected:
    static constexpr int kReward = 150;
    static constexpr int kStars = 3;

    // A three-star story win handed to its result as the round's end does, left for the main
    // menu while its coins still count.
    void keepAStoryWin() {
        giveRole();
        Brivel::PendingResult win;
        win.kind = Brivel::kStoryResult;
        win.won = true;
        win.coins = kReward;
        win.exp = 40;
        win.extra = kStars - 1;
        ASSERT_TRUE(Brivel::RoundScreens::shared().showRoundResult(Brivel::grantRoundResult(win)));
        frames(1);
        ResultLayer* result = ResultLayer::sCurrent;
        ASSERT_NE(result, nullptr);
        ASSERT_TRUE(runUntil([result] { return result->areTouchesArmed(); }, 5.0));
        ASSERT_TRUE(runUntil([this] { return profile().coins > coinsBefore; }, 5.0));
        ASSERT_GT(ResultLayer::sCoins, 0);
        tapWidget(result->menuButtonWidget());
        ASSERT_TRUE(runUntil([this] { return onMainMenu(); }, 3.0));
        expAfterWin = profile().exp;
    }

    // The trip's round, started by taps from the main menu; the story's is the kept win itself.
    void startTrip(Trip trip) {
        if (trip == Trip::kVersus) {
            tap(findText(localized("VS Game")));
            run(0.6);
            tap(findText(localized("Double Play")));
            ASSERT_TRUE(runUntil([] { return dynamic_cast<Brivel::DoublePlayWorld*>(GameWorld::currentWorld()) != nullptr; }, 5.0));
            run(2.2);
            return;
        }
        openBigLevelSelect();
        if (trip == Trip::kStory) {
            enterMapFromSelect();
            ASSERT_TRUE(runUntil([] { return ResultLayer::sCurrent != nullptr; }, 10.0)) << "the kept win reopens";
            return;
        }
        swipeToCard(trip == Trip::kTutorial ? 0 : -1);
        tapCentreCard();
        if (trip == Trip::kTutorial) {
            ASSERT_TRUE(runUntil([] { return dynamic_cast<Brivel::GuidePlayWorld*>(GameWorld::currentWorld()) != nullptr; }, 5.0));
            run(2.2);
        } else {
            GameWorld* world = waitForRound();
            ASSERT_NE(world, nullptr);
            ASSERT_EQ(world->playMode, Brivel::kEndlessMode);
        }
    }

    // Coins paid and coins still owed by the kept win: every coin of the win, once.
    int coinsOfTheWin() const {
        const auto kept = SavedRounds::keptResult(Brivel::kStoryResult);
        return profile().coins - coinsBefore + (kept ? kept->coins : 0);
    }

    int coinsBefore = 0;
    int expAfterWin = 0;
};

TEST_P(AKeptWinThroughTheBackground, IsRecordedOnceByTheNextStoryRound) {
    coinsBefore = profile().coins;
    ASSERT_NO_FATAL_FAILURE(keepAStoryWin());
    ASSERT_TRUE(SavedRounds::isWaiting(Brivel::kStoryMode));
    ASSERT_NO_FATAL_FAILURE(startTrip(GetParam()));

    engine2d::CCApplication* application = engine2d::CCApplication::sharedApplication();
    application->applicationDidEnterBackground();
    application->applicationWillEnterForeground();
    frames(2);
    ASSERT_TRUE(SavedRounds::keptResult(Brivel::kStoryResult)) << "the win is still kept";
    EXPECT_EQ(coinsOfTheWin(), kReward);
    EXPECT_EQ(SavedRounds::waitingFor(Brivel::kStoryMode).kind, SavedRounds::Waiting::Kind::Result);
    EXPECT_EQ(SavedRounds::isWaiting(Brivel::kEndlessMode), GetParam() == Trip::kEndless)
        << "the endless round the background kept stays in the profile saved with it";
    EXPECT_EQ(profile().levelIndex, 1);

    // The game ends and starts again; the next story round shows the win, whose continue
    // records it.
    quit();
    launch();
    openBigLevelSelect();
    enterMapFromSelect();
    ASSERT_TRUE(runUntil([] { return ResultLayer::sCurrent != nullptr; }, 10.0)) << "the kept win reopens";
    ResultLayer* result = ResultLayer::sCurrent;
    countToTheEnd(result);
    EXPECT_EQ(shownStars(), kStars);
    tapWidget(result->continueButtonWidget());
    run(0.3);
    ASSERT_NE(map(), nullptr);
    EXPECT_EQ(profile().levelIndex, 2);
    EXPECT_EQ(profile().runStars, kStars);
    EXPECT_EQ(profile().coins, coinsBefore + kReward);
    EXPECT_EQ(profile().exp, expAfterWin);
    EXPECT_FALSE(SavedRounds::isWaiting(Brivel::kStoryMode));
}

std::string tripName(const ::testing::TestParamInfo<Trip>& trip) {
    static const char* const kNames[] = {"Versus", "Tutorial", "Endless", "Story"};
    return kNames[static_cast<int>(trip.param)];
}

INSTANTIATE_TEST_SUITE_P(Trips, AKeptWinThroughTheBackground,
                         ::testing::Values(Trip::kVersus, Trip::kTutorial, Trip::kEndless, Trip::kStory), tripName);

}  // namespace
}  // namespace playthrough
