/*
 * Tests MissionManager, which reads mission templates from talk/mission_Info.txt or from text and
 * keeps the player's active missions. It checks progress reported by mission kind, finishes
 * missions that reach their targets, and writes the active ids to a profile buffer. Targets and
 * rewards depend on the level held by the shared PlayerRecord. The services member holds the
 * online values the manager reads and records the scores, achievements, events and list refreshes
 * it sends. Each test begins with the shared managers created and the template text below loaded.
 */
#include "engine/platform/sdl/PlatformServices.h"
#include "game/foundation/GuideStepManager.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/UserDefaultCounters.h"
#include "game/foundation/UserDefaultKeys.h"
#include "tests/game/foundation/FoundationFixtures.h"
#include "tests/support/CallRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <regex>
#include <string>

using namespace Brivel;
using namespace foundationtest;

namespace {

// The ids of the kinds' missions the file below holds.
constexpr int kDropId = missionIdOf(kObstaclesMission);
// findMissionInfo finds these only because the text below uses the same numbers: 1 for Drop, 6 for
// Fast, 7 for Shop and 5 for Spin.
constexpr int kFastId = missionIdOf(kQuickWinMission);
constexpr int kShopId = missionIdOf(kItemsBoughtMission);
constexpr int kSpinId = missionIdOf(kGamblingSpinsMission);

// Keywords come as name and value pairs that may run across lines. unknownWord is passed over, the
// second missionID 1 repeats an id, and the End line stops the reading before mission 9.
constexpr const char* kMissionFile =
    "missionID 1 talkId single possible 0.5 maxLevel 15 paramBase 10 paramDt 5 ParamFlag 1\n"
    "rewardCoinBase 100 rewardCoinDt 10 rewardExpBase 20 rewardExpDt 2.5\n"
    "title Drop description Drop_%d_obstacles\r\n"
    "missionID 6 talkId level ParamFlag 0 paramBase 30 unknownWord title Fast description In_%ds\n"
    "missionID 7 talkId item ParamFlag 1 paramBase 3 title Shop description Buy_%d\n"
    "missionID 5 talkId gambling ParamFlag 1 paramBase 2 title Spin description Spin_%d\n"
    "missionID 1 title Second description Never_used\n"
    "End\n"
    "missionID 9 title After description End_ends_it\n";

class MissionManagerTest : public FoundationTest {
protected:
    // Creates the shared managers and then loads the template text, which replaces any templates
    // already held.
    void SetUp() override {
        FoundationTest::SetUp();
        MissionManager::createSharedManager();
        PlayerRecordManager::createSharedManager();
        manager().loadMissionText(kMissionFile);
    }

    static MissionManager& manager() { return *MissionManager::sharedManager(); }
    static PlayerRecord& record() { return *PlayerRecord::sharedPlayerRecord(); }
    // Fails the test when the template for this id cannot be made active, for example because it
    // already is.
    void start(int id) { ASSERT_TRUE(manager().addActiveMission(*manager().findMissionInfo(id))); }

    testsupport::CallRecorder services;
};

}  // namespace

TEST_F(MissionManagerTest, ReadsTheKeywordsOfEachMission) {
    // Five templates are held, the repeated id 1 among them, and findMissionInfo returns the first
    // one with that id.
    ASSERT_EQ(manager().templates().size(), 5u);
    const MissionInfo& drop = *manager().findMissionInfo(kDropId);
    EXPECT_EQ(drop.talkId, 17);
    EXPECT_FLOAT_EQ(drop.possible, 0.5f);
    EXPECT_EQ(drop.maxLevel, 15);
    EXPECT_FLOAT_EQ(drop.paramDt, 5.0f);
    EXPECT_FLOAT_EQ(drop.rewardExpDt, 2.5f);
    EXPECT_EQ(drop.getTitle(), "Drop");  // the repeated id keeps its first template
    const MissionInfo& fast = *manager().findMissionInfo(kFastId);
    EXPECT_EQ(fast.talkId, 11);
    EXPECT_EQ(fast.maxLevel, 0);  // numbers start again from 0 for every mission
    EXPECT_FLOAT_EQ(fast.rewardCoinBase, 0.0f);
    EXPECT_EQ(manager().findMissionInfo(missionIdOf(kVersusRoundsMission)), nullptr);  // after "End"
    EXPECT_EQ(manager().findMissionInfo(missionIdOf(kBombsTappedMission)), nullptr);   // not in the file
}

