/*
 * Exercises the magic, space and west theme bosses and the character bosses 8 to 11 one at a time
 * on BossEffectStage, stepping each effect frame by frame over a playfield board instead of
 * through a running world. SetUp writes an archive of generated armature exports and registers
 * test sprite frames so the effects can build their nodes. Each test creates an effect, shows it
 * and starts it with attack at a round. It then drives the effect with step or runAttack while
 * reading the effect's fields, the world's counters and the counts from playing. Other tests check
 * the class and z order the factories give each id, and how the round and thrownAsSkill change
 * each effect's numbers.
 */
#include "engine/core/CCScene.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/ObjectInfo.h"
#include "game/play/bosses/BossChiefEffect.h"
#include "game/play/bosses/BossFactory.h"
#include "game/play/bosses/CCChangEffect.h"
#include "game/play/bosses/CCCityBossEffect.h"
#include "game/play/bosses/CCEgyptBossEffect.h"
#include "game/play/bosses/CCForestsBossEffect.h"
#include "game/play/bosses/CCHuluwaEffect.h"
#include "game/play/bosses/CCLollipop.h"
#include "game/play/bosses/CCMagicBossEffect.h"
#include "game/play/bosses/CCMaluEffect.h"
#include "game/play/bosses/CCOceanBossEffect.h"
#include "game/play/bosses/CCSpaceBossEffect.h"
#include "game/play/bosses/CCSpaceLooser.h"
#include "game/play/bosses/CCWestCityBossEffect.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/world/GameWorld.h"
#include "game/play/world/PlacedObject.h"
#include "game/ui/CCScrollLayer.h"
#include "game/ui/SpriteWithTailHelper.h"
#include "tests/game/play/BossEffectStage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

using namespace Brivel;
using engine2d::CCPoint;
using engine2d::CCSize;

