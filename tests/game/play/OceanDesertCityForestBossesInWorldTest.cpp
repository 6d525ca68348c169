#include "engine/extension/armature/CCArmature.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/ObjectInfo.h"
#include "game/foundation/PlayerRecord.h"
#include "game/play/bosses/BossScheduler.h"
#include "game/ui/TalkFrame.h"
#include "game/play/bosses/CCCityBossEffect.h"
#include "game/play/bosses/CCEgyptBossEffect.h"
#include "game/play/bosses/CCForestsBossEffect.h"
#include "game/play/bosses/CCForestsEffect.h"
#include "game/play/bosses/CCOceanBossEffect.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/ui/CCScrollLayer.h"
#include "tests/game/play/BossWorldStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

using namespace Brivel;
using engine2d::CCPoint;
using engine2d::CCRect;

namespace {

// The bosses of the ocean, desert, city and forest levels, and a boss called into a
// story round, in a world set up on the content pack.
class OceanDesertCityForestBossesInWorldTest : public playtest::BossWorldStage {
protected:
    // The placed objects whose centre on screen lies in the node's box on screen.
    int objectsUnder(engine2d::CCNode* node) const {
        if (!node || !node->isVisible()) return 0;
        const CCRect box = node->boundingBox();
        const CCPoint origin = node->getParent()->convertToWorldSpace(box.origin);
        const CCRect onScreen(origin.x, origin.y, box.size.width, box.size.height);
        int under = 0;
        for (PlacedObject* object : world->placedObjects) {
            if (object->sprite && onScreen.containsPoint(screenPoint(object->sprite->getPosition()))) ++under;
        }
        return under;
    }
    // An ordinary object that is the target of an open slot, tapped where it shows; or, when the
    // board has none open now, half a second for the next board.
    void tapOpenTarget() {
        PlacedObject* target = findTappable([this](PlacedObject* object) {
            if (object->record->kind != ObjectInfo::kOrdinary) return false;
            return std::any_of(world->targetSlots.begin(), world->targetSlots.end(), [object](const auto& slot) {
                return slot.count > 0 && object->record->firstTags.count(slot.tag) != 0;
            });
        });
        if (target == nullptr) {
            run(0.5);
            return;
        }
        tap(screenPoint(target->sprite->getPosition()));
        run(0.4);
    }
    // Taps through the talk on show, a line a tap.
    void tapThroughTalk() {
        const CCPoint middle(GameWorld::viewSize().width / 2, GameWorld::viewSize().height / 2);
        for (int taps = 0; taps < 20 && world->talkFrame && world->talkFrame->isVisible(); ++taps) {
            tap(middle);
            run(0.3);
        }
    }
};

TEST_F(OceanDesertCityForestBossesInWorldTest, EgyptFliesOverTheObjectsAndReportsAtTheFirstTurnAfterTenSeconds) {
    ASSERT_NE(startWorld(kBossLevelMode, 4), nullptr);
    auto* egypt = dynamic_cast<CCEgyptBossEffect*>(world->themeBoss);
    ASSERT_NE(egypt, nullptr);
    EXPECT_EQ(egypt->getParent(), world->playLayer);
    EXPECT_EQ(egypt->getZOrder(), 5);
    ASSERT_TRUE(runUntilAttack());
    EXPECT_EQ(world->roundState, kRoundPlaying);
    EXPECT_EQ(egypt->attackLength, 10);
    int mostHidden = 0;
    const double seconds =
        runUntilReported(20.0, [&] { mostHidden = std::max(mostHidden, objectsUnder(egypt->figure)); });
    EXPECT_GT(seconds, 10.0);
    EXPECT_GT(mostHidden, 0);
    EXPECT_EQ(world->bossRound, 1);
    EXPECT_FALSE(egypt->isVisible());
    writePng("boss-egypt-after");
}

TEST_F(OceanDesertCityForestBossesInWorldTest, CityStampsLipMarksOverTheObjectsUntilOneEndsAfterTenSeconds) {
    ASSERT_NE(startWorld(kBossLevelMode, 5), nullptr);
    auto* city = dynamic_cast<CCCityBossEffect*>(world->themeBoss);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->getZOrder(), 8);
    ASSERT_TRUE(runUntilAttack());
    int mostHidden = 0;
    bool pictured = false;
    const double seconds = runUntilReported(30.0, [&] {
        const int hidden = objectsUnder(city->lipA) + objectsUnder(city->lipB);
        mostHidden = std::max(mostHidden, hidden);
        if (!pictured && city->elapsed > 4.0f && city->lipA->isVisible()) {
            writePng("boss-city-attack");
            pictured = true;
        }
    });
    EXPECT_GT(seconds, 10.0);
    EXPECT_GT(mostHidden, 0);
    EXPECT_EQ(world->bossRound, 1);
    EXPECT_FALSE(city->lipA->isVisible());
    EXPECT_FALSE(city->lipB->isVisible());
}

TEST_F(OceanDesertCityForestBossesInWorldTest, OceanPushesThePlayfieldLeftWhileItsWaveLasts) {
    ASSERT_NE(startWorld(kBossLevelMode, 2), nullptr);
    auto* ocean = dynamic_cast<CCOceanBossEffect*>(world->themeBoss);
    ASSERT_NE(ocean, nullptr);
    const float before = world->boardScroll->getPositionX();
    ASSERT_TRUE(runUntilAttack());
    EXPECT_EQ(ocean->cycleCount, 3);
    bool pictured = false;
    const double seconds = runUntilReported(30.0, [&] {
        if (!pictured && ocean->state == CCOceanBossEffect::kAtTurn) {
            writePng("boss-ocean-attack");
            pictured = true;
        }
    });
    EXPECT_GT(seconds, 0.0);
    const float after = world->boardScroll->getPositionX();
    EXPECT_LT(after, before);
    // Not beyond the point where the strip's right end meets the screen's right edge.
    EXPECT_GE(after + world->fieldSize.width, GameWorld::viewSize().width - 10.0f);
    EXPECT_EQ(world->bossRound, 1);
    EXPECT_EQ(ocean->pushing, 0);
}

