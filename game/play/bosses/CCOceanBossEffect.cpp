/*
 * Runs the ocean boss's attack as a per-frame state machine that is driven by update and by the
 * wave armature's movement events. startAttack only sets the slide-in state. From then on, slide
 * moves the figure left from start to turn, restarting the wave's begin movement and raising
 * pushing on each frame, and push shifts the playfield left for as long as pushing is 1. Once the
 * slide stops, onMovementEvent chains the completed begin into a counted run of cycles and then
 * the end movement, which sends the figure back out and closes the attack. state, pushing and
 * cycles are the only links between these steps.
 */
#include "game/play/bosses/CCOceanBossEffect.h"

#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/SoundManager.h"
#include "game/play/bosses/CCBossDelegate.h"
#include "game/play/effects/EffectArt.h"
#include "game/ui/CCScrollLayer.h"

#include <string>

namespace Brivel {

namespace {

using engine2d::extension::CCArmature;

constexpr SoundId kSoundWave = 607;
// At factor 1.5 and 60 frames a second, push moves the playfield 1.5 × 320 / 60 = 8 points per
// frame.
constexpr float kPushSpeed = 320.0f;  // points per second at factor 1
constexpr const char* kWaveBegin = "Ani_Sealevel_Sonic_Begin";
constexpr const char* kWaveCycle = "Ani_Sealevel_Sonic_Cycle";
constexpr const char* kWaveEnd = "Ani_Sealevel_Sonic_End";

}  // namespace

CCOceanBossEffect* CCOceanBossEffect::create(CCBossDelegate* owner) {
    auto* effect = new CCOceanBossEffect();
    if (!effect->initWithWorld(owner)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool CCOceanBossEffect::init() {
    if (!CCBossEffect::init()) return false;
    figure = spriteOfFrame("big3.png");
    if (figure) {
        figure->setScale(gArtworkScale);
        figureSize = scaledSizeOf(figure);
        addChild(figure);
    }
    const float band = hudBandHeight();
    // start puts the figure's centre half its width past the right edge, so the figure begins
    // fully off screen, and turn puts it half its width inside, so it stops fully on screen. With
    // a round width of 480 and a figure 100 wide, it slides from x 530 to x 430.
    start = engine2d::CCPoint(roundWidth() + figureSize.width / 2.0f, band + figureSize.height / 2.0f);
    turn = engine2d::CCPoint(roundWidth() - figureSize.width / 2.0f, band + figureSize.height / 2.0f);
    auto* manager = engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager();
    manager->addSpriteFrameFromFile("UI/M_1.plist", "UI/M_1.png");
    manager->addSpriteFrameFromFile("animation/Ani32_1.plist", "animation/Ani32_1.png");
    sonic = armatureFromFile("animation/Ani_Sealevel_Sonic.ExportJson", "Ani_Sealevel_Sonic");
    if (sonic) {
        sonic->setVisible(false);
        addChild(sonic);
        // Only these events clear pushing and report the attack finished.
        sonic->getAnimation()->MovementEventSignal.connect(this, &CCOceanBossEffect::onMovementEvent);
    }
    // At rest the figure sits exactly on start, which slide neither moves in kOut nor treats as
    // past start.x, so it stays put until startAttack.
    position = start;
    if (figure) figure->setPosition(position);
    state = kOut;
    pushing = 0;
    pushTime = 0.0f;
    pushFactor = 1.0f;
    return true;
}

bool CCOceanBossEffect::handleTouchEnded(const engine2d::CCPoint& point) {
    (void)point;
    return false;
}

bool CCOceanBossEffect::handleTouchBegan(const engine2d::CCPoint& point) {
    (void)point;
    return false;
}

void CCOceanBossEffect::startAttack() {
    attackIdle = false;
    state = kSlidingIn;
}

void CCOceanBossEffect::pauseEffect() {
    if (sonic) sonic->getAnimation()->pause();
}

void CCOceanBossEffect::resumeEffect() {
    if (sonic) sonic->getAnimation()->resume();
}

int CCOceanBossEffect::getAttackInterval(int round) {
    (void)round;
    return 20;
}

void CCOceanBossEffect::setAttackDuration(int round) { cycleCount = thrownAsSkill != 0 ? 3 : byRound(round, 3, 5, 6); }

void CCOceanBossEffect::setAttackStrength(int round) {
    pushFactor = thrownAsSkill != 0 ? 1.0f : byRound(round, 1.0f, 1.2f, 1.5f);
}

void CCOceanBossEffect::update(float dt) {
    slide(dt);
    if (pushing == 1) push(dt);
}

void CCOceanBossEffect::slide(float dt) {
    if (state == kSlidingIn) {
        position.x -= speed * dt;
        // The wave's start is played again on every frame of the slide in.
        if (sonic) {
            sonic->setPosition(engine2d::CCPoint(position.x, hudBandHeight() + 0.7f * figureSize.height));
            sonic->setVisible(true);
            sonic->getAnimation()->play(kWaveBegin);
        }
        // pushing is raised on every slide-in frame, so the playfield starts moving as soon as the
        // figure does, and pushTime keeps restarting until the figure reaches turn.
        pushing = 1;
        pushTime = 0.0f;
    } else if (state == kSlidingOut) {
        position.x += speed * dt;
    }
    // Passing turn ends the slide in and passing start ends the slide out. kAtTurn leaves the
    // figure still, and only then can the begin movement, restarted on every slide frame, run to
    // completion.
    if (position.x < turn.x) {
        state = kAtTurn;
    } else if (position.x > start.x) {
        state = kOut;
    }
    if (figure) figure->setPosition(position);
}

void CCOceanBossEffect::push(float dt) {
    pushTime += dt;
    if (!world || !world->getBoardScroll()) return;
    CCScrollLayer* field = world->getBoardScroll();
    const float x = field->getPositionX();
    // The push goes on while the field's left x plus its width is past the round width, that is,
    // until its right end reaches the right edge. The last step can overshoot by up to one frame's
    // move.
    if (x + world->getFieldSize().width > roundWidth()) field->setPositionX(x + pushFactor * -kPushSpeed * dt);
}

void CCOceanBossEffect::onMovementEvent(CCArmature* armature, engine2d::extension::MovementEventType type,
                                        const char* movementName) {
    // Only completions count, so the chain advances once per finished movement.
    if (type != engine2d::extension::MovementComplete && type != engine2d::extension::MovementLoopComplete) return;
    const std::string movement = movementName ? movementName : "";
    if (movement == kWaveBegin) {
        armature->getAnimation()->play(kWaveCycle);
        // The wave sound loops from here until the end movement completes.
        SoundManager::sharedSoundManager()->playEffect(kSoundWave, true);
        cycles = 0;
    } else if (movement == kWaveCycle) {
        ++cycles;
        // With cycleCount 3, the first two completions replay the cycle and the third starts the
        // end, so exactly three cycles play. The figure slides out while the end movement plays.
        if (cycles < cycleCount) {
            armature->getAnimation()->play(kWaveCycle);
        } else {
            state = kSlidingOut;
            armature->getAnimation()->play(kWaveEnd);
        }
    } else if (movement == kWaveEnd) {
        SoundManager::sharedSoundManager()->stopEffect(kSoundWave);
        armature->getAnimation()->stop();
        armature->setVisible(false);
        // Clearing pushing stops push; attackIdle and the report hand control back to the world.
        pushing = 0;
        attackIdle = true;
        reportAttackFinished();
    }
}

}  // namespace Brivel
