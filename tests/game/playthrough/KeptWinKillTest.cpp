// A won story round's result, killed with SIGKILL before every change the game makes to its
// progress files from the result's showing to the continue of its reopened result, and inside a
// new story that drops it: each restart, played on as a player would, ends with the coins,
// experience, stars, waypoint and level index of the run that was not killed.

#include "game/foundation/PlayerRecord.h"
#include "game/play/round/PendingResult.h"
#include "game/play/round/RoundScreens.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayer.h"
#include "game/ui/MyUIButton.h"
#include "tests/game/playthrough/KillAtFileChange.h"
#include "tests/game/playthrough/PlaythroughStage.h"
#include "tests/support/DataDirectoryEnvironment.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using Brivel::ResultLayer;
using roadtest::localized;

namespace playthrough {
namespace {

// The roads a kept win takes: its continue records it, or a new story drops it.
enum class Road { kKept, kDropped };

constexpr const char* kRoadVariable = "BRIVEL_KEPT_WIN_ROAD";
constexpr const char* kKillAtVariable = "BRIVEL_KEPT_WIN_KILL_AT";
const std::vector<std::string> kProgressFiles = {"player.rd", "player.bk", "curlv", "edlv"};
constexpr int kReward = 150;

// A killed child costs a process start and a game's launch; under AddressSanitizer several times
// more, and the optimised build's run kills at every point.
#if defined(BRIVEL_TEST_CHECKED_MEMORY)
constexpr int kEveryNthPoint = 3;
#else
constexpr int kEveryNthPoint = 1;
#endif

// What a kill must neither lose nor pay twice.
struct Progress {
    int coins = 0;
    int exp = 0;
    int level = 0;
    int runStars = 0;
    int bigLevel = 0;
    int levelIndex = 0;

    static Progress of(const Brivel::PlayerRecord& record) {
        return {record.coins, record.exp, record.level, record.runStars, record.bigLevel, record.levelIndex};
    }
    bool operator==(const Progress& other) const {
        return std::tie(coins, exp, level, runStars, bigLevel, levelIndex) ==
               std::tie(other.coins, other.exp, other.level, other.runStars, other.bigLevel, other.levelIndex);
    }
};

std::ostream& operator<<(std::ostream& out, const Progress& progress) {
    return out << "coins " << progress.coins << ", exp " << progress.exp << ", level " << progress.level
               << ", stars " << progress.runStars << ", big level " << progress.bigLevel << ", waypoint "
               << progress.levelIndex;
}

class KeptWinRoad : public PlaythroughStage {
protected:
    // The road from a three-star win's result, handed over as the round's end does: its counters
    // pay a little, Home, then Story and on (playOn). The watch is armed once the result is kept
    // (its screen saved it) on the kept road, and at the main menu on the dropped one.
    void playRoad(Road road, int killAt) {
        Brivel::PendingResult win;
        win.kind = Brivel::kStoryResult;
        win.won = true;
        win.coins = kReward;
        win.exp = 20;
        win.extra = 2;
        ASSERT_TRUE(Brivel::RoundScreens::shared().showRoundResult(win));
        frames(1);
        ResultLayer* result = ResultLayer::sCurrent;
        ASSERT_NE(result, nullptr);
        if (road == Road::kKept) FileChangeWatch::arm(kProgressFiles, killAt);
        ASSERT_TRUE(runUntil([result] { return result->areTouchesArmed(); }, 5.0));
        ASSERT_TRUE(runUntil([] { return ResultLayer::sCoins < kReward; }, 5.0));
        tapWidget(result->menuButtonWidget());
        ASSERT_TRUE(runUntil([this] { return onMainMenu(); }, 3.0));
        if (road == Road::kDropped) FileChangeWatch::arm(kProgressFiles, killAt);
        playOn(road);
    }

    // From the main menu as a player goes on after a start: Story, the big level, and "Load &
    // Continue" with the continue of a result that reopens, or "New Story"; the level map.
    void playOn(Road road) {
        ASSERT_TRUE(onMainMenu());
        openBigLevelSelect();
        ASSERT_NE(select(), nullptr);
        tapCentreCard();
        run(0.3);
        if (topPrompt() != nullptr && topPrompt()->tag == Brivel::kPromptTagSavedProgress) {
            tap(findText(localized(road == Road::kKept ? "Load  & Continue" : "New Story")));
            run(0.5);
        }
        if (road == Road::kKept) {
            ASSERT_TRUE(runUntil([this] { return ResultLayer::sCurrent != nullptr || map() != nullptr; }, 10.0));
            if (ResultLayer* result = ResultLayer::sCurrent) {
                countToTheEnd(result);
                tapWidget(result->continueButtonWidget());
            }
        }
        ASSERT_TRUE(runUntil([this] { return map() != nullptr; }, 5.0)) << "the road ends on the level map";
    }
};

Road roadNamed(const std::string& name) { return name == "dropped" ? Road::kDropped : Road::kKept; }
const char* nameOf(Road road) { return road == Road::kDropped ? "dropped" : "kept"; }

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

    // The game started again on what the run left, played on to the map: where the player is.
    Progress restartAndPlayOn(Road road) {
        launch();
        playOn(road);
        const Progress progress = Progress::of(profile());
        quit();
        return progress;
    }

private:
    testsupport::TempDirectory start_{std::filesystem::path(), "brivel-kept-win"};
};

TEST_P(KeptWinKillTest, AKillBeforeAnyChangeToTheProgressFilesLosesNothingAndPaysNothingTwice) {
    const Road road = GetParam();
    // A player at the first waypoint of the first big level.
    launch();
    giveRole();
    ASSERT_TRUE(profile().save());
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
    if (road == Road::kKept) {
        EXPECT_EQ(expected.levelIndex, 2);
        EXPECT_EQ(expected.runStars, 3);
    } else {
        EXPECT_EQ(expected.levelIndex, 1);
        EXPECT_EQ(expected.runStars, 0);
    }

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
        lost += restarted.coins < expected.coins || restarted.exp < expected.exp ||
                restarted.runStars < expected.runStars || restarted.levelIndex < expected.levelIndex;
        paidTwice += restarted.coins > expected.coins || restarted.exp > expected.exp ||
                     restarted.runStars > expected.runStars || restarted.levelIndex > expected.levelIndex;
        EXPECT_EQ(restarted, expected);
    }
    std::printf("the %s road: %d kill points of %d changes tried, %d lost progress, %d paid twice\n", nameOf(road),
                tried, changes, lost, paidTwice);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(paidTwice, 0);
}

std::string roadName(const ::testing::TestParamInfo<Road>& road) {
    return road.param == Road::kKept ? "ContinuedAfterItsRestart" : "DroppedByANewStory";
}

INSTANTIATE_TEST_SUITE_P(Roads, KeptWinKillTest, ::testing::Values(Road::kKept, Road::kDropped), roadName);

}  // namespace
}  // namespace playthrough
