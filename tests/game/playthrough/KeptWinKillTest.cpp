// A round's result, killed with SIGKILL before every change the game makes to the files of its
// data directory (whatever files they are) from the result's showing on: a won story round's to the continue of its reopened result, and
// through a new story that drops it; a loss's through its retry; an endless result's through its
// Again; the last waypoint's win through its stage clear and the level-up the clear brings; a win
// whose level-up is still to come, left by Home. Each restart, played on as a player would, ends
// with the coins, experience, level, stars, big level, waypoint, crowns and items of the run that
// was not killed, no result kept and no level-up owed.

#include "game/foundation/Items.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/round/PendingResult.h"
#include "game/play/round/ResultGrant.h"
#include "game/play/round/RoundScreens.h"
#include "game/play/round/SavedRounds.h"
#include "game/play/world/GameWorld.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayer.h"
#include "game/screens/rewards/LevelupUI.h"
#include "game/screens/rewards/StageClearUI.h"
#include "game/ui/MyUIButton.h"
#include "tests/game/playthrough/ChildTestRun.h"
#include "tests/game/playthrough/PlaythroughStage.h"
#include "tests/support/DataDirectoryEnvironment.h"
#include "tests/support/FileChangeWatch.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using Brivel::GameWorld;
using Brivel::LevelupUI;
using Brivel::ResultLayer;
using Brivel::StageClearUI;
using roadtest::localized;
using testsupport::FileChangeWatch;

namespace playthrough {
namespace {

// The roads a result takes on its screen's buttons: a win kept by Home and recorded by the
// continue of its reopened result, or dropped by a new story; a loss retried with a Reborn item;
// an endless result played again; the last waypoint's win on through its stage clear, whose
// experience passes a level; a win whose experience passes a level, left by Home before its bar
// does.
enum class Road { kKept, kDropped, kRetried, kAgain, kStageClear, kLevelUpLeft };
constexpr const char* kRoadNames[] = {"kept", "dropped", "retried", "again", "stage-clear", "level-up-left"};
constexpr int kRoadCount = 6;

constexpr const char* kRoadVariable = "BRIVEL_KEPT_WIN_ROAD";
constexpr const char* kKillAtVariable = "BRIVEL_KEPT_WIN_KILL_AT";

// A killed child costs a process start and a game's launch; under AddressSanitizer several times
// more, and the optimised build's run kills at every point.
#if defined(BRIVEL_TEST_CHECKED_MEMORY)
constexpr int kEveryNthPoint = 3;
#else
constexpr int kEveryNthPoint = 1;
#endif

// What a kill must neither lose nor pay twice. The items a reward draws are of a random kind, so
// they are counted in half units, where only the level-up's bomb or broom may draw one more.
struct Progress {
    int coins = 0;
    int exp = 0;
    int level = 0;
    int runStars = 0;
    int bigLevel = 0;
    int levelIndex = 0;
    std::vector<int> crowns;
    int items = 0;  // half units

