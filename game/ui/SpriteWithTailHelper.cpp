/*
 * Makes a head sprite and fading copies of one frame as children of the parent, then keeps the
 * copies on a straight line behind wherever the owner puts the head. setPosition moves only
 * copies[0], and updateTail (directly or through update) places copies 1 onward from the head's
 * current position, so the head has to move first each frame.
 */
#include "game/ui/SpriteWithTailHelper.h"

#include "engine/base/CCLog.h"
#include "engine/core/CCNode.h"
#include "engine/graphics/CCSprite.h"

#include <algorithm>

SpriteWithTailHelper::SpriteWithTailHelper(engine2d::CCNode* parentNode, engine2d::CCSpriteFrame* frame,
                                           unsigned int copyCount, const engine2d::CCPoint& position,
                                           const engine2d::CCPoint& followDirection, float copySpacing)
    : parent(parentNode), count(copyCount), spacing(copySpacing), direction(followDirection) {
    if (!frame) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "trail", "no sprite frame for the trail");
        return;
    }
    for (unsigned int i = 0; i < count; ++i) {
        engine2d::CCSprite* sprite = engine2d::CCSprite::createWithSpriteFrame(frame);
        // A failed sprite is skipped, so copies can end up shorter than count, and then a copy's
        // index no longer matches its tag.
        if (!sprite) continue;
        const engine2d::CCSize size = sprite->getContentSize();
        // Each copy gets the smaller of its width over 1024 and its height over 682: a 512x341
        // frame gives 0.5, a 2048-wide one up to 2.
        baseScale = std::min(size.width / 1024.0f, size.height / 682.0f);
        sprite->setScale(baseScale);
        // With count 4, copies 1 to 3 get opacity 60, 40 and 20; the head is fully opaque.
        const float fade = (1.0f - static_cast<float>(i) / static_cast<float>(count)) * 80.0f;
        sprite->setOpacity(i == 0 ? 255 : static_cast<std::uint8_t>(static_cast<int>(fade)));
        sprite->setPosition(position);
        // z of count - i keeps the head on top; tag i is what setScale finds copies by.
        if (parent) parent->addChild(sprite, static_cast<int>(count - i), static_cast<int>(i));
        copies.emplace_back(sprite);
    }
}

SpriteWithTailHelper::~SpriteWithTailHelper() {
    // The CCRetained entries are released only after this body, when the vector is destroyed.
    for (engine2d::CCSprite* sprite : copies) sprite->removeFromParentAndCleanup(true);
}

void SpriteWithTailHelper::updateTail() {
    if (copies.empty()) return;
    const engine2d::CCPoint head = copies.front()->getPosition();
    for (std::size_t i = 1; i < copies.size(); ++i) {
        // direction is used as given, not normalised: (1, 0) with spacing 10 puts copy 2 at head -
        // (20, 0).
        copies[i]->setPosition(head - direction * (static_cast<float>(i) * spacing));
    }
}

void SpriteWithTailHelper::update(float dt) {
    (void)dt;
    updateTail();
}

void SpriteWithTailHelper::setVisible(bool visible) {
    for (engine2d::CCSprite* sprite : copies) sprite->setVisible(visible);
}

void SpriteWithTailHelper::setPosition(const engine2d::CCPoint& position) {
    if (!copies.empty()) copies.front()->setPosition(position);
}

void SpriteWithTailHelper::setScale(float factor) {
    if (!parent) return;
    for (unsigned int i = 0; i < count; ++i) {
        // Looked up by tag on the parent, so any other child of it tagged 0 to count - 1 is scaled
        // as well.
        if (engine2d::CCNode* copy = parent->getChildByTag(static_cast<int>(i))) copy->setScale(factor * baseScale);
    }
}