TEST_F(MissionManagerTest, TheMissionFileComesFromTheArchive) {
    MissionManager::purgeSharedManager();
    {
        // The archive exists only while the manager is created, which is when it reads
        // talk/mission_Info.txt.
        ScopedResourceArchive archive({{"talk/mission_Info.txt", kMissionFile}});
        MissionManager::createSharedManager();
        EXPECT_EQ(manager().templates().size(), 5u);
    }
    MissionManager::purgeSharedManager();
    MissionManager::createSharedManager();  // no file
    EXPECT_TRUE(manager().templates().empty());
    // With no file and no templates, loadMissionInfo fails and pickNewMission returns id -1, even
    // though the offer percentage makes offering certain.
    EXPECT_FALSE(manager().loadMissionInfo());
    services.onlineValues["MissionShowPercent"] = 101;
    EXPECT_EQ(manager().pickNewMission().missionID, -1);
    manager().loadMissionText("missionID 3 paramBase");  // cut short: no mission, no stall
    EXPECT_TRUE(manager().templates().empty());
}

TEST_F(MissionManagerTest, ADescriptionsJoinedWordsAreShownWithSpacesThatWrap) {
    manager().loadMissionText("missionID 6 paramBase 45 paramDt 0 title Speed\u00a0Run description "
                              "Win\u00a0a\u00a0round\u00a0within\u00a0%d\u00a0seconds\nEnd\n");
    const MissionInfo* fast = manager().findMissionInfo(kFastId);
    ASSERT_NE(fast, nullptr);
    EXPECT_EQ(manager().formatDescription(*fast), "Win a round within 45 seconds");
    EXPECT_EQ(fast->title, "Speed\u00a0Run");  // a caption stays on one line
}

TEST_F(MissionManagerTest, TargetsGrowWithTheLevelAndTheShownOneStopsAtMaxLevel) {
    // At level 25 the expected values are base plus two steps: 10+2×5=20 obstacles to reach,
    // 100+2×10=120 coins and 20+2×2.5=25 experience. The shown count, 15, is base plus one step,
    // in line with the displayed target stopping at maxLevel 15.
    record().level = 25;
    const MissionInfo& drop = *manager().findMissionInfo(kDropId);
    EXPECT_FALSE(manager().isTargetReached(drop, 19));
    EXPECT_TRUE(manager().isTargetReached(drop, 20));
    EXPECT_EQ(manager().formatDescription(drop), "Drop_15_obstacles");
    EXPECT_FLOAT_EQ(drop.coinReward(25), 120.0f);
    EXPECT_FLOAT_EQ(drop.expReward(25), 25.0f);

    const MissionInfo& fast = *manager().findMissionInfo(kFastId);
    // Fast has ParamFlag 0, so a value at or below its target of 30 reaches it. With ParamFlag 1,
    // as for Drop, the value must reach the target or go past it, and ParamFlag 2 is never
    // reached.
    EXPECT_TRUE(manager().isTargetReached(fast, 30));
    EXPECT_FALSE(manager().isTargetReached(fast, 31));
    MissionInfo never = fast;
    never.ParamFlag = 2;
    EXPECT_FALSE(manager().isTargetReached(never, 0));
    // A description holding other format signs is returned exactly as it stands.
    never.description = "%n%s%s";
    EXPECT_EQ(manager().formatDescription(never), "%n%s%s");
}

TEST_F(MissionManagerTest, CheckingFinishesTheMissionOfTheKind) {
    EXPECT_FALSE(manager().checkMission(kItemsBoughtMission, 100));  // no active mission of the kind
    EXPECT_TRUE(services.scores.empty());
    // Shop needs 3 items bought (ParamFlag 1, paramBase 3). While a guide step is active, even a
    // value that reaches the target finishes nothing.
    start(kShopId);
    start(kFastId);
    EXPECT_FALSE(manager().checkMission(kItemsBoughtMission, 2));
    GuideStepManager::sharedGuideStepManager()->setGuideActive(1);
    EXPECT_FALSE(manager().checkMission(kItemsBoughtMission, 3));
    GuideStepManager::sharedGuideStepManager()->setGuideActive(0);
    // The first finish reports score 1 and no achievement; the second reports score 2 and
    // grp.finishMission1, so the score rises with each finish.
    EXPECT_TRUE(manager().checkMission(kItemsBoughtMission, 3));
    EXPECT_EQ(manager().findActiveMission(kShopId), nullptr);
    EXPECT_TRUE(services.achievements.empty());
    EXPECT_EQ(services.scores.back(), std::make_pair(std::string("grp.MissionComplete"), 1));
    EXPECT_TRUE(manager().checkMission(kQuickWinMission, 25));
    EXPECT_EQ(services.achievements, std::vector<std::string>{"grp.finishMission1"});
    EXPECT_EQ(services.scores.back(), std::make_pair(std::string("grp.MissionComplete"), 2));
    EXPECT_GE(services.missionListRefreshes, 4);
    // Finished ids pop newest first, then -1 once none are left.
    EXPECT_EQ(manager().popFinishedMission(), kFastId);
    EXPECT_EQ(manager().popFinishedMission(), kShopId);
    EXPECT_EQ(manager().popFinishedMission(), -1);
    EXPECT_EQ(progressMissionWithNotice(kItemsBoughtMission, 5), nullptr);  // nothing active any more
}

