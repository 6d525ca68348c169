/*
 * A sprite keeps one quad, m_sQuad, holding positions, colours and texture coordinates, and its
 * setters rewrite the parts they affect. On its own, it keeps positions in local coordinates and
 * offers the quad to CCQuadBatcher. It draws the quad itself only when the batcher declines.
 * Inside a batch node, updateTransform recomputes the quad in the node's space and writes it into
 * the node's texture atlas at m_uAtlasIndex. Transform setters mark batched sprites and their
 * sprite subtrees dirty for that pass, while colour changes write to the atlas at once.
 * setTextureRect derives content size, vertex rect, texture coordinates and offset, in that order.
 */
#include "engine/graphics/CCSprite.h"

#include "engine/base/CCArray.h"
#include "engine/base/CCLog.h"
#include "engine/graphics/CCAnimation.h"
#include "engine/graphics/CCAnimationCache.h"
#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCSpriteBatchNode.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureAtlas.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/graphics/ccContentScale.h"
#include "engine/graphics/ccGLStateCache.h"

#include <GLES2/gl2.h>

#include <cassert>
#include <utility>

namespace engine2d {

namespace {

// With premultiplied alpha the colour already carries its alpha, so the source factor is one.
constexpr CCBlendFunc kPremultipliedBlend{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
constexpr CCBlendFunc kStraightBlend{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};

// Used to turn points into pixels with the content scale factor.
CCRect scaled(const CCRect& rect, float factor) {
    return CCRect(rect.origin.x * factor, rect.origin.y * factor, rect.size.width * factor,
                  rect.size.height * factor);
}

void setQuadPositions(CCQuad& quad, CCVertex3F bl, CCVertex3F br, CCVertex3F tl, CCVertex3F tr) {
    quad.bl.vertices = bl;
    quad.br.vertices = br;
    quad.tl.vertices = tl;
    quad.tr.vertices = tr;
}

// 0 stands for no texture here, both for the batcher and in isFrameDisplayed.
unsigned int textureName(CCTexture2D* texture) { return texture ? texture->getName() : 0; }

// Children that are not sprites are skipped.
template <class Fn>
void forEachSpriteChild(CCArray* children, Fn&& fn) {
    if (!children) return;
    for (CCObject* object : *children) {
        if (auto* sprite = dynamic_cast<CCSprite*>(object)) fn(sprite);
    }
}

}  // namespace

CCSprite::CCSprite() = default;

CCSprite::~CCSprite() = default;

CCSprite* CCSprite::create() {
    return ccCreateWith(new CCSprite(), [](CCSprite* sprite) { return sprite->init(); });
}

CCSprite* CCSprite::create(const char* file) {
    return ccCreateWith(new CCSprite(), [file](CCSprite* sprite) { return sprite->initWithFile(file); });
}

CCSprite* CCSprite::create(const char* file, const CCRect& rect) {
    return ccCreateWith(new CCSprite(),
                        [file, &rect](CCSprite* sprite) { return sprite->initWithFile(file, rect); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture) {
    return ccCreateWith(new CCSprite(),
                        [texture](CCSprite* sprite) { return sprite->initWithTexture(texture); });
}

CCSprite* CCSprite::createWithTexture(CCTexture2D* texture, const CCRect& rect) {
    return ccCreateWith(new CCSprite(),
                        [texture, &rect](CCSprite* sprite) { return sprite->initWithTexture(texture, rect); });
}

CCSprite* CCSprite::createWithSpriteFrame(CCSpriteFrame* frame) {
    // A null frame returns null before a sprite is allocated.
    if (!frame) return nullptr;
    return ccCreateWith(new CCSprite(),
                        [frame](CCSprite* sprite) { return sprite->initWithSpriteFrame(frame); });
}

// No texture and an empty rect: setTexture then picks the colour-only program.
bool CCSprite::init() { return initWithTexture(nullptr, CCRectZero); }

bool CCSprite::initWithTexture(CCTexture2D* texture) {
    if (!texture) return false;  // a texture that did not load, which has been logged
    const CCSize size = texture->getContentSize();
    return initWithTexture(texture, CCRect(0, 0, size.width, size.height));
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect) {
    return initWithTexture(texture, rect, false);
}

bool CCSprite::initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated) {
    // The base init runs first and the fields are reset next. setTexture comes before
    // setTextureRect because setTextureCoords reads m_pobTexture. setBatchNode(nullptr) comes
    // last, to clear atlas state and rewrite the positions in local coordinates.
    if (!CCNodeRGBA::init()) return false;
    m_pobBatchNode = nullptr;
    m_bRecursiveDirty = false;
    setDirty(false);
    m_bOpacityModifyRGB = true;
    m_sBlendFunc = kPremultipliedBlend;
    m_bFlipX = m_bFlipY = false;
    CCNode::setAnchorPoint(CCPoint(0.5f, 0.5f));
    m_obOffsetPosition = CCPointZero;
    m_bHasChildren = false;
    m_sQuad = CCQuad{};
    const CCColor4B white{255, 255, 255, 255};
    // Opaque white corners let the texture show unchanged.
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = white;

    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    setBatchNode(nullptr);
    return true;
}

bool CCSprite::initWithSpriteFrame(CCSpriteFrame* frame) {
    if (!frame) return false;
    // The frame is applied whatever init returned; the result reported is init's.
    const bool initialised = initWithTexture(frame->getTexture(), frame->getRect());
    setDisplayFrame(frame);
    return initialised;
}

bool CCSprite::initWithSpriteFrameName(const char* name) {
    CCSpriteFrame* frame = CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(name);
    return frame && initWithSpriteFrame(frame);
}

bool CCSprite::initWithFile(const char* file) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
    if (!texture) return false;
    const CCSize size = texture->getContentSize();
    return initWithTexture(texture, CCRect(0, 0, size.width, size.height));
}

bool CCSprite::initWithFile(const char* file, const CCRect& rect) {
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->addImage(file);
    return texture && initWithTexture(texture, rect);
}

void CCSprite::setTexture(CCTexture2D* texture) {
    // The program follows the texture even for a batched sprite. The texture and blend function
    // change only when the sprite is not batched and reset returns true.
    setShaderProgram(CCShaderCache::sharedShaderCache()->getProgramForKey(
        texture ? kShaderPositionTextureColor : kShaderPositionColor));
    // A batched sprite draws from the batch node's texture.
    if (m_pobBatchNode || !m_pobTexture.reset(texture)) return;
    updateBlendFunc();
}

CCTexture2D* CCSprite::getTexture() { return m_pobTexture; }
void CCSprite::setBlendFunc(CCBlendFunc blendFunc) { m_sBlendFunc = blendFunc; }
CCBlendFunc CCSprite::getBlendFunc() { return m_sBlendFunc; }
CCSpriteBatchNode* CCSprite::getBatchNode() { return m_pobBatchNode; }

// A batched sprite starts from an identity transform and takes the node's atlas. Leaving a batch
// forgets the atlas index and dirty flags, and replaces the batch-space positions with local ones.
void CCSprite::setBatchNode(CCSpriteBatchNode* batchNode) {
    m_pobBatchNode = batchNode;
    if (batchNode) {
        m_transformToBatch = CCAffineTransformIdentity;
        m_pobTextureAtlas = batchNode->getTextureAtlas();
        return;
    }
    m_pobTextureAtlas = nullptr;
    m_uAtlasIndex = kIndexNotInitialized;
    m_bRecursiveDirty = false;
    setDirty(false);
    setSelfRenderQuadPositions();
}

void CCSprite::setTextureRect(const CCRect& rect) { setTextureRect(rect, false, rect.size); }

void CCSprite::setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize) {
    // Set first, because setTextureCoords reads it.
    m_bRectRotated = rotated;
    setContentSize(untrimmedSize);
    setVertexRect(rect);
    setTextureCoords(rect);

    CCPoint relativeOffset = m_obUnflippedOffsetPositionFromCenter;
    if (m_bFlipX) relativeOffset.x = -relativeOffset.x;
    if (m_bFlipY) relativeOffset.y = -relativeOffset.y;
    // For example, content 100x80, rect 60x40 and an offset of (5, 0) from the centre give (5 +
    // 20, 0 + 20) = (25, 20). With flipX the x becomes -5 + 20 = 15.
    m_obOffsetPosition.x = relativeOffset.x + (m_obContentSize.width - m_obRect.size.width) / 2;
    m_obOffsetPosition.y = relativeOffset.y + (m_obContentSize.height - m_obRect.size.height) / 2;

    // Batched positions are computed later by updateTransform in batch space; unbatched ones are
    // computed now in local space.
    if (m_pobBatchNode) {
        setDirty(true);
    } else {
        setSelfRenderQuadPositions();
    }
}

void CCSprite::setVertexRect(const CCRect& rect) { m_obRect = rect; }

void CCSprite::setTextureCoords(const CCRect& rectInPoints) {
    // The texture size is in pixels, so the rect is scaled first. At scale 2, rect (10, 0, 32, 16)
    // becomes (20, 0, 64, 32). On a 128x64 texture that gives left 0.15625, right 0.65625, top 0
    // and bottom 0.5.
    const CCRect rect = scaled(rectInPoints, ccContentScaleFactor());
    CCTexture2D* texture = m_pobBatchNode ? m_pobTextureAtlas->getTexture() : m_pobTexture;
    // With no texture the coordinates stay as they were.
    if (!texture) return;
    const float wide = static_cast<float>(texture->getPixelsWide());
    const float high = static_cast<float>(texture->getPixelsHigh());
    const float x = rect.origin.x;
    const float y = rect.origin.y;
    const float width = rect.size.width;
    const float height = rect.size.height;

    if (m_bRectRotated) {
        // The picture is stored turned by 90 degrees: its width runs down the texture.
        float left = x / wide;
        float right = (x + height) / wide;
        float top = y / high;
        float bottom = (y + width) / high;
        // The picture's x runs down the texture here, so flipX swaps top and bottom and flipY
        // swaps left and right.
        if (m_bFlipX) std::swap(top, bottom);
        if (m_bFlipY) std::swap(left, right);
        m_sQuad.bl.texCoords = {left, top};
        m_sQuad.br.texCoords = {left, bottom};
        m_sQuad.tl.texCoords = {right, top};
        m_sQuad.tr.texCoords = {right, bottom};
    } else {
        float left = x / wide;
        float right = (x + width) / wide;
        float top = y / high;
        float bottom = (y + height) / high;
        if (m_bFlipX) std::swap(left, right);
        if (m_bFlipY) std::swap(top, bottom);
        m_sQuad.bl.texCoords = {left, bottom};
        m_sQuad.br.texCoords = {right, bottom};
        m_sQuad.tl.texCoords = {left, top};
        m_sQuad.tr.texCoords = {right, top};
    }
}

void CCSprite::setDisplayFrame(CCSpriteFrame* frame) {
    if (!frame) return;  // a frame name a file gave that no sheet defines
    m_obUnflippedOffsetPositionFromCenter = frame->getOffset();
    CCTexture2D* texture = frame->getTexture();
    // setTexture runs only when the texture changes, which also leaves the blend function alone
    // otherwise.
    if (texture != m_pobTexture) setTexture(texture);
    m_bRectRotated = frame->isRotated();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

bool CCSprite::isFrameDisplayed(CCSpriteFrame* frame) {
    // Textures compare by GL name, so two null textures match.
    return frame->getRect().equals(m_obRect) &&
           textureName(frame->getTexture()) == textureName(m_pobTexture) &&
           frame->getOffset().equals(m_obUnflippedOffsetPositionFromCenter);
}

// Returns a new frame each call, converted back to pixels by the content scale factor.
CCSpriteFrame* CCSprite::getDisplayFrame() {
    const float factor = ccContentScaleFactor();
    return CCSpriteFrame::createWithTexture(
        m_pobTexture, scaled(m_obRect, factor), m_bRectRotated,
        CCPoint(m_obUnflippedOffsetPositionFromCenter.x * factor, m_obUnflippedOffsetPositionFromCenter.y * factor),
        CCSize(m_obContentSize.width * factor, m_obContentSize.height * factor));
}

void CCSprite::setDisplayFrameFromAnimation(const char* animationName, int frameIndex) {
    // Names and indices come from data files: a wrong one leaves the sprite as it is.
    CCAnimation* animation = CCAnimationCache::sharedAnimationCache()->getAnimationByName(animationName);
    if (!animation) {
        ccLog(LogLevel::Warning, "sprite", "no animation named '%s' in the animation cache",
              animationName ? animationName : "");
        return;
    }
    // The negative check comes first, so the unsigned cast cannot turn -1 into a large
    // valid-looking index.
    if (frameIndex < 0 || static_cast<unsigned int>(frameIndex) >= animation->getFrameCount()) {
        ccLog(LogLevel::Warning, "sprite", "animation '%s' has no frame %d (it has %u)", animationName, frameIndex,
              animation->getFrameCount());
        return;
    }
    if (CCSpriteFrame* frame = animation->getSpriteFrameAtIndex(static_cast<unsigned int>(frameIndex))) {
        setDisplayFrame(frame);
    }
}

bool CCSprite::isDirty() { return m_bDirty; }
void CCSprite::setDirty(bool dirty) { m_bDirty = dirty; }

void CCSprite::updateBlendFunc() {
    // A null texture counts as straight alpha. The colour premultiplication follows the blend
    // choice.
    const bool premultiplied = m_pobTexture && m_pobTexture->hasPremultipliedAlpha();
    m_sBlendFunc = premultiplied ? kPremultipliedBlend : kStraightBlend;
    setOpacityModifyRGB(premultiplied);
}

// Stops at the first sprite already marked, so repeated calls are cheap. Every ancestor below the
// batch node is taken to be a sprite.
void CCSprite::markReorderDirtyUpward() {
    if (m_bReorderChildDirty) return;
    m_bReorderChildDirty = true;
    for (CCNode* node = m_pParent; node && node != m_pobBatchNode; node = node->getParent()) {
        static_cast<CCSprite*>(node)->markReorderDirtyUpward();
    }
}

void CCSprite::setDirtyRecursively(bool value) {
    m_bRecursiveDirty = value;
    setDirty(value);
    if (m_bHasChildren) {
        // Children are marked dirty whatever value this sprite got.
        forEachSpriteChild(m_pChildren, [](CCSprite* child) { child->setDirtyRecursively(true); });
    }
}

void CCSprite::markTransformChangedInBatch() {
    // Only batched sprites need this. The m_bRecursiveDirty check skips the subtree walk until
    // updateTransform clears the flag.
    if (!m_pobBatchNode || m_bRecursiveDirty) return;
    m_bRecursiveDirty = true;
    setDirty(true);
    if (m_bHasChildren) setDirtyRecursively(true);
}

// Each transform setter below lets CCNode store the value, then marks a batched sprite and its
// sprite subtree for recomputation. Visibility counts too, since updateTransform gives hidden
// sprites an empty quad.
void CCSprite::setVertexZ(float vertexZ) {
    CCNode::setVertexZ(vertexZ);
    markTransformChangedInBatch();
}

void CCSprite::setScaleX(float scaleX) {
    CCNode::setScaleX(scaleX);
    markTransformChangedInBatch();
}

void CCSprite::setScaleY(float scaleY) {
    CCNode::setScaleY(scaleY);
    markTransformChangedInBatch();
}

void CCSprite::setScale(float scale) {
    CCNode::setScale(scale);
    markTransformChangedInBatch();
}

void CCSprite::setPosition(const CCPoint& position) {
    CCNode::setPosition(position);
    markTransformChangedInBatch();
}

void CCSprite::setSkewX(float skewX) {
    CCNode::setSkewX(skewX);
    markTransformChangedInBatch();
}

void CCSprite::setSkewY(float skewY) {
    CCNode::setSkewY(skewY);
    markTransformChangedInBatch();
}

void CCSprite::setAnchorPoint(const CCPoint& anchorPoint) {
    CCNode::setAnchorPoint(anchorPoint);
    markTransformChangedInBatch();
}

void CCSprite::setVisible(bool visible) {
    CCNode::setVisible(visible);
    markTransformChangedInBatch();
}

void CCSprite::setRotation(float rotation) {
    CCNode::setRotation(rotation);
    markTransformChangedInBatch();
}

void CCSprite::setRotationX(float rotationX) {
    CCNode::setRotationX(rotationX);
    markTransformChangedInBatch();
}

void CCSprite::setRotationY(float rotationY) {
    CCNode::setRotationY(rotationY);
    markTransformChangedInBatch();
}

void CCSprite::addChild(CCNode* child, int zOrder, int tag) {
    // A null child goes straight to the base class.
    if (!child) return CCNode::addChild(child, zOrder, tag);  // which says so
    if (m_pobBatchNode) {
        auto* sprite = dynamic_cast<CCSprite*>(child);
        assert(sprite && "addChild: a sprite in a batch node takes only sprite children");
        // The child joins the batch node's atlas before CCNode records it as a child.
        m_pobBatchNode->appendChild(sprite);
        if (!m_bReorderChildDirty) markReorderDirtyUpward();
    }
    CCNode::addChild(child, zOrder, tag);
    m_bHasChildren = true;
}

void CCSprite::removeChild(CCNode* child, bool cleanup) {
    // Only our own children: another sprite's atlas index means nothing here.
    if (!m_pChildren || !m_pChildren->containsObject(child)) return;
    // In a batch, children are taken to be sprites.
    if (m_pobBatchNode) m_pobBatchNode->removeSpriteFromAtlas(static_cast<CCSprite*>(child));
    CCNode::removeChild(child, cleanup);
}

void CCSprite::removeAllChildrenWithCleanup(bool cleanup) {
    if (m_pobBatchNode && m_pChildren) {
        for (CCObject* child : *m_pChildren) m_pobBatchNode->removeSpriteFromAtlas(static_cast<CCSprite*>(child));
    }
    CCNode::removeAllChildrenWithCleanup(cleanup);
    m_bHasChildren = false;
}

void CCSprite::reorderChild(CCNode* child, int zOrder) {
    // The same z order returns early without marking anything for reordering.
    if (zOrder == child->getZOrder()) return;
    if (m_pobBatchNode && !m_bReorderChildDirty) {
        markReorderDirtyUpward();
        m_pobBatchNode->setReorderDirty(true);
    }
    CCNode::reorderChild(child, zOrder);
}

void CCSprite::sortAllChildren() {
    // Does nothing unless a reorder was marked. In a batch the sort recurses, so the whole sprite
    // subtree is ordered before the node rebuilds its atlas order.
    if (!m_bReorderChildDirty) return;
    CCNode::sortAllChildren();
    if (m_pobBatchNode) {
        forEachSpriteChild(m_pChildren, [](CCSprite* child) { child->sortAllChildren(); });
    }
    m_bReorderChildDirty = false;
}

void CCSprite::useProgramAndBlend() {
    // Only the direct drawing path uses this, when the batcher has declined the quad.
    ccGLEnable(m_eGLServerState);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    ccGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
}

void CCSprite::drawQuad() {
    if (m_pobTexture) {
        ccGLBindTexture2D(m_pobTexture->getName());
        // Without a texture only position and colour are enabled, and the texture coordinate
        // pointer is not set.
        ccGLEnableVertexAttribs(kVertexAttribFlagPosColorTex);
    } else {
        ccGLBindTexture2D(0);
        ccGLEnableVertexAttribs(kVertexAttribFlagPosition | kVertexAttribFlagColor);
    }
    constexpr GLsizei stride = sizeof(CCQuadVertex);
    // Pointers start at tl inside m_sQuad, with one vertex as the stride.
    glVertexAttribPointer(kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, &m_sQuad.tl.vertices);
    if (m_pobTexture) {
        glVertexAttribPointer(kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride, &m_sQuad.tl.texCoords);
    }
    glVertexAttribPointer(kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, &m_sQuad.tl.colors);
    // The quad's order top-left, bottom-left, top-right, bottom-right is a triangle strip.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ccIncrementGLDraws(1);
}

void CCSprite::draw() {
    assert(!m_pobBatchNode && "draw: a batched sprite is drawn by its batch node");
    // Runs of sprites in the same state share one draw call.
    if (CCQuadBatcher::shared().enqueue(m_sQuad, m_pShaderProgram, textureName(m_pobTexture), m_sBlendFunc)) {
        return;
    }
    // The batcher refused the quad, so this sprite is drawn now with its own program, blend
    // function and texture.
    useProgramAndBlend();
    drawQuad();
}

void CCSprite::updateTransform() {
    // Only dirty sprites recompute. Children still get their pass through CCNode::updateTransform.
    if (isDirty()) {
        // The batch node itself is not a sprite, so a direct child of it has no parent sprite.
        auto* parentSprite = m_pParent && m_pParent != m_pobBatchNode ? static_cast<CCSprite*>(m_pParent) : nullptr;
        // A hidden sprite, or one under a hidden parent sprite, gets a zero-area quad that draws
        // nothing but keeps its slot in the atlas.
        if (!m_bVisible || (parentSprite && parentSprite->m_bShouldBeHidden)) {
            setQuadPositions(m_sQuad, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0});
            m_bShouldBeHidden = true;
        } else {
            m_bShouldBeHidden = false;
            // Builds on the parent's m_transformToBatch as it stands, so a parent's transform must
            // be current before its children's.
            m_transformToBatch = parentSprite
                                     ? CCAffineTransformConcat(nodeToParentTransform(), parentSprite->m_transformToBatch)
                                     : nodeToParentTransform();
            const CCAffineTransform& t = m_transformToBatch;
            const float x1 = m_obOffsetPosition.x;
            const float y1 = m_obOffsetPosition.y;
            const float x2 = x1 + m_obRect.size.width;
            const float y2 = y1 + m_obRect.size.height;
            const float z = m_fVertexZ;
            // For example, a transform that only moves by tx = 10, with offset (0, 0) and rect
            // 4x2, gives bl (10, 0), br (14, 0), tl (10, 2) and tr (14, 2).
            setQuadPositions(m_sQuad, {x1 * t.a + y1 * t.c + t.tx, x1 * t.b + y1 * t.d + t.ty, z},
                             {x2 * t.a + y1 * t.c + t.tx, x2 * t.b + y1 * t.d + t.ty, z},
                             {x1 * t.a + y2 * t.c + t.tx, x1 * t.b + y2 * t.d + t.ty, z},
                             {x2 * t.a + y2 * t.c + t.tx, x2 * t.b + y2 * t.d + t.ty, z});
        }
        // Only batched sprites have an atlas.
        if (m_pobTextureAtlas) m_pobTextureAtlas->updateQuad(m_sQuad, m_uAtlasIndex);
        m_bRecursiveDirty = false;
        setDirty(false);
    }
    CCNode::updateTransform();
}

void CCSprite::setOpacity(std::uint8_t opacity) {
    CCNodeRGBA::setOpacity(opacity);
    updateColor();
}

void CCSprite::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void CCSprite::setColor(const CCColor3B& color) {
    CCNodeRGBA::setColor(color);
    updateColor();
}

void CCSprite::updateDisplayedColor(const CCColor3B& parentColor) {
    CCNodeRGBA::updateDisplayedColor(parentColor);
    updateColor();
}

void CCSprite::setOpacityModifyRGB(bool value) {
    // An unchanged value returns early, so the quad is not recoloured.
    if (m_bOpacityModifyRGB == value) return;
    m_bOpacityModifyRGB = value;
    updateColor();
}

bool CCSprite::isOpacityModifyRGB() { return m_bOpacityModifyRGB; }

void CCSprite::setFlipX(bool flipX) {
    if (m_bFlipX == flipX) return;
    m_bFlipX = flipX;
    // Recomputes texture coordinates and offset from the current rect and content size.
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

void CCSprite::setFlipY(bool flipY) {
    if (m_bFlipY == flipY) return;
    m_bFlipY = flipY;
    setTextureRect(m_obRect, m_bRectRotated, m_obContentSize);
}

void CCSprite::updateColor() {
    CCColor4B color{m_displayedColor.r, m_displayedColor.g, m_displayedColor.b, m_displayedOpacity};
    if (m_bOpacityModifyRGB) {
        // For example, colour (200, 100, 50) at opacity 128 gives a factor of about 0.502.
        // Truncation then yields (100, 50, 25).
        const float factor = static_cast<float>(m_displayedOpacity) / 255.0f;
        color.r = static_cast<std::uint8_t>(static_cast<float>(color.r) * factor);
        color.g = static_cast<std::uint8_t>(static_cast<float>(color.g) * factor);
        color.b = static_cast<std::uint8_t>(static_cast<float>(color.b) * factor);
    }
    m_sQuad.bl.colors = m_sQuad.br.colors = m_sQuad.tl.colors = m_sQuad.tr.colors = color;
    // An unbatched sprite hands m_sQuad straight to the draw, so nothing more is needed.
    if (!m_pobBatchNode) return;
    // Without an atlas index the colour reaches the atlas at the next updateTransform, through the
    // dirty flag.
    if (m_uAtlasIndex != kIndexNotInitialized) {
        m_pobTextureAtlas->updateQuad(m_sQuad, m_uAtlasIndex);
    } else {
        setDirty(true);
    }
}

// Local coordinates at z 0. For example, offset (25, 20) and a rect of 60x40 give corners from
// (25, 20) to (85, 60).
void CCSprite::setSelfRenderQuadPositions() {
    const float x1 = m_obOffsetPosition.x;
    const float y1 = m_obOffsetPosition.y;
    const float x2 = x1 + m_obRect.size.width;
    const float y2 = y1 + m_obRect.size.height;
    setQuadPositions(m_sQuad, {x1, y1, 0}, {x2, y1, 0}, {x1, y2, 0}, {x2, y2, 0});
}

}  // namespace engine2d
