/*
 * Tests the ocean, Egypt, city and forest boss effects alone on BossEffectStage, driven frame by
 * frame with step, attack and runAttack. SetUp writes the city lip and ocean wave armatures and
 * registers frames of fixed sizes; the expected turn points, tree ends and scales below are
 * computed from those sizes and gArtworkScale. The tests map factory ids to effect types and
 * z-orders, and check how attack length, strength and interval change with the round and when
 * thrown as a skill. For each boss they also follow its movement, the sounds it starts and the
 * moment it reports a finished attack to the world.
 */
#include "engine/core/CCScene.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/play/bosses/BossFactory.h"
#include "game/play/bosses/CCCityBossEffect.h"
#include "game/play/bosses/CCEgyptBossEffect.h"
#include "game/play/bosses/CCForestsBossEffect.h"
#include "game/play/bosses/CCForestsEffect.h"
#include "game/play/bosses/CCOceanBossEffect.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/world/GameWorld.h"
#include "game/ui/CCScrollLayer.h"
#include "tests/game/play/BossEffectStage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace Brivel;
using engine2d::CCPoint;
using engine2d::CCSize;

namespace {

// The bosses of the ocean, desert, city and forest levels, alone on the effect stage.
class OceanDesertCityForestBossesTest : public playtest::BossEffectStage {
protected:
    void SetUp() override {
        BossEffectStage::SetUp();
        writeArchive({
            {"animation/DuShiJiNeng.ExportJson",
             testsupport::toBytes(playtest::exportJson("DuShiJiNeng", {"kiss"}, {{"Ani_city_lip", 20}}))},
            {"animation/DuShiJiNenglipSmall.ExportJson",
             testsupport::toBytes(
                 playtest::exportJson("DuShiJiNenglipSmall", {"lip"}, {{"Ani_city_lip01", 30}}))},
            {"animation/Ani_Sealevel_Sonic.ExportJson",
             testsupport::toBytes(playtest::exportJson("Ani_Sealevel_Sonic", {"wave"},
                                                       {{"Ani_Sealevel_Sonic_Begin", 12},
                                                        {"Ani_Sealevel_Sonic_Cycle", 30},
                                                        {"Ani_Sealevel_Sonic_End", 12}}))},
        });
        testFrame("part.png");
        // The 100x80 and 60x90 sizes reappear below in the Egypt turn points and the forest tree's
        // width and height.
        testFrame("big1.png", 100.0f, 80.0f);
        testFrame("big2.png", 1000.0f, 120.0f);  // a long swing: several marks a visit
        testFrame("big3.png", 100.0f, 100.0f);
        testFrame("big5.png", 60.0f, 90.0f);
    }
};

TEST_F(OceanDesertCityForestBossesTest, FactoriesMakeTheBuiltEffectsAtTheirZOrders) {
    int z = -1;
    // Theme ids 0 and 8 build nothing, and z keeps its -1.
    EXPECT_EQ(createThemeBoss(0, world, z), nullptr);
    EXPECT_EQ(createThemeBoss(8, world, z), nullptr);
    EXPECT_EQ(z, -1);
    EXPECT_EQ(createCharacterBoss(0, world, z), nullptr);
    EXPECT_EQ(createCharacterBoss(12, world, z), nullptr);

    // Each successful factory call sets z: 5 for ocean, 8 for city and 5 for Egypt.
    EXPECT_NE(dynamic_cast<CCOceanBossEffect*>(createThemeBoss(2, world, z)), nullptr);
    EXPECT_EQ(z, 5);
    EXPECT_NE(dynamic_cast<CCCityBossEffect*>(createThemeBoss(5, world, z)), nullptr);
    EXPECT_EQ(z, 8);
    EXPECT_NE(dynamic_cast<CCEgyptBossEffect*>(createThemeBoss(4, world, z)), nullptr);
    EXPECT_EQ(z, 5);
    EXPECT_NE(dynamic_cast<CCForestsBossEffect*>(createThemeBoss(6, world, z)), nullptr);

    EXPECT_NE(dynamic_cast<CCEgyptBossEffect*>(createCharacterBoss(1, world, z)), nullptr);
    EXPECT_NE(dynamic_cast<CCCityBossEffect*>(createCharacterBoss(2, world, z)), nullptr);
    EXPECT_EQ(z, 8);
    EXPECT_NE(dynamic_cast<CCOceanBossEffect*>(createCharacterBoss(3, world, z)), nullptr);
    EXPECT_EQ(z, 5);
    CCBossEffect* forest = createCharacterBoss(5, world, z);
    ASSERT_NE(dynamic_cast<CCForestsBossEffect*>(forest), nullptr);
    // A character-built forest boss carries the world it was made with, starts idle and is not
    // thrown as a skill.
    EXPECT_EQ(forest->world, world);
    EXPECT_TRUE(forest->attackIdle);
    EXPECT_EQ(forest->thrownAsSkill, 0);
}

TEST_F(OceanDesertCityForestBossesTest, IntervalsAndLevelsByRoundAndAsSkill) {
    int z = 0;
    CCEgyptBossEffect* egypt = CCEgyptBossEffect::create(world);
    CCCityBossEffect* city = CCCityBossEffect::create(world);
    CCOceanBossEffect* ocean = CCOceanBossEffect::create(world);
    CCBossEffect* forest = createCharacterBoss(5, world, z);
    // Before setAttackDuration is called, Egypt's length is 15.
    EXPECT_EQ(egypt->attackLength, 15);
    // Indexed by round. Rounds 2 and 3 share their values, so nothing grows after round 2.
    const int egyptLengths[] = {10, 15, 20, 20};
    const int oceanCycles[] = {3, 5, 6, 6};
    const float oceanPush[] = {1.0f, 1.2f, 1.5f, 1.5f};
    for (int round = 0; round < 4; ++round) {
        egypt->setAttackDuration(round);
        EXPECT_EQ(egypt->attackLength, egyptLengths[round]);
        city->setAttackStrength(round);
        // Outside skill use, the city lip count stays 20 whatever the round.
        EXPECT_EQ(city->lipCount, 20);
        ocean->setAttackDuration(round);
        ocean->setAttackStrength(round);
        EXPECT_EQ(ocean->cycleCount, oceanCycles[round]);
        EXPECT_FLOAT_EQ(ocean->pushFactor, oceanPush[round]);
    }
    EXPECT_EQ(egypt->getAttackInterval(0), 8);
    EXPECT_EQ(city->getAttackInterval(0), 12);
    EXPECT_EQ(ocean->getAttackInterval(0), 20);
    EXPECT_EQ(forest->getAttackInterval(0), 10);

    // As a skill the intervals change: Egypt 8 to 10, city 12 to 15, forest 10 to 40, and ocean
    // stays at 20.
    for (CCBossEffect* effect : std::vector<CCBossEffect*>{egypt, city, ocean, forest}) effect->thrownAsSkill = 1;
    EXPECT_EQ(egypt->getAttackInterval(0), 10);
    EXPECT_EQ(city->getAttackInterval(0), 15);
    EXPECT_EQ(ocean->getAttackInterval(0), 20);
    EXPECT_EQ(forest->getAttackInterval(0), 40);
    // As a skill, Egypt's length is fixed at 12 and the ocean at 3 cycles with factor 1, while the
    // city's lip count now follows the round: 10, 15, 20, 20.
    const int lips[] = {10, 15, 20, 20};
    for (int round = 0; round < 4; ++round) {
        egypt->setAttackDuration(round);
        EXPECT_EQ(egypt->attackLength, 12);
        city->setAttackStrength(round);
        EXPECT_EQ(city->lipCount, lips[round]);
        ocean->setAttackDuration(round);
        ocean->setAttackStrength(round);
        EXPECT_EQ(ocean->cycleCount, 3);
        EXPECT_FLOAT_EQ(ocean->pushFactor, 1.0f);
    }
    for (CCBossEffect* effect : std::vector<CCBossEffect*>{egypt, city, ocean, forest}) {
        // None of the four bosses takes touches or a target point: each call returns false.
        EXPECT_FALSE(effect->handleTouchBegan(CCPoint(100, 100)));
        EXPECT_FALSE(effect->handleTouchEnded(CCPoint(100, 100)));
        EXPECT_FALSE(effect->setTargetPoint(CCPoint(100, 100)));
    }
}

TEST_F(OceanDesertCityForestBossesTest, EgyptFliesAlongTheBottomUntilTheFirstTurnAfterItsLength) {
    CCEgyptBossEffect* egypt = show(CCEgyptBossEffect::create(world));
    ASSERT_NE(egypt->figure, nullptr);
    const float cs = gArtworkScale;
    // The left turn lies half a scaled frame width left of 0 and at 0.75 of the scaled height.
    // With cs 1 that is (-60, 72).
    EXPECT_FLOAT_EQ(egypt->leftTurn.x, -0.5f * 100.0f * cs * 1.2f);
    EXPECT_FLOAT_EQ(egypt->leftTurn.y, 0.75f * 80.0f * cs * 1.2f);
    EXPECT_FLOAT_EQ(egypt->rightTurn.x, 480.0f);
    // The figure is drawn at 1.4 times cs, while the turn points use 1.2.
    EXPECT_FLOAT_EQ(egypt->figure->getScale(), cs * 1.4f);
    EXPECT_TRUE(egypt->figure->isFlipX());  // faces right

    // Idle: nothing moves.
    for (int i = 0; i < 30; ++i) step(egypt);
    EXPECT_FLOAT_EQ(egypt->position.x, egypt->leftTurn.x);

    // Round 0 gives a 10-second length.
    attack(egypt, 0);  // 10 s
    EXPECT_EQ(playing(603), 1u);
    step(egypt);
    // Each step is 1/60 s, so the figure moves 4 points a step.
    EXPECT_NEAR(egypt->position.x, egypt->leftTurn.x + 4.0f, 1e-3f);  // 240 points a second
    EXPECT_FLOAT_EQ(egypt->figure->getPositionY(), egypt->leftTurn.y);

    // One crossing of about 505 points takes about 2.1 s, so the first turn after 10 s is the
    // fifth (about 10.5 s), at the right end.
    const double seconds = runAttack(egypt, 30.0);
    // Per the crossing time above, the report lands between 10 and 11 seconds.
    EXPECT_GT(seconds, 10.0);
    EXPECT_LT(seconds, 11.0);
    EXPECT_EQ(world->finishedAttacks, 1);
    EXPECT_TRUE(egypt->attackIdle);
    EXPECT_FALSE(egypt->isVisible());
    EXPECT_GT(egypt->position.x, egypt->rightTurn.x);
    EXPECT_TRUE(egypt->movingLeft);  // turned to the left there
    EXPECT_FALSE(egypt->figure->isFlipX());
    const float stopped = egypt->position.x;
    // After the report, 60 more steps neither move the figure nor add a second report.
    for (int i = 0; i < 60; ++i) step(egypt);
    EXPECT_FLOAT_EQ(egypt->position.x, stopped);
    EXPECT_EQ(world->finishedAttacks, 1);

    // The next attack goes on from there, flying right.
    attack(egypt, 1);
    EXPECT_EQ(egypt->attackLength, 15);
    EXPECT_TRUE(egypt->isVisible());
    step(egypt);
    EXPECT_NEAR(egypt->position.x, stopped - 4.0f, 1e-3f);
    const double second = runAttack(egypt, 30.0);
    EXPECT_GT(second, 15.0);
    EXPECT_EQ(world->finishedAttacks, 2);
}

TEST_F(OceanDesertCityForestBossesTest, EgyptFigureRocksInSteps) {
    CCEgyptBossEffect* egypt = show(CCEgyptBossEffect::create(world));
    attack(egypt, 0);
    std::vector<float> angles;
    float last = -1.0f;
    // A rotation is recorded only when it differs from the last one, up to five values within 60
    // frames.
    for (int i = 0; i < 60 && angles.size() < 5; ++i) {
        step(egypt);
        if (egypt->figure->getRotation() != last) {
            last = egypt->figure->getRotation();
            angles.push_back(last);
        }
    }
    // The figure rocks in 5-degree steps up to 10 and back to 0.
    EXPECT_EQ(angles, (std::vector<float>{0.0f, 5.0f, 10.0f, 5.0f, 0.0f}));
}

TEST_F(OceanDesertCityForestBossesTest, ForestBossWalkerSlowsHopsShakesAndFallsAndNeverEnds) {
    auto* forest = show(CCForestsBossEffect::create(world));
    ASSERT_EQ(forest->walkers.size(), 5u);
    for (CCForestsEffect* walker : forest->walkers) EXPECT_TRUE(walker->resting);
    // Only the first walker leaves its rest, and launched counts 1.
    attack(forest, 0);
    CCForestsEffect* walker = forest->walkers[0];
    EXPECT_FALSE(walker->resting);
    EXPECT_TRUE(forest->walkers[1]->resting);
    EXPECT_EQ(forest->launched, 1);
    const float treeWidth = 60.0f * gArtworkScale * 1.8f;
    // Each end lies half a tree beyond a screen edge. With cs 1 the tree is 108 wide, so the ends
    // are -54 and 534.
    EXPECT_FLOAT_EQ(walker->leftEnd.x, -0.5f * treeWidth);
    EXPECT_FLOAT_EQ(walker->rightEnd.x, 480.0f + 0.5f * treeWidth);

    // Walks at 200 until a fifth of the span, then 30.
    step(forest);
    EXPECT_NEAR(walker->position.x, walker->leftEnd.x + 200.0f / 60.0f, 1e-3f);
    const float span = walker->rightEnd.x - walker->leftEnd.x;
    int frames = 0;
    while (walker->speed != 30.0f && frames++ < 600) step(forest);
    EXPECT_GT(walker->position.x, span / 5.0f);
    // 20 slow frames, then the hop rises at 205 points a second.
    for (int i = 0; i < 20; ++i) step(forest);
    EXPECT_EQ(walker->riseSpeed, 205);
    EXPECT_FLOAT_EQ(walker->speed, 100.0f);
    // The shake comes where its centre reaches the shake height, with sound 606.
    frames = 0;
    while (walker->shakeStep == 0 && frames++ < 600) step(forest);
    // The shake height is half of 40 plus the scaled tree height. With cs 1 that is (40 + 162) / 2
    // = 101.
    const float shakeHeight = (40.0f + 90.0f * gArtworkScale * 1.8f) * 0.5f;
    EXPECT_GE(walker->position.y, shakeHeight);
    // With the tree anchored at its bottom, its y is the walker's centre less half the tree
    // height.
    EXPECT_FLOAT_EQ(walker->tree->getAnchorPoint().y, 0.0f);
    EXPECT_NEAR(walker->tree->getPositionY(), walker->position.y - 0.5f * 90.0f * gArtworkScale * 1.8f, 1e-3f);
    const float shakeX = walker->position.x;
    for (int i = 0; i < 10; ++i) step(forest);
    EXPECT_FLOAT_EQ(walker->position.x, shakeX);  // stands still while shaking
    EXPECT_EQ(playing(606), 1u);
    frames = 0;
    while (!walker->falling && frames++ < 600) step(forest);
    // Falling reverses the rise to -205.
    EXPECT_EQ(walker->riseSpeed, -205);
    frames = 0;
    while (walker->position.y > 0.0f && frames++ < 600) step(forest);
    // One step after landing at y 0 or below, the walker returns to 200 and clears falling.
    step(forest);
    EXPECT_FLOAT_EQ(walker->speed, 200.0f);
    EXPECT_FALSE(walker->falling);

    // It turns at the right end and keeps walking: a boss never reports an end.
    frames = 0;
    while (walker->movingRight && frames++ < 1200) step(forest);
    EXPECT_FALSE(walker->facingRight);
    // Another minute of steps leaves the walker out and no attack reported.
    for (int i = 0; i < 60 * 60; ++i) step(forest);
    EXPECT_FALSE(walker->resting);
    EXPECT_EQ(world->finishedAttacks, 0);
}

TEST_F(OceanDesertCityForestBossesTest, ForestSkillEndsOnceItsWalkersRestAfterTenSeconds) {
    auto* forest = show(CCForestsBossEffect::create(world));
    forest->thrownAsSkill = 1;
    attack(forest, 0);
    for (int i = 0; i < 60 * 5; ++i) step(forest);
    // A second throw after 5 seconds launches the second walker while the first still walks.
    attack(forest, 1);  // a second throw while the first walks
    EXPECT_EQ(forest->launched, 2);
    EXPECT_FALSE(forest->walkers[0]->resting);
    EXPECT_FALSE(forest->walkers[1]->resting);
    const double seconds = runAttack(forest, 120.0);
    // The two throws give a single report, which comes only after both walkers rest, more than 40
    // seconds in.
    EXPECT_GT(seconds, 40.0);
    EXPECT_EQ(world->finishedAttacks, 1);
    EXPECT_TRUE(forest->walkers[0]->resting);
    EXPECT_TRUE(forest->walkers[1]->resting);
    EXPECT_TRUE(forest->attackIdle);

    // Five walkers; a sixth throw launches none and ends after its 10 s.
    for (int i = 2; i < 6; ++i) {
        attack(forest, i);
        runAttack(forest, 120.0);
    }
    EXPECT_EQ(forest->launched, 5);
    EXPECT_EQ(world->finishedAttacks, 5);
    // With launched at 5, this throw starts no walker, and its end comes after about 10 seconds,
    // within 0.05.
    attack(forest, 6);
    EXPECT_EQ(forest->launched, 5);
    const double last = runAttack(forest, 20.0);
    EXPECT_NEAR(last, 10.0, 0.05);
    EXPECT_EQ(world->finishedAttacks, 6);
}

TEST_F(OceanDesertCityForestBossesTest, CitySwingsInKissesAndStampsLipMarksUntilOneEndsAfterTenSeconds) {
    // A fixed seed makes the run repeat if the effect draws from std::rand.
    std::srand(3);
    auto* city = show(CCCityBossEffect::create(world));
    ASSERT_NE(city->kiss, nullptr);
    ASSERT_NE(city->lipA, nullptr);
    const float w = 1000.0f * gArtworkScale;
    // Start and turn sit half the 1000-point frame right and left of x 480. With cs 1 that is 980
    // and -20.
    EXPECT_FLOAT_EQ(city->start.x, 480.0f + w / 2.0f);
    EXPECT_FLOAT_EQ(city->turn.x, 480.0f - w / 2.0f);
    EXPECT_FALSE(city->kiss->isVisible());

    city->thrownAsSkill = 1;
    attack(city, 0);  // 10 marks: a visit stamps 11
    int frames = 0;
    while (city->movingLeft && frames++ < 600) step(city);
    EXPECT_LT(city->position.x, city->turn.x);
    step(city);
    EXPECT_TRUE(city->kiss->isVisible());
    EXPECT_EQ(playing(609), 1u);

    // The 11th mark of a visit starts the next visit at once: the count goes back to 0 from 10.
    std::vector<int> visits;
    const int before = world->finishedAttacks;
    double seconds = 0.0;
    while (world->finishedAttacks == before && seconds < 60.0) {
        const int placed = city->lipsPlaced;
        step(city);
        seconds += kFrameSeconds;
        // A drop in lipsPlaced while still attacking marks a new visit; placed + 1 is the marks of
        // the visit just ended, for example 10 gives 11.
        if (city->lipsPlaced < placed && !city->attackIdle) visits.push_back(placed + 1);
        if (city->lipA->isVisible()) {
            // In the middle half of the screen (or moved right off the last mark).
            EXPECT_GE(city->lipA->getPositionX(), 120.0f);
            EXPECT_GE(city->lipA->getPositionY(), 80.0f);
            EXPECT_LE(city->lipA->getPositionY(), 240.0f);
        }
    }
    ASSERT_FALSE(visits.empty());
    for (int marks : visits) EXPECT_EQ(marks, 11);
    // The report comes after more than 10 seconds, exactly once, and hides the kiss and both lips.
    EXPECT_GT(city->elapsed, 10.0f);
    EXPECT_EQ(world->finishedAttacks, before + 1);
    EXPECT_TRUE(city->attackIdle);
    EXPECT_FALSE(city->kiss->isVisible());
    EXPECT_FALSE(city->lipA->isVisible());
    EXPECT_FALSE(city->lipB->isVisible());
    // The figure stays where it stopped.
    const float stopped = city->position.x;
    // After the report the figure stays visible and does not move.
    for (int i = 0; i < 30; ++i) step(city);
    EXPECT_FLOAT_EQ(city->position.x, stopped);
    EXPECT_TRUE(city->figure->isVisible());
}

TEST_F(OceanDesertCityForestBossesTest, OceanWavePushesThePlayfieldLeftUntilItsRightEndMeetsTheEdge) {
    CCScrollLayer* field = CCScrollLayer::create();
    world->addChild(field);
    world->boardScroll = field;
    // The 1200-point field extends 720 points past the 480 edge, so the push has room to run.
    world->fieldSize = CCSize(1200.0f, 320.0f);
    auto* ocean = show(CCOceanBossEffect::create(world));
    ASSERT_NE(ocean->sonic, nullptr);
    EXPECT_EQ(ocean->state, CCOceanBossEffect::kOut);
    // Before any attack the ocean leaves the field at x 0.
    for (int i = 0; i < 30; ++i) step(ocean);
    EXPECT_FLOAT_EQ(field->getPositionX(), 0.0f);

    // Round 2 gives six cycles and factor 1.5, per the table above.
    attack(ocean, 2);  // six cycles, factor 1.5
    EXPECT_EQ(ocean->cycleCount, 6);
    step(ocean);
    EXPECT_EQ(ocean->pushing, 1);
    EXPECT_TRUE(ocean->sonic->isVisible());
    EXPECT_NEAR(field->getPositionX(), -480.0f / 60.0f, 1e-3f);  // 1.5 x 320 points a second
    int frames = 0;
    while (ocean->state == CCOceanBossEffect::kSlidingIn && frames++ < 600) step(ocean);
    EXPECT_EQ(ocean->state, CCOceanBossEffect::kAtTurn);
    // The wave's start plays out once the figure stands; its loop sound comes with the cycles.
    frames = 0;
    while (playing(607) == 0 && frames++ < 60) step(ocean);
    EXPECT_EQ(playing(607), 1u);
    EXPECT_EQ(ocean->cycles, 0);

    // The push stops once the right end (x + 1200) no longer lies beyond the screen's edge.
    const double seconds = runAttack(ocean, 60.0);
    EXPECT_GT(seconds, 0.0);
    // The field stops with its right end at most 10 points left of x 480, so x ends near -720.
    EXPECT_LE(field->getPositionX() + 1200.0f, 480.0f);
    EXPECT_GT(field->getPositionX() + 1200.0f, 480.0f - 10.0f);
    // When the report comes, all six cycles have run, the push has stopped, the wave is hidden and
    // sound 607 has ended.
    EXPECT_EQ(ocean->cycles, 6);
    EXPECT_EQ(world->finishedAttacks, 1);
    EXPECT_EQ(ocean->pushing, 0);
    EXPECT_FALSE(ocean->sonic->isVisible());
    EXPECT_EQ(playing(607), 0u);
    // The figure slides out after the report.
    frames = 0;
    while (ocean->state != CCOceanBossEffect::kOut && frames++ < 600) step(ocean);
    EXPECT_GT(ocean->position.x, ocean->start.x);
}

}  // namespace