    static Progress of(const Brivel::PlayerRecord& record) {
        return {record.coins,    record.exp,        record.level,  record.runStars,
                record.bigLevel, record.levelIndex, record.crowns, itemHalfUnits(record)};
    }
    auto fields() const { return std::tie(coins, exp, level, runStars, bigLevel, levelIndex, crowns); }
};

std::ostream& operator<<(std::ostream& out, const Progress& progress) {
    out << "coins " << progress.coins << ", exp " << progress.exp << ", level " << progress.level << ", stars "
        << progress.runStars << ", big level " << progress.bigLevel << ", waypoint " << progress.levelIndex
        << ", crowns";
    for (const int crown : progress.crowns) out << " " << crown;
    return out << ", items " << progress.items << " half units";
}

class KeptWinRoad : public PlaythroughStage {
protected:
    // The road from a result handed over as the round's end does, played as a player would. The
    // watch is armed once the result is kept (its screen saved it), or at the main menu on the
    // road that drops it there.
    void playRoad(Road road, int killAt) {
        const Brivel::PendingResult shown = resultOf(road);
        ASSERT_TRUE(Brivel::RoundScreens::shared().showRoundResult(Brivel::grantRoundResult(shown)));
        frames(1);
        ResultLayer* result = ResultLayer::sCurrent;
        ASSERT_NE(result, nullptr);
        if (road != Road::kDropped) FileChangeWatch::armFolder(dataDirectory().string(), killAt);
        ASSERT_TRUE(runUntil([result] { return result->areTouchesArmed(); }, 5.0));
        ASSERT_TRUE(runUntil([&shown] { return ResultLayer::sCoins < shown.coins; }, 5.0)) << "the counters pay";
        switch (road) {
            case Road::kRetried:
            case Road::kAgain:
                tapWidget(result->continueButtonWidget());
                ASSERT_TRUE(runUntil([] { return GameWorld::currentWorld() != nullptr; }, 5.0)) << "a new round";
                return;
            case Road::kStageClear: {
                countToTheEnd(result);
                tapWidget(result->continueButtonWidget());
                StageClearUI* clear = topModule<StageClearUI>();
                ASSERT_NE(clear, nullptr) << "the last waypoint's continue opens the stage clear";
                ASSERT_TRUE(runUntil([] { return topModule<LevelupUI>() != nullptr; }, 15.0))
                    << "the clear's bar passes the level";
                tapWidget(topModule<LevelupUI>()->confirmButton);
                ASSERT_TRUE(runUntil([clear] { return topModule<StageClearUI>() == clear; }, 3.0));
                tapWidget(clear->confirmButton);
                ASSERT_TRUE(runUntil([this] { return map() != nullptr; }, 10.0)) << "on to the next big level";
                return;
            }
            case Road::kKept:
            case Road::kDropped:
            case Road::kLevelUpLeft:
                ASSERT_EQ(result->hasShownLevelUp(), false);
                tapWidget(result->menuButtonWidget());
                ASSERT_TRUE(runUntil([this] { return onMainMenu(); }, 3.0));
                if (road == Road::kDropped) FileChangeWatch::armFolder(dataDirectory().string(), killAt);
                playOn(road);
                return;
        }
    }

    // The result each road starts from: a three-star story win (whose experience passes level 1
    // on the level-up road), a loss of the first waypoint, an endless round's result.
    static Brivel::PendingResult resultOf(Road road) {
        Brivel::PendingResult shown;
        shown.kind = road == Road::kAgain ? Brivel::kEndlessResult : Brivel::kStoryResult;
        shown.won = road != Road::kRetried;
        shown.coins = road == Road::kRetried ? 5 : 150;
        shown.exp = road == Road::kLevelUpLeft ? 300 : road == Road::kAgain || road == Road::kRetried ? 0 : 20;
        shown.extra = road == Road::kAgain ? 40 : road == Road::kRetried ? 0 : 2;
        return shown;
    }

