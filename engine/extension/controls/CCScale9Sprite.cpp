/*
 * Draws an image as a nine-slice: cap insets cut it into nine sprites, held in a batch node that
 * is this node's only child. Corners keep their size, edges stretch along one axis and the centre
 * along both. Building the pieces happens in updateWithBatchNode, reached from init,
 * setSpriteFrame and every cap-inset setter. Laying them out is deferred: setContentSize marks
 * positions dirty and visit calls updatePositions before drawing. Colour, opacity and
 * opacity-modify-RGB are pushed to every piece, and are ignored until an image exists.
 */
#include "engine/extension/controls/CCScale9Sprite.h"

#include "engine/base/CCAffineTransform.h"
#include "engine/base/CCArray.h"
#include "engine/base/CCLog.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCSpriteBatchNode.h"
#include "engine/graphics/CCSpriteFrame.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTexture2D.h"

#include <utility>

namespace engine2d::extension {

namespace {

// The batch node is created with room for exactly the nine pieces.
constexpr unsigned int kPieceCapacity = 9;
constexpr float kQuarterTurn = 1.5707964f;  // radians

// Tags of the pieces inside the batch node.
enum PieceTag { kCentre = 0, kTop = 1, kLeft = 2, kRight = 3, kBottom = 4, kTopRight = 5, kTopLeft = 6,
                kBottomRight = 7, kBottomLeft = 8 };

// x = 0 means "no division": a centre of zero width or height does not stretch at all.
float stretch(float available, float centre) { return centre > 0.0f ? available / centre : 0.0f; }

// Calls fn on each child of the batch node that implements CCRGBAProtocol; with no batch or no
// children it does nothing.
template <class Fn>
void forEachPiece(CCSpriteBatchNode* batch, Fn&& fn) {
    if (!batch || !batch->getChildren()) return;
    for (CCObject* object : *batch->getChildren()) {
        if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(object)) fn(rgba);
    }
}

}  // namespace

CCScale9Sprite::CCScale9Sprite() = default;
CCScale9Sprite::~CCScale9Sprite() = default;

CCScale9Sprite* CCScale9Sprite::create() {
    return ccCreateWith(new CCScale9Sprite(), [](CCScale9Sprite* sprite) { return sprite->init(); });
}

// Starts with no image and no pieces, so the colour and opacity setters do nothing until an image
// is given.
bool CCScale9Sprite::init() { return initWithBatchNode(nullptr, CCRectZero, false, CCRectZero); }

bool CCScale9Sprite::initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect, bool rotated,
                                       const CCRect& capInsets) {
    // With a null batch node the sprite stays empty, yet init still succeeds.
    if (batchNode) {
        updateWithBatchNode(batchNode, rect, rotated, capInsets);
        setAnchorPoint(CCPoint(0.5f, 0.5f));
    }
    // The first visit then lays the pieces out.
    m_positionsAreDirty = true;
    return true;
}

bool CCScale9Sprite::initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect, const CCRect& capInsets) {
    return initWithBatchNode(batchNode, rect, false, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file, const CCRect& rect, const CCRect& capInsets) {
    // A null file name skips loading, and the warning prints "(null)".
    CCSpriteBatchNode* batch = file ? CCSpriteBatchNode::create(file, kPieceCapacity) : nullptr;
    if (!batch) {
        ccLog(LogLevel::Warning, "nine-slice", "cannot load image '%s'", file ? file : "(null)");
        return false;
    }
    return initWithBatchNode(batch, rect, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file, const CCRect& rect) {
    return initWithFile(file, rect, CCRectZero);
}

// Cap insets come first here, which is all that sets this overload apart from the one taking a
// rect.
bool CCScale9Sprite::initWithFile(const CCRect& capInsets, const char* file) {
    return initWithFile(file, CCRectZero, capInsets);
}

bool CCScale9Sprite::initWithFile(const char* file) { return initWithFile(file, CCRectZero, CCRectZero); }

// Uses the frame's texture, rectangle and rotation; a frame without a texture fails.
bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* frame, const CCRect& capInsets) {
    CCTexture2D* texture = frame ? frame->getTexture() : nullptr;
    if (!texture) return false;
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, kPieceCapacity);
    return batch && initWithBatchNode(batch, frame->getRect(), frame->isRotated(), capInsets);
}

bool CCScale9Sprite::initWithSpriteFrame(CCSpriteFrame* frame) { return initWithSpriteFrame(frame, CCRectZero); }

