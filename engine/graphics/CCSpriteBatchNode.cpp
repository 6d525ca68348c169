/*
 * Keeps a tree of CCSprites in one texture atlas so that they can be drawn together. Each sprite
 * added below the node is appended depth-first to m_pobDescendants, and its position there is both
 * its atlas index and its quad slot; removals shift the later indices down by one. Before drawing,
 * visit sorts reordered children and walks the tree again, swapping descendants and quads so that
 * atlas order matches draw order. draw lets each child refresh its quad through updateTransform,
 * then either queues a small atlas into CCQuadBatcher or draws the atlas with its own GL state.
 */
#include "engine/graphics/CCSpriteBatchNode.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCGridPass.h"
#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureAtlas.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/graphics/ccGLStateCache.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cassert>
#include <utility>

namespace engine2d {

namespace {

// draw compares the atlas's total quad count with this to decide whether to offer the quads to
// CCQuadBatcher.
constexpr unsigned int kMostQuadsToQueue = 128;

// Casts without a check, because the arrays passed here hold only sprites added through addChild
// and appendChild.
CCSprite* spriteAt(CCArray* array, unsigned int index) { return static_cast<CCSprite*>(array->objectAtIndex(index)); }

}  // namespace

CCSpriteBatchNode::~CCSpriteBatchNode() {
    // Sprites held elsewhere must not keep pointing at our atlas.
    if (m_pobDescendants) {
        for (CCObject* descendant : *m_pobDescendants) static_cast<CCSprite*>(descendant)->setBatchNode(nullptr);
    }
}

CCSpriteBatchNode* CCSpriteBatchNode::createWithTexture(CCTexture2D* texture, unsigned int capacity) {
    return ccCreateWith(new CCSpriteBatchNode(), [texture, capacity](CCSpriteBatchNode* node) {
        return node->initWithTexture(texture, capacity);
    });
}

CCSpriteBatchNode* CCSpriteBatchNode::create(const char* imageFile, unsigned int capacity) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(imageFile);
    if (!texture) return nullptr;
    return createWithTexture(texture, capacity);
}

// The atlas is built in a local and stored only on success, so a failing atlas init returns false
// before m_pobTextureAtlas changes.
bool CCSpriteBatchNode::initWithTexture(CCTexture2D* texture, unsigned int capacity) {
    if (!texture) return false;  // a texture that did not load, which has been logged
    // Reset to the premultiplied pair first, because updateBlendFunc only ever switches to
    // straight alpha and would otherwise keep an earlier pair.
    m_blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    if (capacity == 0) capacity = kDefaultCapacity;
    CCRetained<CCTextureAtlas> atlas;
    atlas.adopt(new CCTextureAtlas());
    if (!atlas->initWithTexture(texture, capacity)) return false;
    m_pobTextureAtlas = std::move(atlas);
    updateBlendFunc();

    // Created only when absent, so a second init keeps the existing children and descendants.
    if (!m_pChildren) {
        m_pChildren.reset(CCArray::createWithCapacity(capacity));
    }
    if (!m_pobDescendants) {
        m_pobDescendants.reset(CCArray::createWithCapacity(capacity));
    }
    setShaderProgram(CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionTextureColor));
    return true;
}

bool CCSpriteBatchNode::init() {
    // Starts with an empty texture and the default capacity (capacity 0).
    auto* texture = new CCTexture2D();
    texture->autorelease();
    return initWithTexture(texture, 0);
}

CCTexture2D* CCSpriteBatchNode::getTexture() { return m_pobTextureAtlas->getTexture(); }

void CCSpriteBatchNode::setTexture(CCTexture2D* texture) {
    m_pobTextureAtlas->setTexture(texture);
    updateBlendFunc();
}

void CCSpriteBatchNode::setBlendFunc(CCBlendFunc blendFunc) { m_blendFunc = blendFunc; }
CCBlendFunc CCSpriteBatchNode::getBlendFunc() { return m_blendFunc; }

// A premultiplied texture leaves m_blendFunc untouched, including a pair set through setBlendFunc.
void CCSpriteBatchNode::updateBlendFunc() {
    CCTexture2D* texture = m_pobTextureAtlas->getTexture();
    if (!texture || !texture->hasPremultipliedAlpha()) m_blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
}