TEST_F(MissionManagerTest, StartingAMissionNotifiesLogsAndRestartsItsCounter) {
    // Records the last change kind that the player record reports to its delegates.
    class Observer : public PlayerRecordDelegate {
    public:
        void onRecordChanged(int kind) override { last = kind; }
        int last = -1;
    } observer;
    record().addDelegate(&observer);
    record().level = 25;
    // A mission that is already active, or a default MissionInfo, is refused. The single event
    // logged carries the level-25 rewards, the base param with six decimals, and the mission id as
    // Type.
    EXPECT_TRUE(manager().addActiveMission(*manager().findMissionInfo(kDropId)));
    EXPECT_FALSE(manager().addActiveMission(*manager().findMissionInfo(kDropId)));
    EXPECT_FALSE(manager().addActiveMission(MissionInfo()));
    EXPECT_EQ(observer.last, kRecordMissionsChanged);
    EXPECT_EQ(services.events,
              std::vector<std::string>{"Get_Mission Coin=120 Exp=25 Param=10.000000 Type=1"});
    // Removed so the record holds no pointer to the local observer once it goes out of scope.
    record().removeAllDelegates();

    // The counter is set to 1. resetMissionCounter clears it only when the mission belongs to the
    // given kind, which here is the shop mission.
    resetUserDefaultInt(kBuyItemKey);
    incrementUserDefaultInt(kBuyItemKey);
    // The mission of another kind leaves the counter.
    manager().resetMissionCounter(*manager().findMissionInfo(kFastId), kItemsBoughtMission);
    EXPECT_EQ(record().counter(kBuyItemKey), 1);
    manager().resetMissionCounter(*manager().findMissionInfo(kShopId), kItemsBoughtMission);
    EXPECT_EQ(record().counter(kBuyItemKey), 0);
}

// A reward past an int's range is logged clamped, a NaN one as 0.
TEST_F(MissionManagerTest, RewardsOutOfRangeAreLoggedClamped) {
    // Afterwards only these two templates are held, so the loop starts missions 2 and 3, and their
    // Param is 0 because no paramBase is given.
    manager().loadMissionText(
        "missionID 2 rewardExpBase 3e9 rewardCoinBase inf title A description a\n"
        "missionID 3 rewardExpBase -inf rewardCoinBase nan title B description b\n");
    for (const MissionInfo& mission : manager().templates()) start(mission.missionID);
    EXPECT_EQ(services.events,
              (std::vector<std::string>{"Get_Mission Coin=2147483647 Exp=2147483647 Param=0.000000 Type=2",
                                        "Get_Mission Coin=0 Exp=-2147483648 Param=0.000000 Type=3"}));
}

TEST_F(MissionManagerTest, PickingANewMission) {
    services.onlineValues["MissionShowPercent"] = 101;  // always offered
    std::srand(8);
    // A single try need not add a mission, so the loop stops at three active missions or after 200
    // tries. The spin mission must never come up while Gambling is unset.
    for (int i = 0; i < 200 && manager().getActiveMissions().size() < 3; ++i) {
        const MissionInfo picked = manager().pickNewMission();
        EXPECT_NE(picked.missionID, kSpinId);  // gambling is off by default
    }
    EXPECT_EQ(manager().getActiveMissions().size(), 3u);
    // With Gambling set, the spin template can be picked, so a fourth mission can become active.
    services.onlineValues["Gambling"] = 1;
    for (int i = 0; i < 200 && manager().getActiveMissions().size() < 4; ++i) manager().pickNewMission();
    EXPECT_EQ(manager().getActiveMissions().size(), 4u);
    EXPECT_EQ(manager().pickNewMission().missionID, -1);  // four are active

    services.onlineValues["MissionShowPercent"] = 1;  // randomInt(1, 100) >= 1: never
    // Clearing the active missions leaves room, so the -1 results below come from the offer roll
    // alone.
    manager().restoreSavedMissions({});
    for (int i = 0; i < 50; ++i) EXPECT_EQ(manager().pickNewMission().missionID, -1);
}

