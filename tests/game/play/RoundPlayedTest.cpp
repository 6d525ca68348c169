#include "engine/graphics/CCSprite.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "tests/game/play/WorldStage.h"
#include "tests/support/CallRecorder.h"

#include <gtest/gtest.h>

using namespace Brivel;

namespace {

// A story round of the first level on the game's own content, played by taps as a player would.
class RoundPlayedTest : public playtest::WorldStage {
protected:
    void SetUp() override {
        WorldStage::SetUp();
        hooks.install(testsupport::CallRecorder::kHooks | testsupport::CallRecorder::kRoundScreens);
        // The first level, whatever profile the data directory held.
        PlayerRecord* profile = PlayerRecord::sharedPlayerRecord();
        profile->bigLevel = 1;
        profile->levelIndex = 1;
        profile->winStreak = 0;
        profile->tuning.expFactor = 1.0f;
    }
    void TearDown() override {
        hooks.uninstall();
        WorldStage::TearDown();
    }

    // An ordinary object that is the target of an open slot, on the screen; null when none.
    PlacedObject* openTarget() const {
        return findTappable([&](PlacedObject* object) {
            if (object->record->kind != ObjectInfo::kOrdinary) return false;
            for (const auto& slot : world->targetSlots) {
                if (slot.count > 0 && object->record->firstTags.count(slot.tag)) return true;
            }
            return false;
        });
    }

    testsupport::CallRecorder hooks{testsupport::CallRecorder::kNone};
};

}  // namespace

TEST_F(RoundPlayedTest, FindingEveryTargetWinsWithTheRewardsOfItsStars) {
    ASSERT_NE(startWorld(kStoryMode, 1), nullptr);
    const int goal = world->targetGoal;
    ASSERT_GT(goal, 0);
    int stars = 1;
    for (int taps = 0; taps < 400 && hooks.results.empty(); ++taps) {
        if (world->hud) stars = world->hud->stars;
        PlacedObject* target = openTarget();
        if (!target) {
            run(0.5);  // a new board is on its way
            continue;
        }
        tap(screenPoint(target->sprite->getPosition()));
        run(0.4);
    }
    ASSERT_EQ(hooks.results.size(), 1u) << "goal " << goal;
    const PendingResult& result = hooks.results[0];
    EXPECT_EQ(result.kind, kStoryResult);
    EXPECT_TRUE(result.won);
    EXPECT_EQ(result.exp, static_cast<int>(stars * PlayerRecord::sharedPlayerRecord()->tuning.expPerStar));
    EXPECT_EQ(result.coins, 100);  // level 1: the base of the first ten levels
    EXPECT_EQ(result.extra, stars - 1);
    EXPECT_EQ(PlayerRecord::sharedPlayerRecord()->winStreak, 1);
}

TEST_F(RoundPlayedTest, LettingTheClockRunOutLosesWithFiveCoins) {
    ASSERT_NE(startWorld(kStoryMode, 1), nullptr);
    world->timeLeft = 3.0f;  // the last seconds of the round
    EXPECT_TRUE(runUntil([&] { return !hooks.results.empty(); }, 6.0));
    ASSERT_EQ(hooks.results.size(), 1u);
    const PendingResult& result = hooks.results[0];
    EXPECT_EQ(result.kind, kStoryResult);
    EXPECT_FALSE(result.won);
    EXPECT_EQ(result.coins, 5);
    EXPECT_EQ(result.exp, 0);
}
