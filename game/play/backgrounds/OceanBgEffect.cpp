/*
 * Runs the ocean bubble background. init creates a pool of count hidden bubble sprites. Each play
 * draws one column and launches up to five bubbles that are not already shown up that column, each
 * with a bubble action. Bubbles still rising from an earlier play are skipped, so the pool size
 * bounds how many rise at once.
 */
#include "game/play/backgrounds/OceanBgEffect.h"

#include "engine/base/CCPointExtension.h"
#include "game/foundation/RandomHelpers.h"
#include "game/play/effects/PlayMath.h"
#include "game/ui/CCBubble.h"
#include "game/ui/CCBubbleSprite.h"

namespace Brivel {

namespace {

constexpr int kBubblesPerPlay = 5;
constexpr float kStartHeight = 30.0f;

}  // namespace

OceanBgEffect* OceanBgEffect::create(engine2d::CCNode* owner, int width, int height, int count) {
    auto* effect = new OceanBgEffect();
    if (!effect->initWithValues(owner, width, height, count)) {
        delete effect;
        return nullptr;
    }
    effect->autorelease();
    return effect;
}

bool OceanBgEffect::initWithValues(engine2d::CCNode* owner, int width, int height, int count) {
    if (!CCNode::init()) return false;
    for (int i = 0; i < count; ++i) {
        CCBubbleSprite* bubble = CCBubbleSprite::create("paopao.png");
        // Creation stops at the first failure, so the pool can be smaller than count.
        if (!bubble) break;
        bubble->setScale(0.3f);
        bubble->setVisible(false);
        bubbles_.push_back(bubble);
        addChild(bubble);
    }
    owner_ = owner;
    started_ = false;
    riseDivisor_ = 20.0f;
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    count_ = static_cast<float>(count);
    return true;
}

void OceanBgEffect::play() {
    const float x = static_cast<float>(randomInt(0, static_cast<int>(width_)));
    const int skipDraw = randomInt(0, 20);
    // The first play always launches; a later play is skipped when the draw is 0 or 1.
    if (started_ && skipDraw < 2) return;
    started_ = true;
    const float rise = 60.0f * randomFloat(0.95f, 1.15f);
    // The first bubble gets a scale of 0.10 to 0.20 and each later one is 0.02 smaller: starting
    // at 0.15, five bubbles get 0.15, 0.13, 0.11, 0.09 and 0.07.
    float scale = static_cast<float>(randomInt(10, 20)) / 100.0f;
    const float phase = randomFloat(kPi / 4.0f, kPi);
    float offset = 0.0f;
    int launched = 0;
    for (CCBubbleSprite* bubble : bubbles_) {
        if (bubble->isShown()) continue;
        bubble->setScale(scale);
        const engine2d::CCPoint from(x, kStartHeight);
        // Bubbles fly from 30 points up to 100 points above the height, truncated to whole points:
        // a height of 480 gives a 550-point flight that takes 27.5 seconds with the divisor of 20.
        const engine2d::CCPoint to(x, static_cast<float>(static_cast<int>(height_ + 100.0f)));
        bubble->setPosition(from);
        const float seconds = engine2d::ccpDistance(from, to) / riseDivisor_;
        bubble->runAction(CCBubble::create(seconds, from, to, offset, phase, rise));
        bubble->setVisible(true);
        scale = (scale * 100.0f - 2.0f) / 100.0f;
        if (++launched >= kBubblesPerPlay) break;
        // The next bubble's offset adds twice its height at the reduced scale, so each bubble in a
        // column gets a larger offset than the one before; after the fifth launch the loop ends
        // before this step.
        offset += 2.0f * scale * bubble->getContentSize().height;
    }
}

}  // namespace Brivel