bool CCScale9Sprite::initWithSpriteFrameName(const char* name, const CCRect& capInsets) {
    // A name missing from the shared frame cache fails.
    CCSpriteFrame* frame = name ? CCSpriteFrameCache::sharedSpriteFrameCache()->getSpriteFrameByName(name) : nullptr;
    return frame && initWithSpriteFrame(frame, capInsets);
}

bool CCScale9Sprite::initWithSpriteFrameName(const char* name) { return initWithSpriteFrameName(name, CCRectZero); }

bool CCScale9Sprite::updateWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect, bool rotated,
                                         const CCRect& capInsets) {
    if (!batchNode) return false;
    // Read before the old pieces are removed so they can be put on the new pieces at the end.
    const std::uint8_t opacity = getOpacity();
    const CCColor3B color = getColor();

    // The batch node may be the one already held: take the new reference before dropping the old.
    CCRetained<CCSpriteBatchNode> held(batchNode);
    // Removes the old batch node from this node and drops the references to its nine pieces.
    removeAllChildrenWithCleanup(true);
    releasePieces();
    m_scale9Image = std::move(held);
    // The batch node may still hold the previous pieces.
    m_scale9Image->removeAllChildrenWithCleanup(true);

    m_capInsets = capInsets;
    CCRect imageRect = rect;
    // A zero rect means the whole texture.
    if (imageRect.equals(CCRectZero)) {
        const CCSize textureSize = m_scale9Image->getTexture()->getContentSize();
        imageRect = CCRect(0, 0, textureSize.width, textureSize.height);
    }
    m_spriteRect = imageRect;
    m_spriteFrameRotated = rotated;
    // A rebuild resets both the original and the preferred size to the image size.
    m_originalSize = m_preferredSize = imageRect.size;

    const float w = imageRect.size.width;
    const float h = imageRect.size.height;
    // Zero insets default to the middle third: a 90 x 60 image gets (30, 20, 30, 20), and every
    // piece is 30 x 20.
    m_capInsetsInternal = capInsets.equals(CCRectZero) ? CCRect(w / 3, h / 3, w / 3, h / 3) : capInsets;
    const float l = m_capInsetsInternal.origin.x;
    const float t = m_capInsetsInternal.origin.y;
    const float cw = m_capInsetsInternal.size.width;
    const float ch = m_capInsetsInternal.size.height;
    // r and b are what is left right of and below the centre. Example: width 100, l 10, cw 70
    // gives r = 20.
    const float r = w - (l + cw);
    const float b = h - (t + ch);

    // Rectangles relative to the image, y running down the texture; built in this order.
    struct Piece {
        CCRetained<CCSprite>* sprite;
        CCRect rect;
        int zOrder;
        int tag;
    };
    const Piece pieces[] = {
        {&m_centre, CCRect(l, t, cw, ch), 0, kCentre},
        {&m_top, CCRect(l, 0, cw, t), 1, kTop},
        {&m_bottom, CCRect(l, t + ch, cw, b), 1, kBottom},
        {&m_left, CCRect(0, t, l, ch), 1, kLeft},
        {&m_right, CCRect(l + cw, t, r, ch), 1, kRight},
        {&m_topLeft, CCRect(0, 0, l, t), 2, kTopLeft},
        {&m_topRight, CCRect(l + cw, 0, r, t), 2, kTopRight},
        {&m_bottomLeft, CCRect(0, t + ch, l, b), 2, kBottomLeft},
        {&m_bottomRight, CCRect(l + cw, t + ch, r, b), 2, kBottomRight},
    };

    // A rotated image lies turned a quarter turn in the texture: each piece's origin is that of
    // its rectangle turned the same way, its size stays unrotated.
    CCAffineTransform toTexture = CCAffineTransformTranslate(CCAffineTransformIdentity, imageRect.origin.x,
                                                             imageRect.origin.y);
    // For a rotated image the rectangle's origin goes through the turn while initWithTexture gets
    // the unrotated size with rotated set.
    if (rotated) {
        toTexture = CCAffineTransformRotate(
            CCAffineTransformTranslate(CCAffineTransformIdentity, imageRect.origin.x + h, imageRect.origin.y),
            kQuarterTurn);
    }
    CCTexture2D* texture = m_scale9Image->getTexture();
    for (const Piece& piece : pieces) {
        // The transformed rectangle's origin is where the piece starts in the texture.
        const CCRect placed = CCRectApplyAffineTransform(piece.rect, toTexture);
        auto* sprite = new CCSprite();
        sprite->initWithTexture(texture, CCRect(placed.origin.x, placed.origin.y, piece.rect.size.width,
                                                piece.rect.size.height),
                                rotated);
        m_scale9Image->addChild(sprite, piece.zOrder, piece.tag);
        piece.sprite->adopt(sprite);  // keeps the construction reference
    }

    // Also marks positions dirty, so the next visit lays out the new pieces.
    setContentSize(imageRect.size);
    addChild(m_scale9Image);

    // Skipped on the first build, when nothing was set yet; on later builds the earlier colour and
    // opacity carry over to the new pieces.
    if (m_spritesGenerated) {
        setOpacity(opacity);
        setColor(color);
    }
    m_spritesGenerated = true;
    return true;
}