    // On from wherever the game stands as a player goes on, until the level map or a round set
    // up and not ended: a level-up's Confirm, a stage clear's Confirm, a reopened result counted
    // to its end and continued, Story on the main menu, and big-level select's centre card (the
    // endless card on that road) with "Load  & Continue" (or "New Story").
    void playOn(Road road) {
        const auto arrived = [this] {
            const GameWorld* world = GameWorld::currentWorld();
            return map() != nullptr || (world != nullptr && (world->roundState == Brivel::kRoundSettingUp ||
                                                             world->roundState == Brivel::kRoundPlaying));
        };
        for (int step = 0; step < 16 && !arrived(); ++step) {
            if (LevelupUI* levelUp = topModule<LevelupUI>()) {
                tapWidget(levelUp->confirmButton);
                run(0.5);
            } else if (StageClearUI* clear = topModule<StageClearUI>()) {
                tapWidget(clear->confirmButton);
                run(0.5);
            } else if (ResultLayer* result = ResultLayer::sCurrent) {
                ASSERT_NE(road, Road::kDropped) << "a new story reopens no result";
                countToTheEnd(result);
                tapWidget(result->continueButtonWidget());
                run(0.5);
            } else if (onMainMenu()) {
                openBigLevelSelect();
            } else if (select() != nullptr) {
                if (road == Road::kAgain) swipeToCard(-1);
                tapCentreCard();
                run(0.3);
                if (topPrompt() != nullptr && topPrompt()->tag == Brivel::kPromptTagSavedProgress) {
                    tap(findText(localized(road == Road::kDropped ? "New Story" : "Load  & Continue")));
                    run(0.5);
                }
                runUntil([&arrived] { return ResultLayer::sCurrent != nullptr || arrived(); }, 10.0);
            } else {
                run(0.5);
            }
        }
        ASSERT_TRUE(arrived()) << "the road ends on the level map or in a new round";
    }
};

Road roadNamed(const std::string& name) {
    for (int road = 0; road < kRoadCount; ++road) {
        if (name == kRoadNames[road]) return static_cast<Road>(road);
    }
    return Road::kKept;
}
const char* nameOf(Road road) { return kRoadNames[static_cast<int>(road)]; }

// The child's side: registered only in a child process the test below started.
class KeptWinRoadChild : public KeptWinRoad {
    void TestBody() override { playRoad(roadNamed(std::getenv(kRoadVariable)), std::atoi(std::getenv(kKillAtVariable))); }
};

[[maybe_unused]] const bool gKeptWinRoadChild =
    std::getenv(kKillAtVariable) != nullptr && std::getenv(kRoadVariable) != nullptr &&
    (::testing::RegisterTest("KeptWinRoadChild", "PlaysTheRoadUntilKilled", nullptr, nullptr, __FILE__, __LINE__,
                             []() -> KeptWinRoad* { return new KeptWinRoadChild(); }),
     true);

class KeptWinKillTest : public KeptWinRoad, public ::testing::WithParamInterface<Road> {
protected:
    KeptWinKillTest() { autoLaunch = false; }

    // The data directory as it was made, to start every run from.
    void keepStart() {
        for (const auto& entry : std::filesystem::directory_iterator(dataDirectory())) {
            std::filesystem::copy(entry.path(), start_.path() / entry.path().filename(),
                                  std::filesystem::copy_options::recursive);
        }
    }
    void backToStart() {
        emptyProgramDataDirectory();
        std::filesystem::copy(start_.path(), dataDirectory(), std::filesystem::copy_options::recursive);
    }