void CCSpriteBatchNode::addChild(CCNode* child, int zOrder, int tag) {
    if (!child) return CCNode::addChild(child, zOrder, tag);  // which says so
    assert(dynamic_cast<CCSprite*>(child) && "addChild: a batch node takes only sprites");
    CCNode::addChild(child, zOrder, tag);
    appendChild(static_cast<CCSprite*>(child));
}

// The sprite always lands at the end, so its index is count - 1. Depth-first recursion puts each
// sprite before its own children until sortAllChildren reorders them.
void CCSpriteBatchNode::appendChild(CCSprite* sprite) {
    m_bReorderChildDirty = true;
    sprite->setBatchNode(this);
    sprite->setDirty(true);

    const unsigned int capacity = m_pobTextureAtlas->getCapacity();
    if (m_pobTextureAtlas->getTotalQuads() == capacity) {
        // Grow by a third (29, 40, 54, 73, ...). A sprite that finds no room (the atlas limit,
        // or memory run out) stays a descendant without a quad and is not drawn.
        m_pobTextureAtlas->resizeCapacity(std::min((capacity + 1) * 4 / 3, CCTextureAtlas::kMaxCapacity));
    }

    m_pobDescendants->addObject(sprite);
    const unsigned int index = m_pobDescendants->count() - 1;
    sprite->setAtlasIndex(index);
    m_pobTextureAtlas->insertQuad(sprite->getQuad(), index);

    if (CCArray* children = sprite->getChildren()) {
        for (CCObject* child : *children) appendChild(static_cast<CCSprite*>(child));
    }
}

void CCSpriteBatchNode::removeChild(CCNode* child, bool cleanup) {
    // Only our own children: another node's sprite has an atlas index that means nothing here.
    if (!child || !m_pChildren->containsObject(child)) return;
    removeSpriteFromAtlas(static_cast<CCSprite*>(child));
    CCNode::removeChild(child, cleanup);
}

void CCSpriteBatchNode::removeSpriteFromAtlas(CCSprite* sprite) {
    const CCScopedHold hold(sprite);  // the descendants array may hold the last reference
    // The quad is removed at the old index before the indices below are renumbered.
    m_pobTextureAtlas->removeQuadAtIndex(sprite->getAtlasIndex());
    sprite->setBatchNode(nullptr);

    const unsigned int index = m_pobDescendants->indexOfObject(sprite);
    if (index != CC_INVALID_INDEX) {
        m_pobDescendants->removeObjectAtIndex(index);
        // Keeps each index equal to the array position after the gap closes: removing index 2 of 5
        // turns the sprites at 3 and 4 into 2 and 3.
        for (unsigned int i = index; i < m_pobDescendants->count(); ++i) {
            CCSprite* later = spriteAt(m_pobDescendants, i);
            later->setAtlasIndex(later->getAtlasIndex() - 1);
        }
    }

    // Each child's removal shifts the remaining indices again, so the whole subtree leaves both
    // the atlas and the descendants.
    if (CCArray* children = sprite->getChildren()) {
        for (CCObject* child : *children) removeSpriteFromAtlas(static_cast<CCSprite*>(child));
    }
}

void CCSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    // Every descendant is detached from the atlas before CCNode releases the children, and the
    // arrays are emptied afterwards.
    for (CCObject* descendant : *m_pobDescendants) static_cast<CCSprite*>(descendant)->setBatchNode(nullptr);
    CCNode::removeAllChildrenWithCleanup(cleanup);
    m_pobDescendants->removeAllObjects();
    m_pobTextureAtlas->removeAllQuads();
}

void CCSpriteBatchNode::reorderChild(CCNode* child, int zOrder) {
    // An unchanged z-order returns early, so no sort is triggered.
    if (zOrder == child->getZOrder()) return;
    CCNode::reorderChild(child, zOrder);
}

void CCSpriteBatchNode::sortAllChildren() {
    if (!m_bReorderChildDirty) return;
    CCNode::sortAllChildren();
    if (m_pChildren->count() > 0) {
        // Each child sprite sorts its own subtree first, so the renumbering walk below sees every
        // level in order.
        for (CCObject* child : *m_pChildren) static_cast<CCSprite*>(child)->sortAllChildren();
        unsigned int index = 0;
        for (CCObject* child : *m_pChildren) updateAtlasIndex(static_cast<CCSprite*>(child), index);
    }
    m_bReorderChildDirty = false;
}

