/*
 * Runs the city boss's attack as a frame-driven chain over three armatures. update moves the
 * figure through the shared right-edge slide, and each turn that slideFigure reports makes a kiss
 * due. stepMarks then plays the kiss and stamps lipA, lipB, lipA and so on, starting each one once
 * the watched mark passes 90 % of its movement. placeLip counts every mark; when the count passes
 * lipCount, update hides them all and waits for the next turn. Only onMovementEvent ends the
 * attack: the first lip to complete after 10 s stops everything and reports.
 */
#include "game/play/bosses/CCCityBossEffect.h"

#include "engine/base/CCPointExtension.h"
#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/RandomHelpers.h"
#include "game/foundation/SoundManager.h"
#include "game/play/effects/EffectArt.h"

namespace Brivel {

namespace {

using engine2d::extension::CCArmature;

constexpr SoundId kSoundKiss = 609;
constexpr SoundId kSoundLips = 610;
constexpr const char* kKissMovement = "Ani_city_lip";
constexpr const char* kLipMovement = "Ani_city_lip01";
constexpr float kMarkDone = 0.9f;        // share of a movement after which the next mark comes
constexpr float kAttackSeconds = 10.0f;  // the first mark to end after this ends the attack

void stopAndHide(CCArmature* mark) {
    if (!mark) return;
    mark->getAnimation()->stop();
    mark->setVisible(false);
}

}  // namespace

// When initWithWorld fails, the new effect is deleted here rather than autoreleased, and the
// caller gets null.
CCCityBossEffect* CCCityBossEffect::create(CCBossDelegate* owner) {
    auto* effect = new CCCityBossEffect();
    if (!effect->initWithWorld(owner)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool CCCityBossEffect::init() {
    if (!RightEdgeBossEffect::init()) return false;
    figure = spriteOfFrame("big2.png");
    if (figure) figure->setScale(gArtworkScale);
    standOffRightEdge(figure);

    auto* manager = engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    manager->addSpriteFrameFromFile("animation/Ani8_2.plist", "animation/Ani8_2.png");
    kiss = armatureFromFile("animation/DuShiJiNeng.ExportJson", "DuShiJiNeng");
    lipA = armatureFromFile("animation/DuShiJiNenglipSmall.ExportJson", "DuShiJiNenglipSmall");
    // Built from the armature name alone, after the line above has passed that name's file to
    // armatureFromFile, so these two lines must keep their order.
    lipB = CCArmature::create("DuShiJiNenglipSmall");
    if (kiss) {
        kiss->setPosition(engine2d::CCPoint(roundWidth() / 2.0f, roundHeight() / 2.0f));
        kiss->setScale(gArtworkScale * 0.5f);
    }
    for (CCArmature* lip : {lipA, lipB}) {
        if (lip) lip->setScale(gArtworkScale);
    }
    // All three marks start hidden and send their movement events to onMovementEvent.
    for (CCArmature* mark : {lipA, lipB, kiss}) {
        if (!mark) continue;
        mark->setVisible(false);
        mark->getAnimation()->MovementEventSignal.connect(this, &CCCityBossEffect::onMovementEvent);
        addChild(mark);
    }
    if (figure) addChild(figure);

    movingLeft = true;
    sliding = true;
    kissDue = false;
    waitKissOrB = false;
    waitA = false;
    lipsPlaced = 0;
    attackIdle = true;
    return true;
}

bool CCCityBossEffect::handleTouchEnded(const engine2d::CCPoint& point) {
    (void)point;
    return false;
}

bool CCCityBossEffect::handleTouchBegan(const engine2d::CCPoint& point) {
    (void)point;
    return false;
}

// Resets the visit state only. The figure is not moved, and no mark appears before slideFigure
// next reports a turn.
void CCCityBossEffect::startAttack() {
    elapsed = 0.0f;
    attackIdle = false;
    sliding = true;
    kissDue = false;
    waitKissOrB = false;
    waitA = false;
    hideMarks();
    lipsPlaced = 0;
}

// Only the watched mark is paused. An earlier mark still finishing its last tenth keeps playing.
void CCCityBossEffect::pauseEffect() {
    if (currentMark) currentMark->getAnimation()->pause();
}

void CCCityBossEffect::resumeEffect() {
    if (currentMark) currentMark->getAnimation()->resume();
}

int CCCityBossEffect::getAttackInterval(int round) {
    (void)round;
    return thrownAsSkill == 1 ? 15 : 12;
}

void CCCityBossEffect::setAttackStrength(int round) { lipCount = thrownAsSkill == 1 ? byRound(round, 10, 15, 20) : 20; }

void CCCityBossEffect::update(float dt) {
    if (attackIdle) return;
    elapsed += dt;
    if (sliding) slide(dt);
    stepMarks();
    // The test is strictly greater, so a visit stamps lipCount + 1 marks: with lipCount 20, the
    // 21st placeLip trips it. kissDue stays false, so nothing more is stamped before the slide
    // turns again.
    if (lipsPlaced > lipCount) {
        sliding = true;
        waitKissOrB = false;
        waitA = false;
        kissDue = false;
        hideMarks();
        lipsPlaced = 0;
    }
}

void CCCityBossEffect::slide(float dt) {
    if (slideFigure(dt, figure) == SlideStep::kTurned) kissDue = true;
}

// The three steps run in order within one call. Each clears its own flag and sets the next, so a
// step can see a flag set earlier in the same frame.
void CCCityBossEffect::stepMarks() {
    if (kissDue) {
        if (kiss) {
            kiss->setVisible(true);
            kiss->getAnimation()->play(kKissMovement);
        }
        currentMark = kiss;
        kissDue = false;
        waitKissOrB = true;
        SoundManager::sharedSoundManager()->playEffect(kSoundKiss);
    }
    // After the kiss or lipB comes lipA. The two lip armatures alternate so that one can finish
    // its movement while the next starts.
    if (waitKissOrB && currentMark && (currentMark == kiss || currentMark == lipB) && nearlyDone(currentMark)) {
        placeLip(lipA);
        currentMark = lipA;
        waitKissOrB = false;
        waitA = true;
        SoundManager::sharedSoundManager()->playEffect(kSoundLips);
    }
    if (waitA && currentMark && currentMark == lipA && currentMark->getAnimation()->getIsPlaying() &&
        nearlyDone(currentMark)) {
        placeLip(lipB);
        currentMark = lipB;
        waitKissOrB = true;
        waitA = false;
        SoundManager::sharedSoundManager()->playEffect(kSoundLips);
    }
}

bool CCCityBossEffect::nearlyDone(CCArmature* mark) { return mark->getAnimation()->getCurrentPercent() > kMarkDone; }

void CCCityBossEffect::stopMarks() {
    sliding = false;
    kissDue = false;
    waitKissOrB = false;
    waitA = false;
    hideMarks();
}

void CCCityBossEffect::hideMarks() {
    stopAndHide(kiss);
    stopAndHide(lipA);
    stopAndHide(lipB);
}

void CCCityBossEffect::placeLip(CCArmature* mark) {
    // The mark is counted before the null check, so a missing armature still moves the visit
    // towards its end.
    ++lipsPlaced;
    const float quarterW = gDesignSize.width / 4.0f;
    const float quarterH = gDesignSize.height / 4.0f;
    const auto whole = [](float value) { return static_cast<float>(static_cast<int>(value)); };
    // Both coordinates are whole numbers from a quarter to three quarters of the design size. With
    // a width of 960, quarterW is 240 and x is 240 plus randomInt(0, 480). The tilt is a negative
    // rotation of up to 15 degrees.
    float x = whole(quarterW + static_cast<float>(randomInt(0, 2 * static_cast<int>(quarterW))));
    const float y = whole(quarterH + static_cast<float>(randomInt(0, 2 * static_cast<int>(quarterH))));
    const float rotation = -static_cast<float>(randomInt(0, 15));
    if (lipA) {
        // Not on top of the last mark: moved right by a lip's width and height.
        const engine2d::CCSize lip = scaledSizeOf(lipA);
        // Example: with a lip scaled to 80 by 50 and a point 30 from the last one, x shifts from
        // 300 to 430. y stays, and the shifted point is not tested again.
        if (engine2d::ccpDistance(lastLipPoint, engine2d::CCPoint(x, y)) < lip.width / 2.0f) {
            x = whole(whole(x + lip.width) + lip.height);
        }
    }
    lastLipPoint = engine2d::CCPoint(x, y);
    if (!mark) return;
    mark->setRotation(rotation);
    mark->setPosition(lastLipPoint);
    mark->setVisible(true);
    mark->getAnimation()->play(kLipMovement);
}

void CCCityBossEffect::onMovementEvent(CCArmature* armature, engine2d::extension::MovementEventType type,
                                       const char* movementName) {
    (void)movementName;
    if (type != engine2d::extension::MovementComplete) return;
    if (armature == kiss) {
        kiss->setVisible(false);
        return;
    }
    if (armature != lipA && armature != lipB) return;
    armature->setVisible(false);
    // Lips that complete before 10 s only hide. The first one after that stops the slide and the
    // marks and reports, just once, guarded by attackIdle.
    if (elapsed > kAttackSeconds && !attackIdle) {
        stopMarks();
        attackIdle = true;
        reportAttackFinished();
    }
}

}  // namespace Brivel
