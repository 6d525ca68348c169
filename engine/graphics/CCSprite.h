#pragma once

#include "engine/base/CCAffineTransform.h"
#include "engine/base/CCGeometry.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCNodeRGBA.h"
#include "engine/core/CCTextureProtocol.h"
#include "engine/graphics/ccQuadTypes.h"

namespace engine2d {

class CCSpriteBatchNode;
class CCSpriteFrame;
class CCTexture2D;
class CCTextureAtlas;

// A node showing one rectangle of a texture: possibly stored turned by 90 degrees, trimmed
// of its transparent border, mirrored, tinted and faded.
//
// It draws itself (its quad in local coordinates, in a draw call shared with the sprites drawn
// next to it in the same state) unless it belongs to a CCSpriteBatchNode: then its quad lives
// in the batch node's atlas at its atlas index, in the batch node's coordinates, and transform
// changes only mark it dirty until the batch node's next draw. Only CCSpriteBatchNode switches
// the mode, through setBatchNode.
class CCSprite : public CCNodeRGBA, public CCTextureProtocol {
public:
    // Marks a sprite that is not in an atlas.
    static constexpr unsigned int kIndexNotInitialized = 0xffffffffu;

    CCSprite();
    ~CCSprite() override;  // releases the texture

    // Each returns the sprite autoreleased, or null when its init fails.
    static CCSprite* create();  // no texture, zero rect: draws nothing visible
    static CCSprite* create(const char* file);
    static CCSprite* create(const char* file, const CCRect& rect);
    static CCSprite* createWithTexture(CCTexture2D* texture);
    static CCSprite* createWithTexture(CCTexture2D* texture, const CCRect& rect);
    static CCSprite* createWithSpriteFrame(CCSpriteFrame* frame);  // null frame: null

    bool init() override;  // no texture, zero rect

    // The whole content of the texture, which must not be null.
    virtual bool initWithTexture(CCTexture2D* texture);
    // rect: points, in the texture, unrotated size.
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect);
    virtual bool initWithTexture(CCTexture2D* texture, const CCRect& rect, bool rotated);
    virtual bool initWithSpriteFrame(CCSpriteFrame* frame);  // false for null
    // False, leaving the sprite as it was, when the frame cache holds no such name.
    virtual bool initWithSpriteFrameName(const char* name);
    // Through the texture cache; false when the file does not load.
    virtual bool initWithFile(const char* file);
    virtual bool initWithFile(const char* file, const CCRect& rect);

    // Also picks the program ("ShaderPositionTextureColor", or "ShaderPositionColor" for null);
    // a batched sprite keeps its texture. Retained.
    void setTexture(CCTexture2D* texture) override;
    CCTexture2D* getTexture() override;
    void setBlendFunc(CCBlendFunc blendFunc) override;
    CCBlendFunc getBlendFunc() override;

    virtual CCSpriteBatchNode* getBatchNode();
    // Joins (non-null) or leaves (null) a batch node; called by the batch node.
    virtual void setBatchNode(CCSpriteBatchNode* batchNode);

    // Not rotated, untrimmed size = the rect's size.
    virtual void setTextureRect(const CCRect& rect);
    // rect: points, unrotated size; untrimmedSize: points, becomes the content size.
    virtual void setTextureRect(const CCRect& rect, bool rotated, const CCSize& untrimmedSize);
    virtual void setVertexRect(const CCRect& rect);

    virtual void setDisplayFrame(CCSpriteFrame* frame);
    virtual bool isFrameDisplayed(CCSpriteFrame* frame);
    // A new autoreleased frame describing what the sprite shows (pixels).
    virtual CCSpriteFrame* getDisplayFrame();
    // The animation must be in the animation cache and hold the frame index.
    virtual void setDisplayFrameFromAnimation(const char* animationName, int frameIndex);

    // The batched quad must be recomputed at the batch node's next draw.
    virtual bool isDirty();
    virtual void setDirty(bool dirty);
    // rect: points; writes the quad's texture coordinates for the current flips.
    virtual void setTextureCoords(const CCRect& rect);
    // Premultiplied texture: (GL_ONE, GL_ONE_MINUS_SRC_ALPHA) and colours multiplied by the
    // opacity; else (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA) and straight colours.
    virtual void updateBlendFunc();
    // Marks this sprite and its ancestors up to the batch node as needing a sort.
    virtual void markReorderDirtyUpward();
    virtual void setDirtyRecursively(bool value);