// Renumbers depth-first from the shared counter. For a sprite with children at z -1, 0 and 2, the
// order is the z -1 child, the sprite, the z 0 child, then the z 2 child. If all children are
// negative, the sprite comes last.
void CCSpriteBatchNode::updateAtlasIndex(CCSprite* sprite, unsigned int& index) {
    CCArray* children = sprite->getChildren();
    if (!children || children->count() == 0) {
        placeSprite(sprite, index);
        return;
    }
    // Children are sorted: the negative z-orders come first, then the sprite, then the rest.
    bool placed = false;
    for (CCObject* object : *children) {
        auto* child = static_cast<CCSprite*>(object);
        if (!placed && child->getZOrder() >= 0) {
            placeSprite(sprite, index);
            placed = true;
        }
        updateAtlasIndex(child, index);
    }
    if (!placed) placeSprite(sprite, index);
}

void CCSpriteBatchNode::placeSprite(CCSprite* sprite, unsigned int& index) {
    const unsigned int oldIndex = sprite->getAtlasIndex();
    sprite->setAtlasIndex(index);
    sprite->setOrderOfArrival(0);
    // The sprite already carries its new index, so swap treats whatever sits at the new slot as
    // the displaced sprite.
    if (oldIndex != index) swap(oldIndex, index);
    ++index;
}

void CCSpriteBatchNode::swap(unsigned int oldIndex, unsigned int newIndex) {
    // Works directly on the array's storage. Example: a sprite moving from 5 to 2 sends the sprite
    // at 2 to index 5, and both the descendants and the quads at 2 and 5 trade places.
    CCObject** descendants = m_pobDescendants->data->arr;
    CCSprite* displaced = static_cast<CCSprite*>(descendants[newIndex]);
    displaced->setAtlasIndex(oldIndex);
    std::swap(descendants[oldIndex], descendants[newIndex]);

    const unsigned int quadCount = m_pobTextureAtlas->getTotalQuads();
    // Both slots hold quads, so the quads swap along with the sprites.
    if (oldIndex < quadCount && newIndex < quadCount) {
        CCQuad* quads = m_pobTextureAtlas->getQuads();
        std::swap(quads[oldIndex], quads[newIndex]);
    } else if (oldIndex < quadCount) {
        // Past the atlas limit only one side has a quad: the sprite landing there rewrites it.
        displaced->setDirty(true);
    } else if (newIndex < quadCount) {
        // After the swap this is the moving sprite, now in a slot whose quad it must rewrite.
        static_cast<CCSprite*>(descendants[newIndex])->setDirty(true);
    }
}

// Invisible nodes draw nothing. Children are not visited one by one; draw refreshes their quads
// through updateTransform.
void CCSpriteBatchNode::visit() {
    if (!m_bVisible) return;
    {
        const CCGridPass pass(this);
        if (pass.isDrawingIntoGrid()) transformAncestors();
        sortAllChildren();
        transform();
        draw();
    }
    // Reset after the CCGridPass scope has ended.
    setOrderOfArrival(0);
}

void CCSpriteBatchNode::draw() {
    const unsigned int total = m_pobTextureAtlas->getTotalQuads();
    // With no quads, the children's updateTransform is skipped as well.
    if (total == 0) return;
    for (CCObject* child : *m_pChildren) static_cast<CCNode*>(child)->updateTransform();
    // A few quads, a label's say, join the draw call of what is drawn around them; a large atlas
    // is cheaper drawn from its own buffer than moved on the CPU.
    CCTexture2D* texture = m_pobTextureAtlas->getTexture();
    // When enqueue refuses the quads, control falls through to drawing the atlas directly. A null
    // texture is passed as name 0.
    if (total <= kMostQuadsToQueue &&
        CCQuadBatcher::shared().enqueue(m_pobTextureAtlas->readQuads(), total, m_pShaderProgram,
                                        texture ? texture->getName() : 0, m_blendFunc)) {
        return;
    }
    // Fallback path: GL server state, program, built-in uniforms and blend are set up before the
    // atlas draws its own buffer.
    ccGLEnable(m_eGLServerState);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    ccGLBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    m_pobTextureAtlas->drawQuads();
}

}  // namespace engine2d
