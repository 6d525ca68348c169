/*
 * Checks that a newly started GameWorld sets up its grid, scrolling strip, clock, goal and target
 * board for each mode, on both phone and tablet profiles. Separate tests cover start bonuses, the
 * current-world pointer and how a story goal is chosen. Each parameter pairs a tablet flag, passed
 * to the WorldStage constructor, with a ModeCase row giving the expected seconds and goal.
 * startWorld from the fixture creates and starts the world, and the tests then read its fields
 * directly.
 */
#include "engine/core/CCDirector.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/NextGameBuffs.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/entry/CreateGameFrame.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/ui/CCScrollLayer.h"
#include "tests/game/play/WorldStage.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace engine2d;
using Brivel::createGameFrame;
using Brivel::GameWorld;
using Brivel::kBossLevelMode;
using Brivel::kCoinLevelMode;
using Brivel::kEndlessMode;
using Brivel::kGuidedMode;
using Brivel::kRoundPlaying;
using Brivel::kStoryMode;
using Brivel::kVersusMode;
using Brivel::PlayerRecord;

namespace {

struct ModeCase {
    int mode;
    float seconds;  // 0: the profile's round time
    // A goal of -1, used for the guided mode, skips the goal check entirely.
    int goal;       // 0: the goal table's entry for big level 1, level 1 (2)
};

constexpr ModeCase kModes[] = {
    {kStoryMode, 0.0f, 2},   {kCoinLevelMode, 15.0f, 1},   {kBossLevelMode, 0.0f, 2},
    {kGuidedMode, 0.0f, -1}, {kEndlessMode, 60.0f, 65535}, {kVersusMode, 90.0f, 30},
};

class GameWorldSetupTest : public playtest::WorldStage,
                           public ::testing::WithParamInterface<std::tuple<bool, ModeCase>> {
protected:
    // The tablet flag has to reach WorldStage before the world is built, so it is taken from the
    // parameter in the constructor.
    GameWorldSetupTest() : WorldStage(std::get<0>(GetParam())) {}
};

TEST_P(GameWorldSetupTest, SetsUpTheStripTheGoalAndTheClockOfItsMode) {
    const ModeCase mode = std::get<1>(GetParam());
    const bool tablet = std::get<0>(GetParam());
    ASSERT_TRUE(startWorld(mode.mode) != nullptr);

    EXPECT_EQ(GameWorld::currentWorld(), world);
    EXPECT_EQ(world->playMode, mode.mode);
    EXPECT_EQ(world->roundState, kRoundPlaying);
    // The cell size depends on the device profile: 13 on a tablet and 20 on a phone.
    EXPECT_EQ(world->cellSize, tablet ? 13 : 20);
    EXPECT_EQ(world->fieldSize.width, Brivel::gPlayfieldSize.width);
    // The grid holds whole cells only: for example, a 965-wide field with 20-pixel cells gives 48
    // columns, truncated.
    EXPECT_EQ(world->gridSize.width, static_cast<float>(static_cast<int>(world->fieldSize.width / world->cellSize)));
    EXPECT_EQ(world->gridSize.height, static_cast<float>(static_cast<int>(world->fieldSize.height / world->cellSize)));
    EXPECT_EQ(world->cellGrid.size(), static_cast<std::size_t>(world->gridSize.width * world->gridSize.height));
    EXPECT_EQ(GameWorld::viewSize().height, tablet ? 360.0f : 320.0f);
    ASSERT_NE(world->boardScroll, nullptr);
    EXPECT_EQ(world->boardScroll->getContentSize().width, world->fieldSize.width);
    EXPECT_FALSE(world->placedObjects.empty());
    for (const Brivel::PlacedObject* object : world->placedObjects) EXPECT_NE(object->sprite, nullptr);

    // Rows with 0 seconds fall back to the profile's tuned round time.
    const float seconds = mode.seconds > 0.0f ? mode.seconds : PlayerRecord::sharedPlayerRecord()->tuning.roundTime;
    EXPECT_FLOAT_EQ(world->startTime, seconds);
    // The clock has already started, so timeLeft lies within one second below the start time.
    EXPECT_LE(world->timeLeft, seconds);  // the clock has started
    EXPECT_GT(world->timeLeft, seconds - 1.0f);
    if (mode.goal >= 0) {
        EXPECT_EQ(world->targetGoal, mode.goal);
    }
    if (mode.mode == kCoinLevelMode) {
        // Only specials lie in the coin level, and no target board comes.
        for (Brivel::PlacedObject* object : world->placedObjects) EXPECT_NE(object->record->kind, 0);
        EXPECT_FALSE(world->firstBoardShown);
    } else if (mode.mode != kGuidedMode) {
        EXPECT_TRUE(world->firstBoardShown);
        EXPECT_GT(world->targetSlots[0].count, 0);
        EXPECT_FALSE(world->targetSlots[0].tag.empty());
        EXPECT_FALSE(world->slotNames[0].empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, GameWorldSetupTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kModes)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, ModeCase>>& param) {
                             // Names such as "PhoneMode3", joining the profile with the mode's
                             // number.
                             return std::string(std::get<0>(param.param) ? "Tablet" : "Phone") + "Mode" +
                                    std::to_string(std::get<1>(param.param).mode);
                         });

class GameWorldLifeTest : public playtest::WorldStage {};

TEST_F(GameWorldLifeTest, StartBonusesFollowTheMode) {
    PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
    Brivel::NextGameBuffs* buffs = Brivel::NextGameBuffs::sharedBuffs();
    // Both buffs are added, but only the ten seconds count, as the comment on the next line says.
    buffs->addBuff(Brivel::kBuffFiveSeconds);
    buffs->addBuff(Brivel::kBuffTenSeconds);  // the later of the pair replaces the earlier
    profile->tuning.rebornSeconds = 12.0f;
    profile->grantRebornBonus();

    ASSERT_TRUE(startWorld(kCoinLevelMode) != nullptr);
    // A coin level keeps its 15 seconds and leaves the reborn bonus owed.
    EXPECT_FLOAT_EQ(world->startTime, 15.0f);  // the coin level takes no bonus
    EXPECT_TRUE(profile->isRebornBonusOwed());

    ASSERT_TRUE(startWorld(kEndlessMode) != nullptr);
    // 60 seconds plus the 10-second buff, without the 12 reborn seconds.
    EXPECT_FLOAT_EQ(world->startTime, 70.0f);  // endless: the buffs, never the reborn seconds
    EXPECT_TRUE(profile->isRebornBonusOwed());

    ASSERT_TRUE(startWorld(kStoryMode) != nullptr);
    // The first story round takes both bonuses: roundTime plus 12 plus 10, which spends the reborn
    // bonus.
    EXPECT_FLOAT_EQ(world->startTime, profile->tuning.roundTime + 12.0f + 10.0f);
    EXPECT_FALSE(profile->isRebornBonusOwed());
    ASSERT_TRUE(startWorld(kStoryMode) != nullptr);
    EXPECT_FLOAT_EQ(world->startTime, profile->tuning.roundTime + 10.0f);  // once only

    ASSERT_TRUE(startWorld(kVersusMode) != nullptr);
    // Versus keeps its 90 seconds, with no buff.
    EXPECT_FLOAT_EQ(world->startTime, 90.0f);
    buffs->consumeAfterRound();
}

TEST_F(GameWorldLifeTest, TheCurrentWorldIsTheLastOneMade) {
    GameWorld* first = GameWorld::create(480.0f, 240.0f, 20.0f, kStoryMode, 1, createGameFrame);
    ASSERT_NE(first, nullptr);
    first->retain();
    // Both worlds are retained, so each outlives the creation call and the test controls when it
    // goes.
    GameWorld* second = GameWorld::create(480.0f, 240.0f, 20.0f, kStoryMode, 1, createGameFrame);
    ASSERT_NE(second, nullptr);
    second->retain();
    EXPECT_EQ(GameWorld::currentWorld(), second);
    // Their timers hold them until they are cleaned up.
    first->cleanup();
    first->release();  // an older world leaves the pointer alone
    EXPECT_EQ(GameWorld::currentWorld(), second);
    second->cleanup();
    second->release();
    frames(1);  // the autorelease pool lets go of both
    EXPECT_EQ(GameWorld::currentWorld(), nullptr);
}

TEST_F(GameWorldLifeTest, AStoryGoalComesFromTheProfilesBigLevelAndLevel) {
    PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
    profile->bigLevel = 7;
    profile->levelIndex = 60;  // column 16 by the cap
    ASSERT_TRUE(startWorld(kStoryMode, 7) != nullptr);
    // Big level 7 with level 60 gives a goal of 20.
    EXPECT_EQ(world->targetGoal, 20);
    EXPECT_EQ(world->targetSlots[0].count > 0 && world->targetSlots[1].count > 0 && world->targetSlots[2].count > 0,
              true);  // a goal above 6 gives a first board of three
    // In a story round the draw gives 8 or 9, capped by what is available: available runs from 5
    // to 14, so for example 5 must give exactly 5.
    for (int i = 0; i < 20; ++i) {
        const int available = 5 + i % 10;
        const int n = world->drawTargetCount(available);
        EXPECT_GE(n, std::min(8, available));
        EXPECT_LE(n, std::min(9, available));
    }
    // In endless, the count depends on the finds so far: 1 or 2 with none, and 9 to 15 after 60.
    world->playMode = kEndlessMode;
    world->correctFinds = 0;
    for (int i = 0; i < 10; ++i) {
        const int n = world->drawTargetCount(100);
        EXPECT_TRUE(n == 1 || n == 2) << n;
    }
    world->correctFinds = 60;
    for (int i = 0; i < 10; ++i) {
        const int n = world->drawTargetCount(100);
        EXPECT_TRUE(n >= 9 && n <= 15) << n;
    }
}

}  // namespace