namespace {

// The bosses of the magic, space and west levels and the heroes' bosses 8 to 11, alone on the
// effect stage, over a playfield board.
class MagicSpaceWestAndHeroBossesTest : public playtest::BossEffectStage {
protected:
    // The base SetUp runs first, so the archive and frames are added to a stage that already
    // exists.
    void SetUp() override {
        BossEffectStage::SetUp();
        using playtest::exportJson;
        using testsupport::toBytes;
        // The archive holds generated armature exports under these paths; the tests never read
        // them directly, so they are there only for the effects created below.
        writeArchive({
            {"animation/MoFaJiNengBoss.ExportJson",
             toBytes(exportJson("MoFaJiNengBoss", {"boss"}, {{"Ani_magic_boss", 20, true}}))},
            {"animation/Ani_magic_smog.ExportJson",
             toBytes(exportJson("Ani_magic_smog", {"smog"}, {{"Ani_magic_smog", 12}}))},
            {"animation/Ani_magic_lollipop.ExportJson",
             toBytes(exportJson("Ani_magic_lollipop", {"candy"}, {{"Ani_magic_lollipop", 10, true}}))},
            {"animation/Ani_magic_flashOnLollipop.ExportJson",
             toBytes(exportJson("Ani_magic_flashOnLollipop", {"flash"}, {{"Ani_magic_flashOnLollipop", 8}}))},
            {"animation/Ani_space_laser.ExportJson",
             toBytes(exportJson("Ani_space_laser", {"boss"}, {{"Ani_space_bossLaser", 20, true}}))},
            {"animation/Ani_laser.ExportJson",
             toBytes(exportJson("Ani_laser", {"beam"},
                                {{"Ani_space_laserStart", 6}, {"Ani_space_laserLast", 6}, {"Ani_space_laserEnd", 6}}))},
            {"animation/Ani_space_electrocution.ExportJson",
             toBytes(exportJson("Ani_space_electrocution", {"spark"}, {{"Ani_space_electrocution", 6, true}}))},
            {"animation/Ani_Cowboy_BOSS.ExportJson",
             toBytes(exportJson("Ani_Cowboy_BOSS", {"cowboy"},
                                {{"Ani_Cowboy_BOSS_Begin", 10},
                                 {"Ani_Cowboy_BOSS_Continued", 60},
                                 {"Ani_Cowboy_BOSS_End", 10}}))},
            {"animation/Ani_Cowboy_Bullet.ExportJson",
             toBytes(exportJson("Ani_Cowboy_Bullet", {"hole"}, {{"Ani_Cowboy_Bullet_Continued", 10}}))},
            {"animation/Ani_Newrole_Heart.ExportJson",
             toBytes(exportJson("DuShiJiNeng", {"heart"}, {{"Ani_city_lip", 20}, {"Ani_Newrole_Heart", 20}}))},
            {"animation/Ani_Newrole_Gourdlight.ExportJson",
             toBytes(exportJson("Ani_Newrole_Gourdlight", {"glow"}, {{"Ani_Newrole_Gourdlight", 10, true}}))},
            {"animation/Ani_NowRole_Redwarnig.ExportJson",
             toBytes(exportJson("Ani_NowRole_Redwarnig", {"light"}, {{"RedwarnigLight", 10, true}}))},
            {"animation/Ani_Newrole_Butterfliesfly.ExportJson",
             toBytes(exportJson("Ani_Newrole_Butterfliesfly", {"wings"},
                                {{"Ani_Newrole_Butterfliesfly", 10}, {"Ani_Newrole_Butterflyresting", 10, true}}))},
            {"animation/Ani_Cacique.ExportJson", toBytes(exportJson("Ani_Cacique", {"chief"}, {{"Ani_Cacique", 30}}))},
        });
        // Frames given a size are registered at that size; part.png uses testFrame's default.
        testFrame("part.png");
        testFrame("big8.png", 512.0f, 341.0f);
        testFrame("big9.png", 512.0f, 341.0f);
        testFrame("big10.png", 100.0f, 100.0f);
        testFrame("Pic_Newrole_Gourd.png", 40.0f, 60.0f);
        testFrame("DuShiTaoXing1.png", 30.0f, 30.0f);
        testFrame("Pic_Shield.png", 512.0f, 341.0f);
        testFrame("TaiKongNiu.png", 20.0f, 20.0f);
        // addBoard creates the board that the magic effect parents its lollipops to, as a later
        // test checks.
        addBoard();
    }
};

TEST_F(MagicSpaceWestAndHeroBossesTest, FactoriesAnswerAnEffectForEveryCharacterAndTheme) {
    struct Case {
        int id;
        int z;
        const char* kind;
    };
    // Each case pairs a character id with the effect kind and the z order the factory must write;
    // ids 2 and 9 are the only ones at z 8.
    const Case characters[] = {{1, 5, "egypt"},  {2, 8, "city"},   {3, 5, "ocean"},  {4, 5, "magic"},
                               {5, 5, "forest"}, {6, 5, "space"},  {7, 5, "west"},   {8, 5, "heart"},
                               {9, 8, "gourd"},  {10, 5, "butterfly"}, {11, 5, "chief"}};
    // Tries each class in turn and returns the first cast that succeeds, so the order of the
    // checks decides the answer when classes are related.
    const auto kindOf = [](CCBossEffect* effect) -> std::string {
        if (dynamic_cast<CCEgyptBossEffect*>(effect)) return "egypt";
        if (dynamic_cast<CCCityBossEffect*>(effect)) return "city";
        if (dynamic_cast<CCOceanBossEffect*>(effect)) return "ocean";
        if (dynamic_cast<CCMagicBossEffect*>(effect)) return "magic";
        if (dynamic_cast<CCForestsBossEffect*>(effect)) return "forest";
        if (dynamic_cast<CCSpaceBossEffect*>(effect)) return "space";
        if (dynamic_cast<CCWestCityBossEffect*>(effect)) return "west";
        if (dynamic_cast<CCMaluEffect*>(effect)) return "heart";
        if (dynamic_cast<CCHuluwaEffect*>(effect)) return "gourd";
        if (dynamic_cast<CCChangEffect*>(effect)) return "butterfly";
        if (dynamic_cast<BossChiefEffect*>(effect)) return "chief";
        return "none";
    };
    for (const Case& c : characters) {
        // z starts at -1, so the check proves the factory wrote it.
        int z = -1;
        CCBossEffect* effect = createCharacterBoss(c.id, world, z);
        ASSERT_NE(effect, nullptr) << c.id;
        EXPECT_EQ(kindOf(effect), c.kind) << c.id;
        EXPECT_EQ(z, c.z) << c.id;
        EXPECT_EQ(effect->world, world) << c.id;
        // Every newly created effect starts idle, before any attack.
        EXPECT_TRUE(effect->attackIdle) << c.id;
    }
    const char* themes[] = {"magic", "ocean", "space", "egypt", "city", "forest", "west"};
    for (int theme = 1; theme <= 7; ++theme) {
        int z = -1;
        CCBossEffect* effect = createThemeBoss(theme, world, z);
        ASSERT_NE(effect, nullptr) << theme;
        EXPECT_EQ(kindOf(effect), themes[theme - 1]) << theme;
        // Theme 5, the city theme, is the only theme at z 8.
        EXPECT_EQ(z, theme == 5 ? 8 : 5) << theme;
    }
    int chiefZ = 0;
    auto* chief = static_cast<BossChiefEffect*>(createCharacterBoss(11, world, chiefZ));
    // Worked values: x is 480 + 80 = 560 and y is 320 - 80 + 80 = 320, so the shield is launched
    // from (560, 320).
    EXPECT_TRUE(chief->launchPoint.equals(CCPoint(480.0f + 80.0f, 320.0f - 80.0f + 80.0f)));
    EXPECT_TRUE(chief->launchDirection.equals(CCPoint(-1.2f, -1.0f)));
    EXPECT_FLOAT_EQ(chief->speed, 600.0f);
    EXPECT_FLOAT_EQ(chief->attackLength, 10.0f);
    // The 480 by 240 area is the region the shield bounces in; the last test widens it by 60 on
    // each side.
    EXPECT_TRUE(chief->area.equals(CCSize(480.0f, 240.0f)));
}

TEST_F(MagicSpaceWestAndHeroBossesTest, IntervalsLengthsAndStrengthsByRoundAndAsSkill) {
    auto* magic = CCMagicBossEffect::create(world);
    auto* space = CCSpaceBossEffect::create(world);
    auto* west = CCWestCityBossEffect::create(world);
    auto* heart = CCMaluEffect::create(world);
    auto* gourd = CCHuluwaEffect::create(world);
    auto* butterflies = CCChangEffect::create(world);
    int z = 0;
    auto* chief = static_cast<BossChiefEffect*>(createCharacterBoss(11, world, z));
    // The intervals are read before thrownAsSkill is set, so these are the boss intervals at round
    // 0.
    const int intervals[] = {magic->getAttackInterval(0), space->getAttackInterval(0), west->getAttackInterval(0),
                             heart->getAttackInterval(0), gourd->getAttackInterval(0),
                             butterflies->getAttackInterval(0), chief->getAttackInterval(0)};
    EXPECT_EQ(std::vector<int>(std::begin(intervals), std::end(intervals)),
              (std::vector<int>{20, 10, 5, 20, 30, 20, 30}));
    const float reversed[] = {0.1f, 0.08f, 0.05f};
    const float shieldScales[] = {1.0f, 1.3f, 1.6f};
    for (int round = 0; round < 5; ++round) {
        // Values grow with the round up to round 2 and then stay the same; at round 4, r is 2, so
        // the magic boss makes 3 passes of 5.
        const int r = std::min(round, 2);
        for (CCBossEffect* effect : std::vector<CCBossEffect*>{magic, space, west, heart, gourd, butterflies, chief}) {
            effect->setAttackDuration(round);
            effect->setAttackStrength(round);
        }
        EXPECT_EQ(magic->passCount, r + 1);
        EXPECT_EQ(magic->perPass, r + 3);
        EXPECT_EQ(space->laserCount, r + 2);
        EXPECT_EQ(space->sweepsPerLaser, r + 2);
        EXPECT_FLOAT_EQ(space->laserSpeedFactor, 1.0f + 0.2f * static_cast<float>(r));
        // The west bullet count stops growing one round later than the rest: round 4 gives min(4,
        // 3) + 4 = 7 bullets.
        EXPECT_EQ(west->bulletCount, std::min(round, 3) + 4);
        EXPECT_EQ(west->fadeTime, 10);
        EXPECT_FLOAT_EQ(heart->reverseFactor, reversed[r]);
        EXPECT_FLOAT_EQ(heart->warnLength, 10.0f);
        EXPECT_EQ(gourd->stolen, 8 + 2 * r);
        EXPECT_EQ(butterflies->resetCount, 8 + 2 * r);
        EXPECT_EQ(butterflies->attackLength, 15);
        EXPECT_FLOAT_EQ(chief->attackLength, 15.0f + 5.0f * static_cast<float>(r));
        ASSERT_FALSE(chief->shield->copies.empty());
        // Shield copies are scaled by the round's factor times the shield's baseScale, so round 2
        // gives 1.6 × baseScale.
        EXPECT_FLOAT_EQ(chief->shield->copies[0]->getScale(),
                        shieldScales[r] * chief->shield->baseScale);
    }
    for (CCBossEffect* effect : std::vector<CCBossEffect*>{magic, space, west, heart, gourd, butterflies, chief}) {
        // With thrownAsSkill set, round 0 yields the skill values checked below, which differ from
        // the boss values at round 0.
        effect->thrownAsSkill = 1;
        effect->setAttackDuration(0);
        effect->setAttackStrength(0);
        // A touch at (1000, 1000) is far outside, and no skill effect consumes it.
        EXPECT_FALSE(effect->handleTouchEnded(CCPoint(1000, 1000)));
        EXPECT_FALSE(effect->handleTouchBegan(CCPoint(1000, 1000)));
    }
    const int skillIntervals[] = {magic->getAttackInterval(0), space->getAttackInterval(0), west->getAttackInterval(0),
                                  heart->getAttackInterval(0), gourd->getAttackInterval(0),
                                  butterflies->getAttackInterval(0), chief->getAttackInterval(0)};
    EXPECT_EQ(std::vector<int>(std::begin(skillIntervals), std::end(skillIntervals)),
              (std::vector<int>{30, 15, 25, 20, 20, 10, 10}));
    // As a skill the magic effect makes 3 passes of 3, where the boss at round 0 makes 1 pass of
    // 3.
    EXPECT_EQ(magic->passCount, 3);
    EXPECT_EQ(magic->perPass, 3);
    EXPECT_EQ(space->laserCount, 2);
    EXPECT_EQ(space->sweepsPerLaser, 3);
    EXPECT_FLOAT_EQ(space->laserSpeedFactor, 1.3f);
    EXPECT_EQ(west->bulletCount, 6);
    EXPECT_EQ(west->fadeTime, 6);
    EXPECT_FLOAT_EQ(heart->reverseFactor, 0.1f);
    // The skill gourd's stolen value is 1, against 8 for the boss at round 0.
    EXPECT_EQ(gourd->stolen, 1);
    EXPECT_EQ(butterflies->resetCount, 10);
    EXPECT_FLOAT_EQ(chief->attackLength, 20.0f);
}

// Casts the entry at index in the effect's lollipop array; the index must be below
// lollipops.count().
CCLollipop* lollipopAt(CCMagicBossEffect* magic, unsigned int index) {
    return static_cast<CCLollipop*>(magic->lollipops.objectAtIndex(index));
}

TEST_F(MagicSpaceWestAndHeroBossesTest, MagicLollipopsCoverObjectsAndSwallowTapsUntilTakenAway) {
    // The board is detached without cleanup, so it keeps its children and actions, and is then
    // added directly to the scene.
    board->removeFromParentAndCleanup(false);
    scene->addChild(board);  // the board runs: its lollipops step
    PlacedObject* a = placeObject(CCPoint(100, 150));
    PlacedObject* b = placeObject(CCPoint(200, 150));
    PlacedObject* c = placeObject(CCPoint(300, 150));
    auto* magic = show(CCMagicBossEffect::create(world));
    // All 80 lollipops are built up front and are recycled across passes.
    ASSERT_EQ(magic->lollipops.count(), 80u);
    EXPECT_EQ(lollipopAt(magic, 0)->getParent(), board);
    EXPECT_EQ(lollipopAt(magic, 0)->getZOrder(), 3);
    // The world hands out objects in this order; the repeated a gets no second lollipop, so the
    // first three lollipops cover a, b and c.
    world->picks = {a, a, b, c};  // a covered object is picked again

    attack(magic, 0);  // two passes of three
    int frames = 0;
    while (magic->movingLeft && frames++ < 600) step(magic);
    EXPECT_EQ(magic->coveredObjects, (std::set<PlacedObject*>{a, b, c}));
    EXPECT_EQ(lollipopAt(magic, 0)->object, a);
    EXPECT_EQ(lollipopAt(magic, 1)->object, b);
    EXPECT_EQ(lollipopAt(magic, 2)->object, c);
    frames = 0;
    while (lollipopAt(magic, 0)->state != 3 && frames++ < 300) step(magic);
    ASSERT_EQ(lollipopAt(magic, 0)->state, 3);
    EXPECT_TRUE(lollipopAt(magic, 0)->candy->isVisible());
    // playing(604) counts 3, one for each shown lollipop.
    EXPECT_EQ(playing(604), 3u);

    // A tap on the lollipop never reaches the object; one beside it passes.
    EXPECT_TRUE(magic->handleTouchBegan(CCPoint(110, 160)));
    EXPECT_FALSE(magic->handleTouchBegan(CCPoint(150, 250)));
    EXPECT_FALSE(magic->handleTouchEnded(CCPoint(150, 250)));
    // The touch that ends on the lollipop takes it away: a leaves coveredObjects and playing(605)
    // counts 1.
    EXPECT_TRUE(magic->handleTouchEnded(CCPoint(110, 160)));
    EXPECT_EQ(playing(605), 1u);
    EXPECT_EQ(magic->coveredObjects.count(a), 0u);
    frames = 0;
    while (lollipopAt(magic, 0)->state != 0 && frames++ < 300) step(magic);
    EXPECT_FALSE(lollipopAt(magic, 0)->candy->isVisible());
    EXPECT_FALSE(magic->handleTouchBegan(CCPoint(110, 160)));

    // A freed lollipop stays free whatever armature wraps its movement.
    CCLollipop* freed = lollipopAt(magic, 0);
    for (auto* armature : {freed->candy, freed->smog, freed->flash, lollipopAt(magic, 1)->smog}) {
        // Loop-complete events from its own armatures or from another lollipop's armature must not
        // bring it back.
        freed->onMovementEvent(armature, engine2d::extension::MovementLoopComplete, "Ani_magic_lollipop");
    }
    for (int i = 0; i < 5; ++i) step(magic);
    EXPECT_EQ(freed->state, 0);
    EXPECT_FALSE(magic->handleTouchBegan(CCPoint(110, 160)));

    // The second pass finds no objects: the recycled lollipop shows nothing and eats no tap
    // where it covered its last object.
    const double seconds = runAttack(magic, 30.0);
    EXPECT_GT(seconds, 0.0);  // after the second pass and its 3 s off screen
    EXPECT_EQ(magic->passesDone, 2);
    EXPECT_EQ(world->finishedAttacks, 1);
    EXPECT_TRUE(magic->attackIdle);
    // After the second pass the recycled lollipop waits in state 1 with no object.
    EXPECT_EQ(freed->state, 1);
    EXPECT_EQ(freed->object, nullptr);
    EXPECT_FALSE(freed->hitTest(CCPoint(110, 160)));
    EXPECT_FALSE(magic->handleTouchBegan(CCPoint(110, 160)));
    // The lollipops on b and c stay after the attack until tapped.
    EXPECT_TRUE(magic->handleTouchBegan(CCPoint(200, 150)));
    EXPECT_EQ(magic->coveredObjects, (std::set<PlacedObject*>{b, c}));
}

TEST_F(MagicSpaceWestAndHeroBossesTest, SpaceLaserShocksAHeldFingerOncePerHeightAndEnds) {
    auto* space = show(CCSpaceBossEffect::create(world));
    ASSERT_EQ(space->lasers.count(), 5u);
    const auto laser = [&](unsigned int i) { return static_cast<CCSpaceLooser*>(space->lasers.objectAtIndex(i)); };
    for (unsigned int i = 0; i < 5; ++i) {
        ASSERT_NE(laser(i)->beam, nullptr);
        laser(i)->beam->setScaleX(1.0f);  // a beam 16 points wide
    }
    space->thrownAsSkill = 1;
    attack(space, 0);  // lasers 1 and 2, three sweeps at 1.3
    // The touch begins before any beam is out and is not consumed; its point becomes the held
    // finger at height 100 that the beams later charge.
    EXPECT_FALSE(space->handleTouchBegan(CCPoint(150, 100)));
    int frames = 0;
    while (space->movingLeft && frames++ < 600) step(space);
    // The two active lasers sit 96 apart: laser 0 at x 96 and laser 1 at x 192.
    EXPECT_FLOAT_EQ(laser(0)->home.x, 96.0f);
    EXPECT_FLOAT_EQ(laser(1)->home.x, 192.0f);
    step(space);
    EXPECT_TRUE(laser(0)->beam->isVisible());
    // Only the active lasers show a beam; laser 2 stays hidden.
    EXPECT_FALSE(laser(2)->beam->isVisible());
    EXPECT_EQ(playing(612), 2u);

    // The held finger at height 100 is charged once, however often the beam passes.
    frames = 0;
    while (world->timeLeft == 60.0f && frames++ < 600) step(space);
    // One shock costs 2 s: the clock goes from 60 to 58.
    EXPECT_FLOAT_EQ(world->timeLeft, 58.0f);
    EXPECT_TRUE(laser(0)->shock->isVisible());
    for (int i = 0; i < 60 * 4; ++i) step(space);
    EXPECT_FLOAT_EQ(world->timeLeft, 58.0f);
    // A new point at another height in the beam's way is charged again; a lifted finger not.
    EXPECT_FALSE(space->setTargetPoint(CCPoint(150, 200)));
    frames = 0;
    while (world->timeLeft == 58.0f && frames++ < 600) step(space);
    EXPECT_FLOAT_EQ(world->timeLeft, 56.0f);
    EXPECT_FALSE(space->handleTouchEnded(CCPoint(150, 120)));
    const double seconds = runAttack(space, 60.0);
    EXPECT_GT(seconds, 0.0);
    EXPECT_FLOAT_EQ(world->timeLeft, 56.0f);
    EXPECT_EQ(world->finishedAttacks, 1);
    EXPECT_EQ(laser(0)->sweepsDone, 3);
    // All five lasers are marked finished, including the three that never fired.
    for (unsigned int i = 0; i < 5; ++i) EXPECT_TRUE(laser(i)->finished);
    for (int i = 0; i < 30; ++i) step(space);
    EXPECT_FALSE(laser(0)->beam->isVisible());
    // Extra frames after the end must not report the attack a second time.
    EXPECT_EQ(world->finishedAttacks, 1);
}

TEST_F(MagicSpaceWestAndHeroBossesTest, CowboyFiresOneVolleyInTwoRowsSlowsTheDragAndReportsOnce) {
    // A fixed seed makes the random hole heights the same on every run.
    std::srand(5);
    auto* west = show(CCWestCityBossEffect::create(world));
    attack(west, 0);  // four shots, holes fade in 10 s
    EXPECT_FLOAT_EQ(world->scrollSpeedScale, 0.05f);
    bool continuedAfterVolley = false;
    double lastShot = 0.0;
    double t = 0.0;
    const int before = world->finishedAttacks;
    // Steps one frame at a time so the time of the last shot and the moment firstContinuedSeen
    // turns true can be recorded; t stops at 30 s.
    while (world->finishedAttacks == before && t < 30.0) {
        const bool seen = west->firstContinuedSeen;
        const std::size_t shots = playing(611);
        step(west);
        t += kFrameSeconds;
        // A rise in the count from playing(611) marks a shot in this frame.
        if (playing(611) != shots) lastShot = t;
        if (!seen && west->firstContinuedSeen) continuedAfterVolley = west->volleysFired == 1;
        // The drag must stay slowed on every frame until the attack reports.
        if (world->finishedAttacks == before) {
            EXPECT_FLOAT_EQ(world->scrollSpeedScale, 0.05f);
        }
    }
    EXPECT_TRUE(continuedAfterVolley) << "the cowboy's first loop ends after the volley";
    EXPECT_EQ(playing(611), 4u);
    EXPECT_EQ(west->volleysFired, 1);
    // The attack reports about 10.2 s after the last shot, 0.2 s beyond the 10 s fade.
    EXPECT_NEAR(t - lastShot, 10.2, 0.1);
    EXPECT_FLOAT_EQ(world->scrollSpeedScale, 1.0f);
    // Upper row at 0.675 H, lower row at 0.3 H, each x = r2 x (2k + 1) W / 8.
    for (int i = 0; i < 4; ++i) {
        engine2d::CCNode* hole = west->holes[static_cast<std::size_t>(i)];
        const float x = hole->getPositionX();
        const float y = hole->getPositionY();
        // r2 is the random height factor recovered from y, with a view height of 320; for hole 1,
        // k is 1, so x = r2 × 360, and the same r2 scales both x and y.
        const float r2 = y / ((i < 2 ? 0.675f : 0.3f) * 320.0f);
        EXPECT_GE(r2, 0.8f);
        EXPECT_LT(r2, 1.0f);
        EXPECT_NEAR(x, r2 * 120.0f * static_cast<float>(2 * (i % 2) + 1), 1e-3f);
    }
    // Only four holes were used, so the fifth node stays hidden.
    EXPECT_FALSE(west->holes[4]->isVisible());
    // Fifteen more seconds show that the attack neither reports again nor fires another volley.
    for (int i = 0; i < 60 * 15; ++i) step(west);
    EXPECT_EQ(world->finishedAttacks, before + 1);
    EXPECT_EQ(playing(611), 4u);
}

TEST_F(MagicSpaceWestAndHeroBossesTest, HeartReversesTheDragUntilItsWarningsEnd) {
    auto* heart = show(CCMaluEffect::create(world));
    ASSERT_NE(heart->burst, nullptr);
    ASSERT_NE(heart->warnTop, nullptr);
    EXPECT_FLOAT_EQ(heart->resolutionFactor, 0.5f);
    // At round 1 the reversal is 0.08, so the drag scale becomes -0.08.
    attack(heart, 1);
    EXPECT_FLOAT_EQ(world->scrollSpeedScale, -0.08f);
    EXPECT_TRUE(heart->figure->isVisible());
    EXPECT_EQ(playing(616), 1u);
    // A pause freezes the figure's step in.
    for (int i = 0; i < 10; ++i) step(heart);
    heart->pauseEffect();
    const float x = heart->figure->getPositionX();
    for (int i = 0; i < 60; ++i) step(heart);
    EXPECT_FLOAT_EQ(heart->figure->getPositionX(), x);
    heart->resumeEffect();
    int frames = 0;
    while (!heart->warnTop->isVisible() && frames++ < 600) step(heart);
    // Phase 4 has been reached by the time the top warning shows, and the burst is already hidden.
    EXPECT_EQ(heart->phase, 4);
    EXPECT_FALSE(heart->burst->isVisible());
    EXPECT_FLOAT_EQ(world->scrollSpeedScale, -0.08f);
    const double seconds = runAttack(heart, 20.0);
    // Measured from the warning phase, the attack reports after the 10 s warnLength, within 0.05
    // s.
    EXPECT_NEAR(seconds, 10.0, 0.05);
    EXPECT_FLOAT_EQ(world->scrollSpeedScale, 1.0f);
    EXPECT_FALSE(heart->warnTop->isVisible());
    EXPECT_FALSE(heart->figure->isVisible());
    EXPECT_TRUE(heart->attackIdle);
}

TEST_F(MagicSpaceWestAndHeroBossesTest, GourdBossTakesTimeOnceWithoutReportingAndTheSkillReports) {
    auto* gourd = show(CCHuluwaEffect::create(world));
    ASSERT_NE(gourd->gourd, nullptr);
    // Clock before and after one boss gourd: 25 ends at 17, while 15 and 7 both end at 10.
    const float expectedLeft[][2] = {{25.0f, 17.0f}, {15.0f, 10.0f}, {7.0f, 10.0f}};
    for (const auto& clock : expectedLeft) {
        world->timeLeft = clock[0];
        attack(gourd, 0);
        bool shown = false;
        // Eight seconds are enough for the gourd to show and then go; shown records whether it was
        // visible on any frame.
        for (int i = 0; i < 60 * 8; ++i) {
            step(gourd);
            shown = shown || gourd->gourd->isVisible();
        }
        EXPECT_TRUE(shown);
        EXPECT_FALSE(gourd->gourd->isVisible());
        EXPECT_FLOAT_EQ(world->timeLeft, clock[1]);
    }
    // The boss gourd never reports a finished attack; playing(614) counts three and playing(615)
    // none.
    EXPECT_EQ(world->finishedAttacks, 0);
    EXPECT_EQ(playing(614), 3u);
    EXPECT_EQ(playing(615), 0u);

    // As a skill the gourd leaves this clock at 30 and reports its end once.
    gourd->thrownAsSkill = 1;
    world->timeLeft = 30.0f;
    attack(gourd, 0);
    // A pause in the middle of the step in freezes it; the sequence goes on after it.
    for (int i = 0; i < 10; ++i) step(gourd);
    gourd->pauseEffect();
    const float x = gourd->figure->getPositionX();
    for (int i = 0; i < 120; ++i) step(gourd);
    EXPECT_FLOAT_EQ(gourd->figure->getPositionX(), x);
    EXPECT_EQ(world->finishedAttacks, 0);
    gourd->resumeEffect();
    const double seconds = runAttack(gourd, 10.0);
    // The skill run lasts more than 4 s after the resume.
    EXPECT_GT(seconds, 4.0);
    EXPECT_FLOAT_EQ(world->timeLeft, 30.0f);
    EXPECT_EQ(world->finishedAttacks, 1);
}

TEST_F(MagicSpaceWestAndHeroBossesTest, ButterfliesFlyForTheirLengthReportOnceAndSettle) {
    // A fixed seed makes the random flight paths repeat on every run.
    std::srand(9);
    auto* butterflies = show(CCChangEffect::create(world));
    ASSERT_EQ(butterflies->butterflies.count(), 20u);
    const auto butterfly = [&](unsigned int i) {
        return static_cast<engine2d::CCNode*>(butterflies->butterflies.objectAtIndex(i));
    };
    attack(butterflies, 0);
    const double seconds = runAttack(butterflies, 30.0);
    // The butterflies report after their 15 s attackLength.
    EXPECT_NEAR(seconds, 15.0, 0.05);
    // Wings stay visible after the report while the butterflies go on to settle.
    EXPECT_TRUE(CCChangEffect::wingsOf(butterfly(0))->isVisible());
    for (int i = 0; i < 60 * 11; ++i) step(butterflies);
    EXPECT_EQ(world->finishedAttacks, 1);
    std::vector<CCPoint> settled;
    for (unsigned int i = 0; i < 20; ++i) {
        settled.push_back(butterfly(i)->getPosition());
        EXPECT_GT(settled.back().x, 0.0f);
        EXPECT_LT(settled.back().x, 480.0f);
    }
    // Settled butterflies no longer move: a second later every position is exactly the same.
    for (int i = 0; i < 60; ++i) step(butterflies);
    for (unsigned int i = 0; i < 20; ++i) EXPECT_TRUE(butterfly(i)->getPosition().equals(settled[i])) << i;
    // A skill puts back ten; the other ten start from where they settled.
    butterflies->thrownAsSkill = 1;
    attack(butterflies, 0);
    // The skill resetCount is 10, so butterflies 0 to 9 restart with x below 12 or from 480 to
    // 492, while 10 to 19 keep their settled points.
    for (unsigned int i = 0; i < 20; ++i) {
        const CCPoint at = butterfly(i)->getPosition();
        if (i < 10) {
            EXPECT_TRUE(at.x < 12.0f || (at.x >= 480.0f && at.x < 492.0f)) << i;
        } else {
            EXPECT_TRUE(at.equals(settled[i])) << i;
        }
    }
}

TEST_F(MagicSpaceWestAndHeroBossesTest, ButterflyCurvesAreFiniteAndLeaveAlongTheRotationInDegrees) {
    CCPoint first;
    CCPoint second;
    // At 90 degrees from (0, 0) to (100, 0), the first control point is 100 above the start and
    // the second is at (200, 0), past the end.
    CCChangEffect::controlPoints(90.0f, CCPoint(0, 0), CCPoint(100, 0), first, second);
    EXPECT_NEAR(first.x, 0.0f, 1e-3f);
    EXPECT_NEAR(first.y, 100.0f, 1e-3f);
    EXPECT_NEAR(second.x, 200.0f, 1e-3f);
    EXPECT_NEAR(second.y, 0.0f, 1e-3f);
    // Equal start and end points, a distance of zero, must still give finite control points; at 0
    // degrees the first lies 100 to the right, at x 150.
    CCChangEffect::controlPoints(0.0f, CCPoint(50, 50), CCPoint(50, 50), first, second);
    EXPECT_TRUE(std::isfinite(second.x) && std::isfinite(second.y));
    EXPECT_NEAR(first.x, 150.0f, 1e-3f);
}

TEST_F(MagicSpaceWestAndHeroBossesTest, ChiefShieldBouncesInItsAreaForItsLengthThenLeaves) {
    int z = 0;
    auto* chief = show(static_cast<BossChiefEffect*>(createCharacterBoss(11, world, z)));
    ASSERT_NE(chief->chief, nullptr);
    attack(chief, 0);  // 15 s at scale 1.0
    EXPECT_TRUE(chief->chief->isVisible());
    int frames = 0;
    while (!chief->running && frames++ < 600) step(chief);
    ASSERT_TRUE(chief->running);
    EXPECT_FALSE(chief->chief->isVisible());
    EXPECT_EQ(playing(617), 1u);
    EXPECT_TRUE(chief->shield->copies[0]->isVisible());

    // Pausing stops the shield in place.
    for (int i = 0; i < 30; ++i) step(chief);
    chief->pauseEffect();
    const CCPoint held = chief->shield->copies[0]->getPosition();
    for (int i = 0; i < 30; ++i) step(chief);
    EXPECT_TRUE(chief->shield->copies[0]->getPosition().equals(held));
    chief->resumeEffect();

    // Once in, the head stays within the area widened by 60 on each side until it leaves.
    double seconds = 0.0;
    int turns = 0;
    while (!chief->done && seconds < 60.0) {
        // A change in direction across one step counts as a turn, one for each bounce.
        const CCPoint heading = chief->direction;
        step(chief);
        seconds += kFrameSeconds;
        turns += heading.equals(chief->direction) ? 0 : 1;
        const CCPoint head = chief->shield->copies[0]->getPosition();
        // The bounds apply only between the first entry and the exit: 480 by 240 widened by 60
        // gives x from -60 to 540 and y from -60 to 300.
        if (!chief->firstEntry && !chief->done) {
            EXPECT_GE(head.x, -60.0f);
            EXPECT_LE(head.x, 540.0f);
            EXPECT_GE(head.y, -60.0f);
            EXPECT_LE(head.y, 300.0f);
        }
    }
    EXPECT_GT(turns, 5);
    EXPECT_GT(seconds, 14.0);
    EXPECT_FALSE(chief->firstEntry);
    EXPECT_TRUE(chief->done);
    EXPECT_FALSE(chief->running);
    EXPECT_FALSE(chief->shield->copies[0]->isVisible());
    // The count from playing(617) drops back to 0 once the shield is gone.
    EXPECT_EQ(playing(617), 0u);
    EXPECT_EQ(world->finishedAttacks, 1);
    const CCPoint out = chief->shield->copies[0]->getPosition();
    // The head ends outside the widened area.
    EXPECT_TRUE(out.x < -60.0f || out.x > 540.0f || out.y < -60.0f || out.y > 300.0f);
    // Another second of steps must not report the attack again.
    for (int i = 0; i < 60; ++i) step(chief);
    EXPECT_EQ(world->finishedAttacks, 1);
}

}  // namespace
