/*
 * The hand is made once and hidden, then pointed and hidden again as a tutorial moves on. Pointing
 * replaces any running bob, and the bob is a forever-repeating pair of opposite moves, so the hand
 * is back on its point after each 0.6 s cycle.
 */
#include "game/ui/GuideHand.h"

#include "engine/base/CCGeometry.h"
#include "engine/base/CCLog.h"
#include "engine/core/CCMoveBy.h"
#include "engine/core/CCNode.h"
#include "engine/core/CCRepeatForever.h"
#include "engine/core/CCSequence.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/DeviceProfiles.h"

namespace Brivel {

namespace {

constexpr const char* kHandFrame = "XingShou.png";
constexpr float kBobSeconds = 0.3f;
constexpr float kBobStep = 8.0f;  // points, down and left: toward the finger tip

}  // namespace

engine2d::CCSprite* createGuideHand() {
    engine2d::CCSpriteFrame* frame =
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(kHandFrame);
    engine2d::CCSprite* hand = nullptr;
    if (frame != nullptr) {
        hand = engine2d::CCSprite::createWithSpriteFrame(frame);
    } else {
        engine2d::ccLog(engine2d::LogLevel::Warning, "guide", "no sprite frame '%s'", kHandFrame);
        // An empty sprite keeps callers working with a real node even without the artwork.
        hand = engine2d::CCSprite::create();
    }
    if (hand == nullptr) return nullptr;
    hand->setScale(gArtworkScale);
    hand->setVisible(false);
    return hand;
}

void pointGuideHand(engine2d::CCNode* hand, const engine2d::CCPoint& at) {
    if (hand == nullptr) return;
    // Without this a second point would run two bobs at once, doubling the swing.
    hand->stopAllActions();
    hand->setPosition(at);
    hand->setVisible(true);
    hand->runAction(engine2d::CCRepeatForever::create(engine2d::CCSequence::createWithTwoActions(
        engine2d::CCMoveBy::create(kBobSeconds, engine2d::CCPoint(-kBobStep, -kBobStep)),
        engine2d::CCMoveBy::create(kBobSeconds, engine2d::CCPoint(kBobStep, kBobStep)))));
}

void hideGuideHand(engine2d::CCNode* hand) {
    if (hand == nullptr) return;
    // A hand hidden mid-bob keeps that offset until the next point sets its position.
    hand->stopAllActions();
    hand->setVisible(false);
}

}  // namespace Brivel
