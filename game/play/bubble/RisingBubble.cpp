/*
 * Builds a bubble sprite scaled to kSize that carries a picture of one library object, drawing a
 * random object when none is given. kind() reports the carried object's kind, or ordinary when the
 * bubble carries nothing.
 */
#include "game/play/bubble/RisingBubble.h"

#include "engine/graphics/CCSpriteFrameCache.h"
#include "game/foundation/ObjectLibrary.h"
#include "game/play/world/ObjectSprite.h"

#include <algorithm>

namespace Brivel {

namespace {

constexpr int kBubbleVariant = 3;
constexpr float kPictureScale = 1.2f;

bool ridesInBubble(const ObjectInfo* object) {
    // Time-bonus and bean objects, and null, never ride in a bubble.
    return object && object->kind != ObjectInfo::kTimeBonus && object->kind != ObjectInfo::kBean;
}

const ObjectInfo* drawObject() {
    const ObjectLibrary* library = ObjectLibrary::sharedLibrary();
    if (!library) return nullptr;
    // The library draws a special only rarely, and never an empty pick twice in a row for ever:
    // the draw is bounded all the same.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const ObjectInfo* object = library->pickObjectAtRandom(false, true, ObjectLibrary::kNoWorld);
        if (ridesInBubble(object)) return object;
    }
    // Also returns null when there is no library, in which case the bubble carries no picture.
    return nullptr;
}

}  // namespace

RisingBubble::RisingBubble(const ObjectInfo* carried) : object(carried ? carried : drawObject()) {
    engine2d::CCSpriteFrame* frame =
        engine2d::CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName("buble.png");
    engine2d::CCSprite* bubble = frame ? engine2d::CCSprite::createWithSpriteFrame(frame) : engine2d::CCSprite::create();
    if (!bubble) return;
    sprite.reset(bubble);
    const float width = bubble->getContentSize().width;
    if (width > 0.0f) bubble->setScale(kSize / width);
    if (!object) return;
    float w = 0.0f;
    float h = 0.0f;
    picture = createObjectSprite(*object, w, h, kBubbleVariant);
    if (!picture) return;
    // The picture is fitted inside a kSize square and then enlarged by 1.2. For a 50x100 picture
    // the scale is 1.2 * kSize / 100.
    if (w > 0.0f && h > 0.0f) picture->setScale(kPictureScale * std::min(kSize / w, kSize / h));
    picture->setPosition(engine2d::CCPoint(kSize, kSize));
    bubble->addChild(picture, 0, 0);
}

RisingBubble::~RisingBubble() = default;

int RisingBubble::kind() const { return object ? object->kind : ObjectInfo::kOrdinary; }

// True only when both objects exist and share pack and image names. Two nulls compare as
// different.
bool sameObjectName(const ObjectInfo* a, const ObjectInfo* b) {
    return a && b && a->packName == b->packName && a->imageName == b->imageName;
}

}  // namespace Brivel
