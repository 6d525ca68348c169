/*
 * Fills the picture node of an image widget from an image file or a sprite-frame name. load
 * ignores kinds it does not know. Otherwise it tries loadInto, and on failure writes one warning
 * and hands back an empty picture node. Callers must keep the node that load returns, because a
 * failed nine-slice load gives a different node.
 */
#include "engine/extension/gui/UITextureLoader.h"

#include "engine/base/CCLog.h"
#include "engine/extension/controls/CCScale9Sprite.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTextureCache.h"

#include <cassert>

namespace engine2d::extension {

namespace {

// The picture is looked up first, so a miss is reported once, here, and nothing half-built
// stays behind.
bool loadInto(CCNodeRGBA* renderer, const char* name, int kind) {
    auto* scale9 = dynamic_cast<CCScale9Sprite*>(renderer);
    auto* sprite = dynamic_cast<CCSprite*>(renderer);
    // Only these two node types are supported. The dynamic casts pick the matching init call.
    assert((scale9 || sprite) && "UITextureLoader: the renderer must be a sprite or a nine-slice sprite");
    if (kind == kUITextureKindFile) {
        // The texture cache is asked first, so a missing file fails before initWithFile changes
        // the node.
        if (!CCTextureCache::sharedTextureCache()->addImage(name)) return false;
        return scale9 ? scale9->initWithFile(name) : sprite->initWithFile(name);
    }
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(name);
    // An unknown frame name returns false and leaves the node untouched.
    if (!frame) return false;
    return scale9 ? scale9->initWithSpriteFrame(frame) : sprite->initWithSpriteFrame(frame);
}

CCNodeRGBA* emptied(CCNodeRGBA* renderer) {
    if (auto* sprite = dynamic_cast<CCSprite*>(renderer)) {
        // Re-initialising with no texture keeps the same node, so the caller's pointer and its
        // place in the tree stay valid.
        sprite->init();
        return sprite;
    }
    // The new nine-slice sprite copies position and visibility. It takes the old node's place only
    // if that node had a parent; without one, it comes back unattached.
    CCNodeRGBA* empty = UITextureLoader::createRenderer(true);
    empty->setPosition(renderer->getPosition());
    empty->setVisible(renderer->isVisible());
    if (CCNode* parent = renderer->getParent()) {
        parent->addChild(empty, renderer->getZOrder(), renderer->getTag());
        renderer->removeFromParentAndCleanup(true);
    }
    return empty;
}

}  // namespace

CCNodeRGBA* UITextureLoader::createRenderer(bool scale9) {
    if (scale9) return CCScale9Sprite::create();
    return CCSprite::create();
}

CCNodeRGBA* UITextureLoader::load(CCNodeRGBA* renderer, const char* name, int kind, const char* owner) {
    // Unknown kinds are neither loaded nor logged.
    if (kind != kUITextureKindFile && kind != kUITextureKindSpriteFrame) return renderer;
    // A null name goes straight to the failure path, where the log shows it as an empty string.
    if (name && loadInto(renderer, name, kind)) return renderer;
    ccLog(LogLevel::Warning, "gui", "%s: cannot load %s '%s'", owner,
          kind == kUITextureKindFile ? "image" : "sprite frame", name ? name : "");
    return emptied(renderer);
}

}  // namespace engine2d::extension
