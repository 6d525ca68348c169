/*
 * Runs the west city boss's attack. The cowboy armature plays begin, continued and end while a
 * volley of bullet holes is fired one by one across the screen, and the playfield's scroll speed
 * is held at kDragFactor throughout. update calls stepVolley each frame; nextShot is the next hole
 * to fire, and -1 means no volley is in progress. Once the last hole is out, fadeHoles is
 * scheduled 0.2 s later and fades the holes over fadeTime seconds. finishAttack runs fadeTime
 * seconds after that, restoring the scroll speed and reporting the end.
 */
#include "game/play/bosses/CCWestCityBossEffect.h"

#include "engine/core/CCFadeOut.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/SoundManager.h"
#include "game/play/bosses/CCBossDelegate.h"
#include "game/play/effects/EffectArt.h"

#include <string>

namespace Brivel {

namespace {

using engine2d::extension::CCArmature;

constexpr SoundId kSoundGun = 611;
constexpr float kFadeDelay = 0.2f;
constexpr int kNextShotFrame = 6;  // the next shot waits for this frame of the last hole
constexpr const char* kCowboyBegin = "Ani_Cowboy_BOSS_Begin";
constexpr const char* kCowboyContinued = "Ani_Cowboy_BOSS_Continued";
constexpr const char* kCowboyEnd = "Ani_Cowboy_BOSS_End";
constexpr const char* kBullet = "Ani_Cowboy_Bullet_Continued";

}  // namespace

CCWestCityBossEffect* CCWestCityBossEffect::create(CCBossDelegate* owner) {
    auto* effect = new CCWestCityBossEffect();
    if (!effect->initWithWorld(owner)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool CCWestCityBossEffect::init() {
    if (!CCBossEffect::init()) return false;
    auto* manager = engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    manager->addSpriteFrameFromFile("UI/M_1.plist", "UI/M_1.png");
    manager->addSpriteFrameFromFile("animation/Ani32_6.plist", "animation/Ani32_6.png");
    manager->addSpriteFrameFromFile("animation/Ani8_2.plist", "animation/Ani8_2.png");
    cowboy = armatureFromFile("animation/Ani_Cowboy_BOSS.ExportJson", "Ani_Cowboy_BOSS");
    if (cowboy) {
        cowboy->setScale(gArtworkScale);
        // The cowboy starts at 1.2 times the round width, off the right edge.
        cowboy->setPosition(engine2d::CCPoint(roundWidth() * 1.2f, 0.66f * scaledSizeOf(cowboy).height));
        cowboy->getAnimation()->MovementEventSignal.connect(this, &CCWestCityBossEffect::onMovementEvent);
        addChild(cowboy);
    }
    for (CCArmature*& hole : holes) {
        hole = armatureFromFile("animation/Ani_Cowboy_Bullet.ExportJson", "Ani_Cowboy_Bullet");
        if (!hole) continue;
        hole->setVisible(false);
        hole->setScale(gArtworkScale * 0.8f);
        hole->getAnimation()->MovementEventSignal.connect(this, &CCWestCityBossEffect::onMovementEvent);
        addChild(hole);
    }
    started = false;
    // nextShot -1 keeps stepVolley idle, and finished keeps update idle, until startAttack.
    nextShot = -1;
    fadeTime = 1;
    finished = true;
    bulletCount = 10;
    firstContinuedSeen = false;
    return true;
}

bool CCWestCityBossEffect::handleTouchEnded(const engine2d::CCPoint& point) {
    (void)point;
    return false;
}

bool CCWestCityBossEffect::handleTouchBegan(const engine2d::CCPoint& point) {
    (void)point;
    return false;
}

void CCWestCityBossEffect::startAttack() {
    for (CCArmature* hole : holes) {
        if (!hole) continue;
        // Stopping actions cancels any fade still running from the last volley. Opacity is
        // restored because a finished fade leaves the holes transparent.
        hole->stopAllActions();
        hole->setOpacity(255);
        hole->setVisible(false);
        hole->setPosition(engine2d::CCPoint());
        hole->getAnimation()->stop();
    }
    nextShot = 0;
    started = false;
    finished = false;
    attackIdle = false;
    volleysFired = 0;
    if (world) world->setScrollSpeedFactor(kDragFactor);
}

void CCWestCityBossEffect::pauseEffect() {
    if (cowboy) cowboy->getAnimation()->pause();
}

void CCWestCityBossEffect::resumeEffect() {
    if (cowboy) cowboy->getAnimation()->resume();
}

int CCWestCityBossEffect::getAttackInterval(int round) {
    (void)round;
    return thrownAsSkill == 1 ? 25 : 5;
}

void CCWestCityBossEffect::setAttackDuration(int round) {
    (void)round;
    // fadeTime is in seconds; it sets both the fade length and the wait before finishAttack.
    fadeTime = thrownAsSkill != 0 ? 6 : 10;
}

void CCWestCityBossEffect::setAttackStrength(int round) {
    if (thrownAsSkill != 0) {
        bulletCount = 6;
        return;
    }
    // Round 0 or less gives 4 bullets, round 1 gives 5, round 2 gives 6, and round 3 or more gives
    // 7.
    bulletCount = round <= 0 ? 4 : (round >= 3 ? 7 : 4 + round);
}

void CCWestCityBossEffect::update(float dt) {
    (void)dt;
    if (finished) return;
    if (!started) {
        // started is cleared in startAttack, so begin plays once per attack, on that attack's
        // first frame.
        if (cowboy) cowboy->getAnimation()->play(kCowboyBegin);
        started = true;
    }
    stepVolley();
    // The drag factor is applied again on every frame, not only in startAttack.
    if (world) world->setScrollSpeedFactor(kDragFactor);
}

void CCWestCityBossEffect::stepVolley() {
    if (nextShot == -1) return;
    // With bulletCount 6 the volley ends when nextShot reaches 6, after holes 0 to 5 have fired.
    if (nextShot > bulletCount - 1) {
        nextShot = -1;
        ++volleysFired;
        scheduleOnce(static_cast<engine2d::CCScheduleSelector>(&CCWestCityBossEffect::fadeHoles), kFadeDelay);
        return;
    }
    // The first hole has no previous hole to wait for.
    if (nextShot == 0) {
        fireShot();
        return;
    }
    CCArmature* hole = holes[static_cast<std::size_t>(nextShot)];
    CCArmature* last = holes[static_cast<std::size_t>(nextShot - 1)];
    const bool holeBusy = hole && hole->getAnimation()->getIsPlaying();
    // A later hole fires only when its own slot is not playing and the previous hole has reached
    // frame 6, or is missing. fireShot runs at most once per update, so shots are at least one
    // frame apart.
    const bool lastReady = !last || last->getAnimation()->getCurrentFrameIndex() >= kNextShotFrame;
    if (!holeBusy && lastReady) fireShot();
}

void CCWestCityBossEffect::fireShot() {
    const int i = nextShot;
    const int n = bulletCount;
    CCArmature* hole = holes[static_cast<std::size_t>(i)];
    SoundManager::sharedSoundManager()->playEffect(kSoundGun);
    const float r1 = randomFloat(0.8f, 1.0f);
    const float r2 = randomFloat(0.8f, 1.0f);
    const float step = roundWidth() / static_cast<float>(n);
    const float height = roundHeight();
    engine2d::CCPoint at;
    // The first n/2 holes go in an upper row at 0.675 of the height, and the rest go in a lower
    // row at 0.3, each at odd multiples of width/n. With n = 6 and a width of 480, both rows sit
    // at x 80, 240 and 400. With n = 5, the upper row gets 96 and 288 and the lower row 96, 288
    // and 480. The same random r2 multiplies both x and y.
    if (i < n / 2) {
        at = engine2d::CCPoint(r2 * step * static_cast<float>(2 * i + 1), r2 * 0.675f * height);
    } else {
        const int k = 2 * (i - n / 2) + 1;
        at = engine2d::CCPoint(r2 * step * static_cast<float>(k), r2 * 0.3f * height);
    }
    if (hole) {
        hole->getAnimation()->play(kBullet);
        hole->setVisible(true);
        // r1 varies each hole's size around the base 0.8 scale.
        hole->setScale(r1 * gArtworkScale * 0.8f);
        hole->setPosition(at);
    }
    ++nextShot;
}

void CCWestCityBossEffect::fadeHoles(float dt) {
    (void)dt;
    // Only this volley's holes are faded, capped at kHoleCount.
    for (int i = 0; i < bulletCount && i < kHoleCount; ++i) {
        if (holes[static_cast<std::size_t>(i)]) {
            holes[static_cast<std::size_t>(i)]->runAction(engine2d::CCFadeOut::create(static_cast<float>(fadeTime)));
        }
    }
    // With fadeTime 10 the attack ends 0.2 + 10 = 10.2 s after the volley's last shot.
    scheduleOnce(static_cast<engine2d::CCScheduleSelector>(&CCWestCityBossEffect::finishAttack),
                 static_cast<float>(fadeTime));
}

void CCWestCityBossEffect::finishAttack(float dt) {
    (void)dt;
    if (!world) return;
    finished = true;
    attackIdle = true;
    // The scroll speed returns to normal only here.
    world->setScrollSpeedFactor(1.0f);
    reportAttackFinished();
}

void CCWestCityBossEffect::onMovementEvent(CCArmature* armature, engine2d::extension::MovementEventType type,
                                           const char* movementName) {
    // The hole armatures share this handler, and their events stop here, so only the cowboy's
    // movements chain.
    if (armature != cowboy || type == engine2d::extension::MovementStart) return;
    const std::string name = movementName ? movementName : "";
    if (name == kCowboyBegin) {
        cowboy->getAnimation()->play(kCowboyContinued);
    } else if (name == kCowboyContinued) {
        cowboy->getAnimation()->play(kCowboyEnd);
        // Only marked: a volley that has started is never fired a second time, so its fade and
        // the attack's end are scheduled once.
        firstContinuedSeen = true;
    } else if (name == kCowboyEnd) {
        cowboy->getAnimation()->stop();
    }
}

}  // namespace Brivel
