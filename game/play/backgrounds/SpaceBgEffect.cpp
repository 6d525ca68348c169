/*
 * Runs the space background. init registers the shared sprite sheet and creates a star armature
 * that starts its animation hidden and hides itself at each loop end. Unless meteors are turned
 * off, it also creates a pool of count hidden meteor sprites. play moves the star to a random
 * point in the middle half of the area and shows it, and hide hides it. launchMeteors is separate
 * from play and sends each meteor from just past the top right corner to a point below the bottom
 * edge.
 */
#include "game/play/backgrounds/SpaceBgEffect.h"

#include "engine/extension/armature/CCArmature.h"
#include "engine/extension/armature/CCArmatureAnimation.h"
#include "engine/extension/armature/CCArmatureDataManager.h"
#include "engine/graphics/CCSprite.h"
#include "game/foundation/RandomHelpers.h"
#include "game/play/effects/EffectArt.h"
#include "game/ui/CCMoveToDisapper.h"

#include <cmath>

namespace Brivel {

namespace {

constexpr float kRadiansToDegrees = 57.29577951f;

}  // namespace

SpaceBgEffect* SpaceBgEffect::create(engine2d::CCNode* owner, int width, int height, int count, bool noMeteors) {
    auto* effect = new SpaceBgEffect();
    if (!effect->initWithValues(owner, width, height, count, noMeteors)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool SpaceBgEffect::initWithValues(engine2d::CCNode* owner, int width, int height, int count, bool noMeteors) {
    if (!CCNode::init()) return false;
    engine2d::extension::CCArmatureDataManager::sharedArmatureDataManager()->addSpriteFrameFromFile(
        "animation/Ani32_3.plist", "animation/Ani32_3.png");
    // A missing star file leaves stars_ empty, so play and hide then do nothing.
    if (engine2d::extension::CCArmature* star = armatureFromFile("animation/TaiKongXing.ExportJson", "TaiKongXing")) {
        star->getAnimation()->MovementEventSignal.connect(this, &SpaceBgEffect::onStarMovement);
        // The animation runs from init while hidden; play only moves the star and shows it.
        star->getAnimation()->play("Action0");
        star->setVisible(false);
        star->setScale(0.5f);
        stars_.push_back(star);
        addChild(star);
    }
    if (!noMeteors) {
        for (int i = 0; i < count; ++i) {
            engine2d::CCSprite* meteor = spriteOfFrame("spa.png");
            // Creation stops at the first missing frame, so there can be fewer meteors than count.
            if (!meteor) break;
            meteor->setScale(0.3f);
            meteor->setVisible(false);
            meteors_.push_back(meteor);
            addChild(meteor);
        }
    }
    owner_ = owner;
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    count_ = static_cast<float>(count);
    noMeteors_ = noMeteors;
    meteorSpeed_ = 500.0f;
    return true;
}

void SpaceBgEffect::play() {
    // q and r are a quarter of the width and height, so the star lands between one and three
    // quarters of each: a width of 640 and a height of 480 give x from 160 to 480 and y from 120
    // to 360.
    const int q = static_cast<int>(width_ * 0.25f);
    const int r = static_cast<int>(height_ * 0.25f);
    const int dx = randomInt(0, 2 * q);
    const int dy = randomInt(0, 2 * r);
    const engine2d::CCPoint at(static_cast<float>(static_cast<int>(width_ * 0.25f + static_cast<float>(dx))),
                               static_cast<float>(static_cast<int>(height_ * 0.25f + static_cast<float>(dy))));
    for (engine2d::extension::CCArmature* star : stars_) {
        star->setPosition(at);
        star->setVisible(true);
    }
}

void SpaceBgEffect::hide() {
    for (engine2d::extension::CCArmature* star : stars_) star->setVisible(false);
}

void SpaceBgEffect::launchMeteors(int threshold) {
    for (engine2d::CCSprite* meteor : meteors_) {
        const int t = randomInt(0, 300);
        const int d = randomInt(0, 10);
        // A draw at or below the threshold hides the meteor instead of launching it; a threshold
        // of 10 or more hides every meteor.
        if (d <= threshold) {
            meteor->setVisible(false);
            continue;
        }
        // Every meteor starts 15 points past the width and height, and only its end point, t
        // points left of x 0 and 30 below y 0, is random.
        const engine2d::CCPoint from(static_cast<float>(static_cast<int>(width_ + 15.0f)),
                                     static_cast<float>(static_cast<int>(height_ + 15.0f)));
        const float dx = static_cast<float>(-t) - from.x;
        const float dy = -30.0f - from.y;
        meteor->setPosition(from);
        // The absolute run over the absolute drop gives the flight's angle from vertical: a path
        // 640 across and 480 down gives about 53 degrees.
        meteor->setRotation(std::atan2(std::fabs(dx), std::fabs(dy)) * kRadiansToDegrees);
        meteor->setVisible(true);
        // Flight time is the path length at 500 points per second, so that 800-point path takes
        // 1.6 seconds.
        const float seconds = std::sqrt(dx * dx + dy * dy) / meteorSpeed_;
        meteor->runAction(CCMoveToDisapper::create(seconds, engine2d::CCPoint(static_cast<float>(-t), -30.0f)));
    }
}

void SpaceBgEffect::onStarMovement(engine2d::extension::CCArmature* armature,
                                   engine2d::extension::MovementEventType type, const char* movementName) {
    (void)movementName;
    // Only a finished loop hides the star, and it stays hidden until the next play shows it again.
    if (type == engine2d::extension::MovementLoopComplete) armature->setVisible(false);
}

}  // namespace Brivel