    // The transform setters mark a batched sprite (and its sprite children) dirty once.
    void setVertexZ(float vertexZ) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    void setPosition(const CCPoint& position) override;
    using CCNode::setPosition;
    void setSkewX(float skewX) override;
    void setSkewY(float skewY) override;
    void setAnchorPoint(const CCPoint& anchorPoint) override;
    void setVisible(bool visible) override;
    void setRotation(float rotation) override;
    void setRotationX(float rotationX) override;
    void setRotationY(float rotationY) override;

    // A batched sprite accepts only sprite children, which join its batch node.
    void addChild(CCNode* child, int zOrder, int tag) override;
    using CCNode::addChild;
    void removeChild(CCNode* child, bool cleanup) override;
    using CCNode::removeChild;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(CCNode* child, int zOrder) override;
    // A batched sprite also sorts its children's children.
    void sortAllChildren() override;
    // Self-render only: queues the quad for a draw call shared with the sprites that follow in
    // the same state (CCQuadBatcher), or draws it at once when it cannot be queued.
    void draw() override;
    // Batched: refreshes the quad in the atlas when dirty, then the children's.
    void updateTransform() override;

    void setOpacity(std::uint8_t opacity) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    void setColor(const CCColor3B& color) override;
    void updateDisplayedColor(const CCColor3B& parentColor) override;
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override;

    void setFlipX(bool flipX);
    bool isFlipX() const { return m_bFlipX; }
    void setFlipY(bool flipY);
    bool isFlipY() const { return m_bFlipY; }
    // Writes the displayed colour and opacity into the four vertices (and the atlas).
    void updateColor();

    // Read and written by the batch node.
    unsigned int getAtlasIndex() const { return m_uAtlasIndex; }
    void setAtlasIndex(unsigned int atlasIndex) { m_uAtlasIndex = atlasIndex; }
    CCTextureAtlas* getTextureAtlas() const { return m_pobTextureAtlas; }
    void setTextureAtlas(CCTextureAtlas* textureAtlas) { m_pobTextureAtlas = textureAtlas; }
    const CCQuad& getQuad() const { return m_sQuad; }

    const CCRect& getTextureRect() const { return m_obRect; }  // points
    bool isTextureRectRotated() const { return m_bRectRotated; }
    // Where the quad's lower-left corner sits inside the content size, points.
    const CCPoint& getOffsetPosition() const { return m_obOffsetPosition; }

protected:
    // Draw steps shared with subclasses that add uniforms between them: server state, program,
    // built-in uniforms and blend function; then texture, attributes and the one draw call.
    void useProgramAndBlend();
    void drawQuad();
    // Writes the self-render quad's corners from the offset position and the rect.
    void setSelfRenderQuadPositions();
    // Batched transform setters: marks the sprite dirty, and its children, unless done already.
    void markTransformChangedInBatch();

    CCTextureAtlas* m_pobTextureAtlas = nullptr;  // the batch node's, not retained
    unsigned int m_uAtlasIndex = kIndexNotInitialized;
    CCSpriteBatchNode* m_pobBatchNode = nullptr;  // not retained
    bool m_bDirty = false;
    bool m_bRecursiveDirty = false;  // dirty already spread to the children
    bool m_bHasChildren = false;
    bool m_bShouldBeHidden = false;  // it or an ancestor below the batch node is invisible
    CCAffineTransform m_transformToBatch = CCAffineTransformIdentity;
    CCBlendFunc m_sBlendFunc{1, 771};  // GL_ONE, GL_ONE_MINUS_SRC_ALPHA
    CCRetained<CCTexture2D> m_pobTexture;
    CCRect m_obRect;                      // points, in the texture, unrotated size
    bool m_bRectRotated = false;          // stored turned by 90 degrees in the texture
    CCPoint m_obOffsetPosition;           // points
    CCPoint m_obUnflippedOffsetPositionFromCenter;  // points: the frame's trim offset
    CCQuad m_sQuad{};
    bool m_bOpacityModifyRGB = true;
    bool m_bFlipX = false;
    bool m_bFlipY = false;
};

}  // namespace engine2d
