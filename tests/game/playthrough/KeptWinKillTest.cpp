// A round's result, killed with SIGKILL before every change the game makes to its progress files
// from the result's showing on: a won story round's to the continue of its reopened result, and
// through a new story that drops it; a loss's through its retry; an endless result's through its
// Again. Each restart, played on as a player would, ends with the coins, experience, stars,
// waypoint, level index and Reborn items of the run that was not killed.

#include "game/foundation/PlayerRecord.h"
#include "game/play/round/PendingResult.h"
#include "game/play/round/RoundScreens.h"
#include "game/play/world/GameWorld.h"
#include "game/screens/prompts/PromptTags.h"
#include "game/screens/result/ResultLayer.h"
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
using Brivel::ResultLayer;
using roadtest::localized;
using testsupport::FileChangeWatch;

namespace playthrough {
namespace {

// The roads a result takes on its screen's buttons: a win kept by Home and recorded by the
// continue of its reopened result, or dropped by a new story; a loss retried with a Reborn item;
// an endless result played again.
enum class Road { kKept, kDropped, kRetried, kAgain };
constexpr const char* kRoadNames[] = {"kept", "dropped", "retried", "again"};

constexpr const char* kRoadVariable = "BRIVEL_KEPT_WIN_ROAD";
constexpr const char* kKillAtVariable = "BRIVEL_KEPT_WIN_KILL_AT";
const std::vector<std::string> kProgressFiles = {"player.rd", "player.bk", "curlv", "edlv"};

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
    int rebornItems = 0;

    static Progress of(const Brivel::PlayerRecord& record) {
        return {record.coins,    record.exp,        record.level,      record.runStars,
                record.bigLevel, record.levelIndex, record.rebornItems};
    }
    auto fields() const { return std::tie(coins, exp, level, runStars, bigLevel, levelIndex, rebornItems); }
    bool operator==(const Progress& other) const { return fields() == other.fields(); }
    // Some of it short of the other, with nothing beyond it.
    bool lessThan(const Progress& other) const {
        return !(*this == other) && coins <= other.coins && exp <= other.exp && runStars <= other.runStars &&
               levelIndex <= other.levelIndex && rebornItems >= other.rebornItems;
    }
};

std::ostream& operator<<(std::ostream& out, const Progress& progress) {
    return out << "coins " << progress.coins << ", exp " << progress.exp << ", level " << progress.level
               << ", stars " << progress.runStars << ", big level " << progress.bigLevel << ", waypoint "
               << progress.levelIndex << ", Reborn items " << progress.rebornItems;
}

class KeptWinRoad : public PlaythroughStage {
protected:
    // The road from a result handed over as the round's end does, played as a player would: a
    // three-star story win or a loss of the first waypoint, or an endless round's result. The
    // watch is armed once the result is kept (its screen saved it), or at the main menu on the
    // road that drops it there.
    void playRoad(Road road, int killAt) {
        Brivel::PendingResult shown;
        shown.kind = road == Road::kAgain ? Brivel::kEndlessResult : Brivel::kStoryResult;
        shown.won = road != Road::kRetried;
        shown.coins = road == Road::kRetried ? 5 : 150;
        shown.exp = road == Road::kAgain || road == Road::kRetried ? 0 : 20;
        shown.extra = road == Road::kAgain ? 40 : road == Road::kRetried ? 0 : 2;
        ASSERT_TRUE(Brivel::RoundScreens::shared().showRoundResult(shown));
        frames(1);
        ResultLayer* result = ResultLayer::sCurrent;
        ASSERT_NE(result, nullptr);
        if (road != Road::kDropped) FileChangeWatch::arm(kProgressFiles, killAt);
        ASSERT_TRUE(runUntil([result] { return result->areTouchesArmed(); }, 5.0));
        ASSERT_TRUE(runUntil([&shown] { return ResultLayer::sCoins < shown.coins; }, 5.0)) << "the counters pay";
        if (road == Road::kRetried || road == Road::kAgain) {
            tapWidget(result->continueButtonWidget());
            ASSERT_TRUE(runUntil([] { return GameWorld::currentWorld() != nullptr; }, 5.0)) << "a new round";
            return;
        }
        tapWidget(result->menuButtonWidget());
        ASSERT_TRUE(runUntil([this] { return onMainMenu(); }, 3.0));
        if (road == Road::kDropped) FileChangeWatch::arm(kProgressFiles, killAt);
        playOn(road);
    }

    // From the main menu as a player goes on after a start: Story, then the big level's "Load &
    // Continue" (or "New Story") or the endless card, and the button of the road on a result
    // that reopens; the level map or a new round.
    void playOn(Road road) {
        ASSERT_TRUE(onMainMenu());
        openBigLevelSelect();
        ASSERT_NE(select(), nullptr);
        if (road == Road::kAgain) swipeToCard(-1);
        tapCentreCard();
        run(0.3);
        if (topPrompt() != nullptr && topPrompt()->tag == Brivel::kPromptTagSavedProgress) {
            tap(findText(localized(road == Road::kDropped ? "New Story" : "Load  & Continue")));
            run(0.5);
        }
        // A round set up and not ended: one whose set-up reopens a result ends at once.
        const auto arrived = [this] {
            const GameWorld* world = GameWorld::currentWorld();
            return map() != nullptr ||
                   (world != nullptr && (world->roundState == Brivel::kRoundSettingUp || world->roundState == Brivel::kRoundPlaying));
        };
        ASSERT_TRUE(runUntil([&arrived] { return ResultLayer::sCurrent != nullptr || arrived(); }, 10.0));
        if (ResultLayer* result = ResultLayer::sCurrent) {
            ASSERT_NE(road, Road::kDropped) << "a new story reopens no result";
            countToTheEnd(result);
            tapWidget(result->continueButtonWidget());
        }
        ASSERT_TRUE(runUntil(arrived, 5.0)) << "the road ends on the level map or in a new round";
    }
};

Road roadNamed(const std::string& name) {
    for (int road = 0; road < 4; ++road) {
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
    EXPECT_EQ(expected.levelIndex, road == Road::kKept ? 2 : 1);
    EXPECT_EQ(expected.runStars, road == Road::kKept ? 3 : 0);
    EXPECT_EQ(expected.rebornItems, road == Road::kRetried ? 2 : 3);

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
        lost += restarted.lessThan(expected);
        paidTwice += expected.lessThan(restarted);
        EXPECT_EQ(restarted, expected);
    }
    std::printf("the %s road: %d kill points of %d changes tried, %d lost progress, %d paid twice\n", nameOf(road),
                tried, changes, lost, paidTwice);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(paidTwice, 0);
}

std::string roadName(const ::testing::TestParamInfo<Road>& road) {
    static const char* const kTestNames[] = {"AWinContinuedAfterItsReopening", "AWinDroppedByANewStory",
                                             "ALossRetried", "AnEndlessResultPlayedAgain"};
    return kTestNames[static_cast<int>(road.param)];
}

INSTANTIATE_TEST_SUITE_P(Roads, KeptWinKillTest,
                         ::testing::Values(Road::kKept, Road::kDropped, Road::kRetried, Road::kAgain), roadName);

}  // namespace
}  // namespace playthrough