// Drops this node's reference to each of the nine pieces; order does not matter.
void CCScale9Sprite::releasePieces() {
    for (CCRetained<CCSprite>* piece : {&m_topLeft, &m_top, &m_topRight, &m_left, &m_centre, &m_right,
                                        &m_bottomLeft, &m_bottom, &m_bottomRight}) {
        piece->reset();
    }
}

// Rebuilds with default insets and clears the four inset values, so the centre-third slicing
// applies again.
void CCScale9Sprite::setSpriteFrame(CCSpriteFrame* frame) {
    CCTexture2D* texture = frame ? frame->getTexture() : nullptr;
    if (!texture) return;
    CCSpriteBatchNode* batch = CCSpriteBatchNode::createWithTexture(texture, kPieceCapacity);
    if (!batch) return;
    updateWithBatchNode(batch, frame->getRect(), frame->isRotated(), CCRectZero);
    m_insetLeft = m_insetTop = m_insetRight = m_insetBottom = 0.0f;
    setContentSize(frame->getRect().size);
}

// Every size change, whatever its source, defers layout to the next visit.
void CCScale9Sprite::setContentSize(const CCSize& size) {
    CCNodeRGBA::setContentSize(size);
    m_positionsAreDirty = true;
}

// Layout runs at most once per change, just before the children are visited.
void CCScale9Sprite::visit() {
    if (m_positionsAreDirty) {
        updatePositions();
        m_positionsAreDirty = false;
    }
    CCNodeRGBA::visit();
}

// Needs the four corners and the centre, so it does nothing before the first image. Example:
// content 200 x 100 over a 90 x 60 image with default insets gives hs = (200 - 60) / 30 ≈ 4.67 and
// vs = (100 - 40) / 20 = 3, so rw = 140, rh = 60, the bottom-right corner goes at (170, 0) and the
// top-left at (0, 80).
void CCScale9Sprite::updatePositions() {
    if (!m_topLeft || !m_topRight || !m_bottomRight || !m_bottomLeft || !m_centre) return;

    const CCSize size = getContentSize();
    const CCSize centre = m_centre->getContentSize();
    const float hs = stretch(size.width - m_topLeft->getContentSize().width - m_topRight->getContentSize().width,
                             centre.width);
    const float vs = stretch(
        size.height - m_topLeft->getContentSize().height - m_bottomRight->getContentSize().height, centre.height);
    m_centre->setScaleX(hs);
    m_centre->setScaleY(vs);

    const float lw = m_bottomLeft->getContentSize().width;
    const float bh = m_bottomLeft->getContentSize().height;
    const float rw = centre.width * hs;
    const float rh = centre.height * vs;

    struct Placement {
        CCSprite* sprite;
        CCPoint position;
    };
    // Node space has y up, so the bottom row sits at y = 0, while the texture rectangles above
    // have y down.
    const Placement placements[] = {
        {m_bottomLeft, CCPoint(0, 0)},       {m_bottomRight, CCPoint(lw + rw, 0)},
        {m_topLeft, CCPoint(0, bh + rh)},    {m_topRight, CCPoint(lw + rw, bh + rh)},
        {m_left, CCPoint(0, bh)},            {m_right, CCPoint(lw + rw, bh)},
        {m_bottom, CCPoint(lw, 0)},          {m_top, CCPoint(lw, bh + rh)},
        {m_centre, CCPoint(lw, bh)},
    };
    for (const Placement& placement : placements) {
        if (!placement.sprite) continue;
        placement.sprite->setAnchorPoint(CCPoint(0, 0));
        placement.sprite->setPosition(placement.position);
    }
    // Side edges stretch only vertically and top and bottom only horizontally; corners are never
    // scaled.
    if (m_left) m_left->setScaleY(vs);
    if (m_right) m_right->setScaleY(vs);
    if (m_bottom) m_bottom->setScaleX(hs);
    if (m_top) m_top->setScaleX(hs);
}

