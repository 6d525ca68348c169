/*
 * Moves one sprite back and forth between two turning points at a steady speed, rocking it in
 * small steps, for the Egypt boss's attack. startAttack only shows the node, resets the clock and
 * plays the sound, so each attack continues from the position and direction the last one left.
 * update advances x, turns at the ends and steps the wobble. It checks for the end only at a turn:
 * once elapsed exceeds attackLength, the node hides and reports.
 */
#include "game/play/bosses/CCEgyptBossEffect.h"

#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/SoundManager.h"
#include "game/play/effects/EffectArt.h"

namespace Brivel {

namespace {

constexpr SoundId kSoundFlight = 603;
constexpr float kWobbleSeconds = 0.1f;
constexpr float kWobbleStep = 5.0f;   // degrees
constexpr float kWobbleMost = 10.0f;  // degrees

}  // namespace

CCEgyptBossEffect* CCEgyptBossEffect::create(CCBossDelegate* owner) {
    auto* effect = new CCEgyptBossEffect();
    if (!effect->initWithWorld(owner)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool CCEgyptBossEffect::init() {
    if (!CCBossEffect::init()) return false;
    figure = spriteOfFrame("big1.png");
    engine2d::CCSize size;
    if (figure) {
        const engine2d::CCSize content = figure->getContentSize();
        // The turning points use 1.2 times the artwork scale while the sprite is drawn at 1.4, so
        // the hidden left turn is based on the smaller size.
        size = engine2d::CCSize(content.width * gArtworkScale * 1.2f, content.height * gArtworkScale * 1.2f);
        figure->setScale(gArtworkScale * 1.4f);
    }
    leftTurn = engine2d::CCPoint(-0.5f * size.width, 0.75f * size.height);
    rightTurn = engine2d::CCPoint(roundWidth(), 0.5f * size.height);
    position = leftTurn;
    if (figure) {
        figure->setPosition(position);
        addChild(figure);
    }
    setFacingRight(true);
    movingLeft = false;
    wobbleUp = true;
    wobbleAngle = 0.0f;
    attackLength = 15;
    attackIdle = true;
    return true;
}

bool CCEgyptBossEffect::handleTouchEnded(const engine2d::CCPoint& point) {
    (void)point;
    return false;
}

bool CCEgyptBossEffect::handleTouchBegan(const engine2d::CCPoint& point) {
    (void)point;
    return false;
}

void CCEgyptBossEffect::startAttack() {
    setVisible(true);
    attackIdle = false;
    elapsed = 0.0f;
    SoundManager::sharedSoundManager()->playEffect(kSoundFlight);
}

int CCEgyptBossEffect::getAttackInterval(int round) {
    (void)round;
    return thrownAsSkill == 1 ? 10 : 8;
}

void CCEgyptBossEffect::setAttackDuration(int round) {
    attackLength = thrownAsSkill != 0 ? 12 : byRound(round, 10, 15, 20);
}

void CCEgyptBossEffect::update(float dt) {
    if (attackIdle) return;
    elapsed += dt;
    wobbleTimer += dt;
    const float step = dt * speed;
    position.x += movingLeft ? -step : step;
    // y is pinned every frame, so only x travels.
    position.y = leftTurn.y;

    bool over = false;
    bool turned = false;
    if (movingLeft && position.x < leftTurn.x) {
        movingLeft = false;
        setFacingRight(true);
        turned = true;
    } else if (!movingLeft && position.x > rightTurn.x) {
        movingLeft = true;
        setFacingRight(false);
        turned = true;
    }
    if (turned) {
        // Checked only on turning, so an attack runs until the first turn after attackLength
        // seconds. For example, a 10 s attack whose figure turns at 9.8 s and at 13 s ends at 13
        // s.
        over = elapsed > static_cast<float>(attackLength);
        SoundManager::sharedSoundManager()->playEffect(kSoundFlight);
    }

    // At most one 5-degree step happens per frame. The timer drops by 0.1 s only, so a long frame
    // leaves the remainder for later frames. The angle cycles 0, 5, 10, 5, 0, 5 and so on.
    if (wobbleTimer > kWobbleSeconds) {
        wobbleTimer -= kWobbleSeconds;
        wobbleAngle += wobbleUp ? kWobbleStep : -kWobbleStep;
        if (figure) figure->setRotation(wobbleAngle);
        if (wobbleAngle >= kWobbleMost) {
            wobbleUp = false;
        } else if (wobbleAngle <= 0.0f) {
            wobbleUp = true;
        }
    }

    if (figure) figure->setPosition(position);
    if (over) {
        setVisible(false);
        attackIdle = true;
        reportAttackFinished();
    }
}

void CCEgyptBossEffect::setFacingRight(bool right) {
    if (figure) figure->setFlipX(right);
}

}  // namespace Brivel
