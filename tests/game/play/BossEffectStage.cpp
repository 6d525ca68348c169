/*
 * Fixture code for boss effects on the effect stage. BossEffectWorld hands out the objects queued
 * in picks in order, and nullptr once the queue is empty. SetUp puts in a 480 x 40 HUD band and a
 * new world. TearDown deletes the placed objects, releases the world and restores the band.
 * addBoard must come before placeObject, which adds its sprite to board.
 */
#include "tests/game/play/BossEffectStage.h"

#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/PlayModes.h"
#include "game/play/bosses/CCBossEffect.h"
#include "game/play/hud/GameFrame.h"
#include "game/play/world/PlacedObject.h"
#include "game/ui/CCScrollLayer.h"

namespace playtest {

using Brivel::PlacedObject;
using engine2d::CCPoint;
using engine2d::CCSize;

// First in, first out, so a test knows which object the boss will get next.
PlacedObject* BossEffectWorld::pickRandomVisibleObject() {
    if (picks.empty()) return nullptr;
    PlacedObject* object = picks.front();
    picks.pop_front();
    return object;
}

void BossEffectStage::SetUp() {
    PlayStage::SetUp();
    // The band is a global, so the saved value is put back in TearDown.
    savedBand_ = Brivel::kHudBandSize;
    Brivel::kHudBandSize = CCSize(480.0f, 40.0f);
    world = new BossEffectWorld();
}

void BossEffectStage::TearDown() {
    for (PlacedObject* object : objects) delete object;
    world->release();
    Brivel::kHudBandSize = savedBand_;
    PlayStage::TearDown();
}

void BossEffectStage::step(Brivel::CCBossEffect* effect) {
    // The boss logic updates first, and then the stage frame moves the armatures.
    effect->update(static_cast<float>(kFrameSeconds));
    frame(kFrameSeconds);
}

void BossEffectStage::attack(Brivel::CCBossEffect* effect, int round) {
    // The round number sets both the duration and the strength of the attack.
    effect->setAttackDuration(round);
    effect->setAttackStrength(round);
    effect->startAttack();
}

double BossEffectStage::runAttack(Brivel::CCBossEffect* effect, double limit) {
    const int before = world->finishedAttacks;
    // Returns the elapsed time of the frame whose step changed the count. For example, a change on
    // the third step returns 3 * kFrameSeconds.
    for (double t = 0; t < limit; t += kFrameSeconds) {
        step(effect);
        if (world->finishedAttacks != before) return t + kFrameSeconds;
    }
    return -1.0;
}

void BossEffectStage::addBoard() {
    board = CCScrollLayer::create();
    world->addChild(board);
    world->boardScroll = board;
    world->timeLeft = 60.0f;
    // The world is set up before it starts playing.
    world->beginSetUp();
    world->startPlaying();
}

PlacedObject* BossEffectStage::placeObject(const CCPoint& at) {
    // Each object shares the fixture's record and is 40 x 40 with no angle.
    auto* object = new PlacedObject(world, &record, at, CCSize(40.0f, 40.0f), 0.0f, false);
    object->fittedSize = CCSize(40.0f, 40.0f);
    object->sprite = engine2d::CCSprite::createWithSpriteFrame(
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("part.png"));
    object->sprite->setPosition(at);
    board->addChild(object->sprite, 1);
    objects.push_back(object);
    return object;
}

}  // namespace playtest