CCSize CCScale9Sprite::getOriginalSize() { return m_originalSize; }

CCSize CCScale9Sprite::getPreferredSize() { return m_preferredSize; }

// Changes the drawn size as well as the stored preferred size.
void CCScale9Sprite::setPreferredSize(const CCSize& size) {
    setContentSize(size);
    m_preferredSize = size;
}

CCRect CCScale9Sprite::getCapInsets() { return m_capInsets; }

// The rebuild resets the content size to the image size, so the size from before is put back
// afterwards; with no image the call is ignored.
void CCScale9Sprite::setCapInsets(const CCRect& capInsets) {
    if (!m_scale9Image) return;
    const CCSize size = getContentSize();
    updateWithBatchNode(m_scale9Image, m_spriteRect, m_spriteFrameRotated, capInsets);
    setContentSize(size);
}

// All four insets at zero means default slicing. Example: a 100 x 50 image with left 10, top 5,
// right 20, bottom 15 gives (10, 5, 70, 30).
void CCScale9Sprite::updateCapInset() {
    if (m_insetLeft == 0.0f && m_insetTop == 0.0f && m_insetRight == 0.0f && m_insetBottom == 0.0f) {
        setCapInsets(CCRectZero);
        return;
    }
    const float w = m_spriteRect.size.width;
    const float h = m_spriteRect.size.height;
    // For a rotated frame the origin is taken from the bottom and left insets instead.
    if (m_spriteFrameRotated) {
        setCapInsets(CCRect(m_insetBottom, m_insetLeft, w - m_insetRight - m_insetLeft,
                            h - m_insetTop - m_insetBottom));
    } else {
        setCapInsets(CCRect(m_insetLeft, m_insetTop, w - m_insetLeft - m_insetRight,
                            h - m_insetTop - m_insetBottom));
    }
}

float CCScale9Sprite::getInsetLeft() { return m_insetLeft; }
float CCScale9Sprite::getInsetTop() { return m_insetTop; }
float CCScale9Sprite::getInsetRight() { return m_insetRight; }
float CCScale9Sprite::getInsetBottom() { return m_insetBottom; }

// Each inset setter rebuilds all nine pieces at once, so setting four insets rebuilds four times.
void CCScale9Sprite::setInsetLeft(float value) {
    m_insetLeft = value;
    updateCapInset();
}

void CCScale9Sprite::setInsetTop(float value) {
    m_insetTop = value;
    updateCapInset();
}

void CCScale9Sprite::setInsetRight(float value) {
    m_insetRight = value;
    updateCapInset();
}

void CCScale9Sprite::setInsetBottom(float value) {
    m_insetBottom = value;
    updateCapInset();
}

std::uint8_t CCScale9Sprite::getOpacity() { return m_realOpacity; }

// Without an image the value is not stored either.
void CCScale9Sprite::setOpacity(std::uint8_t opacity) {
    if (!m_scale9Image) return;
    m_realOpacity = m_displayedOpacity = opacity;
    forEachPiece(m_scale9Image, [opacity](CCRGBAProtocol* piece) { piece->setOpacity(opacity); });
}

// After the base update, the parent's opacity becomes this sprite's own and is set on every piece.
void CCScale9Sprite::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    CCNodeRGBA::updateDisplayedOpacity(parentOpacity);
    setOpacity(parentOpacity);
}

const CCColor3B& CCScale9Sprite::getColor() { return m_realColor; }

void CCScale9Sprite::setColor(const CCColor3B& color) {
    if (!m_scale9Image) return;
    m_realColor = m_displayedColor = color;
    forEachPiece(m_scale9Image, [&color](CCRGBAProtocol* piece) { piece->setColor(color); });
}

// After the base update, the parent's colour becomes this sprite's own and is set on every piece.
void CCScale9Sprite::updateDisplayedColor(const CCColor3B& parentColor) {
    CCNodeRGBA::updateDisplayedColor(parentColor);
    setColor(parentColor);
}

// Ignored and not stored while there is no image.
void CCScale9Sprite::setOpacityModifyRGB(bool value) {
    if (!m_scale9Image) return;
    m_opacityModifyRGB = value;
    forEachPiece(m_scale9Image, [value](CCRGBAProtocol* piece) { piece->setOpacityModifyRGB(value); });
}

bool CCScale9Sprite::isOpacityModifyRGB() { return m_opacityModifyRGB; }

}  // namespace engine2d::extension