TEST_F(MissionManagerTest, TheProfileSectionKeepsTheActiveIds) {
    // The buffer holds the active ids and savedValue. Replacing both before reading shows that
    // readFromBuffer puts them back.
    start(kShopId);
    start(kDropId);
    manager().savedValue = 9;
    Protocol::ByteBuffer buffer;
    manager().writeToBuffer(buffer);
    manager().restoreSavedMissions({{99}, 0});
    Protocol::ByteReader reader(buffer);
    manager().readFromBuffer(reader);
    EXPECT_EQ(manager().getActiveMissions().size(), 2u);
    EXPECT_EQ(manager().savedValue, 9);

    // The layout used here is an int32 count, that many ids, then one more int32; id 42 has no
    // template and is dropped.
    Protocol::ByteBuffer unknown;
    unknown.appendInt32(2);
    unknown.appendInt32(42);  // no template: skipped
    unknown.appendInt32(kFastId);
    unknown.appendInt32(0);
    Protocol::ByteReader unknownReader(unknown);
    manager().readFromBuffer(unknownReader);
    EXPECT_EQ(manager().getActiveMissions().size(), 1u);
    EXPECT_NE(manager().findActiveMission(kFastId), nullptr);

    // The count promises two ids but no bytes follow, so the read throws and leaves the active
    // missions as they were.
    Protocol::ByteReader shortReader(Protocol::ByteBuffer::fromBytes("\x02\0\0\0", 4));
    EXPECT_THROW(manager().readFromBuffer(shortReader), Protocol::Exception);
    EXPECT_NE(manager().findActiveMission(kFastId), nullptr);  // unchanged
}

// A count still needed, "(N more needed)", is what the player really has to do. Each step of these
// kinds reports 0 (a skill raised, a share, a three-star result, a hero bought, a big level
// cleared), so the game's missions of them show 1 at every level and the 0 of that one step
// reaches them (a target of 1 reached at or below it); none is ever offered with 0 left.
TEST_F(MissionManagerTest, TheGamesMissionsShowTheStepsReallyStillNeeded) {
    // Reads the template file from the test content directory, which replaces the fixture's
    // templates.
    manager().loadMissionText(readFile(std::string(BRIVEL_TEST_CONTENT_DIR) + "/talk/mission_Info.txt"));
    const MissionKind oneStepKinds[] = {kSkillUpgradeMission, kShareMission, kResultScreenMission, kPlayerPanelMission,
                                        kStageClearMission};
    // Captures the count, sign included, from text such as (3 more needed).
    const std::regex stillNeeded("\\((-?[0-9]+) more needed\\)");
    int counted = 0;
    for (const MissionInfo& mission : manager().templates()) {
        SCOPED_TRACE("mission " + std::to_string(mission.missionID));
        const auto kind = std::find_if(std::begin(oneStepKinds), std::end(oneStepKinds),
                                       [&mission](MissionKind each) { return missionIdOf(each) == mission.missionID; });
        for (int level = 1; level <= 100; ++level) {
            record().level = level;
            const std::string shown = manager().formatDescription(mission);
            std::smatch count;
            if (!std::regex_search(shown, count, stillNeeded)) continue;
            ASSERT_NE(kind, std::end(oneStepKinds)) << shown;
            EXPECT_EQ(count[1].str(), "1") << "at level " << level << ": " << shown;
            EXPECT_TRUE(manager().isTargetReached(mission, 0)) << "at level " << level;
            if (HasFailure()) break;  // one level says it
        }
        // A mission of the five kinds is then started at level 20 and must finish on a reported 0.
        // counted shows that each of the five kinds has a template in the file.
        if (kind == std::end(oneStepKinds)) continue;
        ++counted;
        record().level = 20;
        start(mission.missionID);
        EXPECT_TRUE(manager().checkMission(*kind, 0));
        EXPECT_EQ(manager().findActiveMission(mission.missionID), nullptr);
    }
    EXPECT_EQ(counted, 5);
}
