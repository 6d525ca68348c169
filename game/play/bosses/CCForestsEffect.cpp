/*
 * Moves one tree sprite between two ends widened by half its scaled width. update is a per-frame
 * state machine kept in speed, riseSpeed, slowFrames, shakeStep and falling: a slow stretch
 * counted in frames leads to a hop, the hop to a shake at a fixed height, the shake to a fall, and
 * the landing back to walking. move applies both speeds, starts the slow stretch and turns the
 * walker at the ends. In mode 1 a resting walker only advances its clocks.
 */
#include "game/play/bosses/CCForestsEffect.h"

#include "engine/graphics/CCSprite.h"
#include "game/foundation/DeviceProfiles.h"
#include "game/foundation/SoundManager.h"
#include "game/play/effects/EffectArt.h"
#include "game/play/hud/GameFrame.h"

namespace Brivel {

namespace {

constexpr SoundId kSoundShake = 606;
constexpr float kWalkSpeed = 200.0f;
constexpr float kSlowSpeed = 30.0f;
constexpr float kHopSpeed = 100.0f;
constexpr int kSlowFramesBeforeHop = 20;
constexpr int kHopRise = 200;
constexpr int kRiseGain = 5;
constexpr int kFallSpeed = -205;
constexpr float kSkew = 5.0f;  // degrees
constexpr float kTreeScale = 1.8f;

}  // namespace

CCForestsEffect* CCForestsEffect::create(const engine2d::CCPoint& left, const engine2d::CCPoint& right,
                                         int mode) {
    auto* walker = new CCForestsEffect();
    if (!walker->initWithEnds(left, right, mode)) {
        delete walker;
        return nullptr;
    }
    walker->autorelease();
    return walker;
}

bool CCForestsEffect::initWithEnds(const engine2d::CCPoint& left, const engine2d::CCPoint& right, int mode) {
    if (!CCNode::init()) return false;
    bossMode = mode;
    speed = kWalkSpeed;
    tree = spriteOfFrame("big5.png");
    if (tree) {
        tree->setScale(gArtworkScale * kTreeScale);
        // treeSize_ must be set before setEnds. Without the picture it stays zero and the ends are
        // not widened.
        treeSize_ = scaledSizeOf(tree);
    }
    setEnds(left, right);
    position = leftEnd;
    if (tree) addChild(tree);
    placeTree();
    setFacing(true);
    resting = true;
    return true;
}

void CCForestsEffect::setEnds(const engine2d::CCPoint& left, const engine2d::CCPoint& right) {
    leftEnd = engine2d::CCPoint(left.x - 0.5f * treeSize_.width, left.y);
    rightEnd = engine2d::CCPoint(right.x + 0.5f * treeSize_.width, right.y);
}

void CCForestsEffect::startWalk(const engine2d::CCPoint& left, const engine2d::CCPoint& right, int direction) {
    setEnds(left, right);
    resting = false;
    movingRight = true;
    walkTime = 0.0f;
    setFacing(direction != 0);
    riseSpeed = 0;
    slowFrames = 0;
    shakeStep = 0;
    falling = false;
    speed = kWalkSpeed;
    position = leftEnd;
    if (tree) tree->setAnchorPoint(engine2d::CCPoint(0.5f, 0.5f));
    placeTree();
}

void CCForestsEffect::setFacing(bool right) {
    facingRight = right;
    if (tree) tree->setFlipX(right);
}

void CCForestsEffect::update(float dt) {
    walkTime += dt;
    totalTime += dt;
    if (bossMode == 1 && resting) return;

    // Frames, not seconds, are counted at exactly the slow speed. At 20 the hop starts, and since
    // slowFrames stays 20 while speed is 100, each frame resets the hop to 100 sideways and 205 up
    // until the shake.
    if (speed == kSlowSpeed) ++slowFrames;
    if (slowFrames == kSlowFramesBeforeHop) {
        speed = kHopSpeed;
        riseSpeed = kHopRise + kRiseGain;
    } else if (riseSpeed > 39) {
        riseSpeed += kRiseGain;
    }

    // The shake, each stage tested on what the one before left, so two run in some frames.
    const float shakeHeight = (kHudBandSize.height + treeSize_.height) * 0.5f;
    const float skew = facingRight ? kSkew : -kSkew;
    // Trace: the first frame at the shake height makes the step 1. Then 4 becomes 6, 9 becomes 11
    // and 14 becomes 16 within single frames, and 19 reaches 20, which starts the fall in that
    // same frame.
    if ((position.y >= shakeHeight && shakeStep == 0) || (shakeStep >= 1 && shakeStep <= 4)) {
        if (shakeStep == 3) SoundManager::sharedSoundManager()->playEffect(kSoundShake);
        if (tree) tree->setAnchorPoint(engine2d::CCPoint(0.5f, 0.0f));
        shakeTo(skew);
    }
    if (shakeStep >= 5 && shakeStep <= 9) shakeTo(0.0f);
    if (shakeStep >= 10 && shakeStep <= 14) shakeTo(skew);
    if (shakeStep >= 15 && shakeStep <= 19) shakeTo(0.0f);
    // Step 20 stays until a turn, so this runs on every later frame. After landing, the check
    // below undoes it in the same frame, leaving speed at 200, and the growing slowFrames keeps
    // the hop from returning.
    if (shakeStep == 20) {
        falling = true;
        if (tree) tree->setAnchorPoint(engine2d::CCPoint(0.5f, 0.5f));
        riseSpeed = kFallSpeed;
        speed = kHopSpeed;
        ++slowFrames;
    }
    if (position.y <= 0.0f && falling) {
        riseSpeed = 0;
        falling = false;
        speed = kWalkSpeed;
    }
    move(movingRight, dt);
}

void CCForestsEffect::shakeTo(float skew) {
    if (tree) tree->setSkewX(skew);
    ++shakeStep;
    speed = 0.0f;
    riseSpeed = 0;
}

void CCForestsEffect::move(bool right, float dt) {
    position.x += right ? speed * dt : -speed * dt;
    position.y += static_cast<float>(riseSpeed) * dt;
    const float span = rightEnd.x - leftEnd.x;
    // x is compared with fractions of the span, not with offsets from leftEnd. With ends at -50
    // and 1010 the span is 1060, so the walker slows past x 212 going right or below 424 going
    // left, once per crossing.
    if (right && position.x > span / 5.0f && slowFrames == 0) speed = kSlowSpeed;
    if (!right && position.x < 2.0f * span / 5.0f && slowFrames == 0) speed = kSlowSpeed;

    const bool atRight = right && position.x > rightEnd.x;
    const bool atLeft = !right && position.x < leftEnd.x;
    if (atRight || atLeft) {
        // Reaching the left end turns the walker right, and the reverse at the right end. Hop and
        // shake state is cleared, and a timed walker rests only here.
        movingRight = atLeft;
        setFacing(atLeft);
        riseSpeed = 0;
        slowFrames = 0;
        shakeStep = 0;
        if (restAfter > 0.0f && walkTime > restAfter) {
            resting = true;
            walkTime = 0.0f;
        }
    }
    placeTree();
}

void CCForestsEffect::placeTree() {
    if (!tree) return;
    // While anchored at its bottom (the shake) the tree stands half its height lower, so that
    // it does not jump when the anchor changes.
    const bool bottomAnchored = tree->getAnchorPoint().y == 0.0f;
    tree->setPosition(bottomAnchored ? engine2d::CCPoint(position.x, position.y - 0.5f * treeSize_.height)
                                     : position);
}

}  // namespace Brivel