TEST_F(OceanDesertCityForestBossesInWorldTest, ForestSendsOneWalkerThatWalksOnAndNeverReports) {
    ASSERT_NE(startWorld(kBossLevelMode, 6), nullptr);
    auto* forest = dynamic_cast<CCForestsBossEffect*>(world->themeBoss);
    ASSERT_NE(forest, nullptr);
    ASSERT_TRUE(runUntilAttack());
    CCForestsEffect* walker = forest->walkers[0];
    EXPECT_FALSE(walker->resting);
    int mostHidden = 0;
    bool turned = false;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        frames(1);
        mostHidden = std::max(mostHidden, objectsUnder(walker->tree));
        turned = turned || !walker->movingRight;
        if (frame == 60 * 2) writePng("boss-forest-attack");
    }
    EXPECT_TRUE(turned);
    EXPECT_GT(mostHidden, 0);
    EXPECT_FALSE(walker->resting);
    EXPECT_FALSE(world->bossClockRunning);
    EXPECT_EQ(world->bossRound, 0);
}

TEST_F(OceanDesertCityForestBossesInWorldTest, AStoryRoundCallsABossThatAttacksAtOnceAndTheRoundPlaysToItsEnd) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    record->character = 0;
    record->bigLevel = 1;
    record->bigLevelProgress = std::vector<int>(7, 1);  // every theme boss is a candidate
    ASSERT_NE(startWorld(kStoryMode, 1), nullptr);
    BossScheduler* scheduler = BossScheduler::instance();
    ASSERT_NE(scheduler, nullptr);
    // The first due boss is drawn; every character brings its effect.
    for (int draws = 0; draws < 30 && !world->themeBoss; ++draws) {
        while (scheduler->getCountdown() > 0) {
            record->levelIndex += 1;
            EXPECT_EQ(scheduler->decideBoss(0, 4), -1);
        }
        world->targetsFound = world->targetGoal;
        world->onStageCleared();
    }
    CCBossEffect* boss = world->themeBoss;
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(world->bossCalled);
    EXPECT_GE(world->bossId, 1);
    EXPECT_LE(world->bossId, 11);
    // The boss's talk holds the round until the player has tapped through it.
    frames(1);
    EXPECT_TRUE(boss->attackIdle);
    const CCPoint middle(GameWorld::viewSize().width / 2, GameWorld::viewSize().height / 2);
    for (int taps = 0; taps < 20 && world->talkFrame && world->talkFrame->isVisible(); ++taps) {
        tap(middle);
        run(0.3);
    }
    ASSERT_FALSE(world->talkFrame && world->talkFrame->isVisible());
    EXPECT_FALSE(boss->attackIdle) << "a called boss attacks once the talk is over";
    if (world->bossId != 5 && world->bossId != 9) {  // the forest's walker and the gourd never report
        EXPECT_GT(runUntilReported(60.0), 0.0);
        EXPECT_EQ(world->bossRound, 0);  // a called boss does not grow
    }
    // The round ends and hands over to the result screen, whose scene takes the world away.
    EXPECT_TRUE(runUntil([this] { return GameWorld::currentWorld() != world || world->roundState == kRoundEnded; },
                         world->timeLeft + 15.0));
}

// A boss that comes at the first stage check of a level leaves the level unrecorded: the next
// stage the player clears in the same round still counts the boss countdown down.
TEST_F(OceanDesertCityForestBossesInWorldTest, TheStageClearedAfterAStoryBossStillCountsTheLevelDown) {
    PlayerRecord* record = PlayerRecord::sharedPlayerRecord();
    record->character = 0;
    record->bigLevel = 3;
    record->levelIndex = 48;  // fourteen targets to find
    ASSERT_NE(startWorld(kStoryMode, 1), nullptr);
    ASSERT_GE(world->targetGoal, 10);
    BossScheduler* scheduler = BossScheduler::instance();
    ASSERT_NE(scheduler, nullptr);
    // Earlier levels ran the countdown out: a boss is due.
    for (int level = 1; scheduler->getCountdown() > 0; ++level) {
        record->levelIndex = level;
        EXPECT_EQ(scheduler->decideBoss(0, 4), -1);
    }
    record->levelIndex = 48;
    // The round comes back one find short of half its goal, as a saved round does.
    world->targetsFound = (world->targetGoal + 1) / 2 - 1;

    for (int taps = 0; taps < 60 && !world->bossCalled; ++taps) tapOpenTarget();
    ASSERT_TRUE(world->bossCalled) << "found " << world->targetsFound << " of " << world->targetGoal;
    const int countdown = scheduler->getCountdown();
    ASSERT_GT(countdown, 1) << "a boss starts a new countdown";
    CCBossEffect* boss = world->themeBoss;
    tapThroughTalk();
    writePng("boss-story-called");
    for (int taps = 0; taps < 120 && scheduler->getCountdown() == countdown && world->roundState != kRoundEnded;
         ++taps) {
        tapOpenTarget();
    }
    EXPECT_EQ(scheduler->getCountdown(), countdown - 1) << "found " << world->targetsFound;
    EXPECT_EQ(world->themeBoss, boss) << "the boss on the field stays";
}

}  // namespace