    // The game started again on what the run left, played on to the map or a round: where the
    // player is. Nothing is kept for a later round and no level-up is owed any more.
    Progress restartAndPlayOn(Road road) {
        launch();
        playOn(road);
        const Progress progress = Progress::of(profile());
        EXPECT_FALSE(Brivel::SavedRounds::keptResult(Brivel::kStoryResult)) << "a story result is still kept";
        EXPECT_FALSE(Brivel::SavedRounds::keptResult(Brivel::kEndlessResult)) << "an endless result is still kept";
        EXPECT_EQ(profile().levelUpsOwed(), 0);
        quit();
        return progress;
    }

private:
    testsupport::TempDirectory start_{std::filesystem::path(), "brivel-kept-win"};
};

// Half units of items a road's rewards may add: the stage clear's are fixed by its grade, a
// level-up's bomb or broom may draw one more than its other kinds.
struct ItemWindow {
    int least = 0;
    int most = 0;
};

ItemWindow itemWindowOf(Road road, int clearGrade) {
    switch (road) {
        case Road::kRetried: return {-2, -2};  // the Reborn item of the retry
        case Road::kLevelUpLeft: return {2, 4};
        case Road::kStageClear: return {2 * clearGrade + 2, 2 * clearGrade + 4};
        default: return {0, 0};
    }
}

TEST_P(KeptWinKillTest, AKillBeforeAnyChangeToTheDataDirectoryLosesNothingAndPaysNothingTwice) {
    const Road road = GetParam();
    // A player at the first waypoint of the first big level, or at its last one with 85 stars
    // for the stage clear.
    launch();
    giveRole();
    if (road == Road::kStageClear) {
        profile().levelIndex = waypointCount() - 1;
        profile().runStars = 85;
    }
    ASSERT_TRUE(profile().save());
    const int startItems = itemHalfUnits(profile());
    const int clearGrade = StageClearUI::medalGrade(static_cast<float>(profile().runStars));
    quit();
    keepStart();

    // The run without a kill, counting the changes a kill can come before.
    launch();
    ASSERT_NO_FATAL_FAILURE(playRoad(road, 0));
    FileChangeWatch::disarm();
    const int changes = FileChangeWatch::changes();
    quit();
    const Progress expected = restartAndPlayOn(road);
    ASSERT_GT(changes, 1);
    EXPECT_EQ(expected.levelIndex, road == Road::kKept || road == Road::kLevelUpLeft ? 2 : 1);
    EXPECT_EQ(expected.runStars, road == Road::kKept || road == Road::kLevelUpLeft ? 3 : 0);
    EXPECT_EQ(expected.bigLevel, road == Road::kStageClear ? 2 : 1);
    EXPECT_EQ(expected.level, road == Road::kStageClear || road == Road::kLevelUpLeft ? 2 : 1);
    const ItemWindow window = itemWindowOf(road, clearGrade);
    EXPECT_GE(expected.items - startItems, window.least);
    EXPECT_LE(expected.items - startItems, window.most);

    int tried = 0;
    int lost = 0;
    int paidTwice = 0;
    for (int killAt = 1; killAt <= changes; killAt += kEveryNthPoint) {
        SCOPED_TRACE("killed before change " + std::to_string(killAt) + " of " + std::to_string(changes));
        backToStart();
        const ChildEnd child = runChildTest("KeptWinRoadChild.*",
                                            {{testsupport::DataDirectoryEnvironment::kLentDirectoryVariable,
                                              dataDirectory().string()},
                                             {kRoadVariable, nameOf(road)},
                                             {kKillAtVariable, std::to_string(killAt)}});
        ASSERT_TRUE(child.killed) << "the child ended by itself, status " << child.status << ":\n" << child.output;
        Progress restarted;
        ASSERT_NO_FATAL_FAILURE(restarted = restartAndPlayOn(road));
        ++tried;
        const int gained = restarted.items - startItems;
        const bool same = restarted.fields() == expected.fields() && gained >= window.least && gained <= window.most;
        if (!same) {
            // Beyond the run without a kill in anything: paid twice; else short of it: lost.
            const bool beyond = restarted.coins > expected.coins ||
                                std::tie(restarted.level, restarted.exp) > std::tie(expected.level, expected.exp) ||
                                std::tie(restarted.bigLevel, restarted.levelIndex, restarted.runStars) >
                                    std::tie(expected.bigLevel, expected.levelIndex, expected.runStars) ||
                                gained > window.most;
            paidTwice += beyond;
            lost += !beyond;
        }
        EXPECT_TRUE(same) << "restarted: " << restarted << "\nwithout a kill: " << expected;
    }
    std::printf("the %s road: %d kill points of %d changes tried, %d lost progress, %d paid twice\n", nameOf(road),
                tried, changes, lost, paidTwice);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(paidTwice, 0);
}

std::string roadName(const ::testing::TestParamInfo<Road>& road) {
    static const char* const kTestNames[] = {"AWinContinuedAfterItsReopening", "AWinDroppedByANewStory",
                                             "ALossRetried",                   "AnEndlessResultPlayedAgain",
                                             "AStageClearWithALevelUp",        "ALevelUpResultLeftByHome"};
    return kTestNames[static_cast<int>(road.param)];
}

INSTANTIATE_TEST_SUITE_P(Roads, KeptWinKillTest,
                         ::testing::Values(Road::kKept, Road::kDropped, Road::kRetried, Road::kAgain,
                                           Road::kStageClear, Road::kLevelUpLeft),
                         roadName);

}  // namespace
}  // namespace playthrough
