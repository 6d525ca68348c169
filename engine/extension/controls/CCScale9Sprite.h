#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCRetained.h"
#include "engine/core/CCNodeRGBA.h"

namespace engine2d {
class CCSprite;
class CCSpriteBatchNode;
class CCSpriteFrame;
}  // namespace engine2d

namespace engine2d::extension {

// One image stretched to any size without stretching its borders. The image is cut into a 3x3
// grid by the cap insets (the centre rectangle, relative to the image's rectangle): corners keep
// their size, the top and bottom edges stretch horizontally, the left and right edges
// vertically, the centre both ways. The nine pieces are sprites in one batch node (the sprite's
// only child), so the whole image draws in one call.
//
// Every build (an initialiser, setSpriteFrame, a cap-inset change) replaces all nine pieces;
// size changes only mark them to be placed again at the next visit. Colour and opacity are
// passed to the pieces, and only once an image was given.
class CCScale9Sprite : public CCNodeRGBA {
public:
    CCScale9Sprite();
    ~CCScale9Sprite() override;

    // Empty: no image, draws nothing. Autoreleased.
    static CCScale9Sprite* create();

    bool init() override;
    void setContentSize(const CCSize& size) override;
    // Places the pieces first when the size changed since the last visit.
    void visit() override;

    std::uint8_t getOpacity() override;
    void setOpacity(std::uint8_t opacity) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;
    const CCColor3B& getColor() override;
    void setColor(const CCColor3B& color) override;
    void updateDisplayedColor(const CCColor3B& parentColor) override;
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override;

    virtual CCSize getOriginalSize();  // points: size of the image's rectangle
    virtual CCSize getPreferredSize();
    // Sets the content size and remembers it; every rebuild resets it to the original size.
    virtual void setPreferredSize(const CCSize& size);
    virtual CCRect getCapInsets();
    // Rebuilds the pieces, keeping the content size; nothing without an image.
    virtual void setCapInsets(const CCRect& capInsets);
    // Distances from the edges, points; each setter rebuilds through setCapInsets.
    virtual float getInsetLeft();
    virtual void setInsetLeft(float value);
    virtual float getInsetTop();
    virtual void setInsetTop(float value);
    virtual float getInsetRight();
    virtual void setInsetRight(float value);
    virtual float getInsetBottom();
    virtual void setInsetBottom(float value);

    // rect: points, in the texture, unrotated size; the zero rect takes the whole texture.
    // capInsets: the centre rectangle relative to rect; the zero rect gives equal thirds.
    // Without a batch node nothing is built. True.
    virtual bool initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect, bool rotated,
                                   const CCRect& capInsets);
    virtual bool initWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect, const CCRect& capInsets);
    // False, building nothing, when the image does not load.
    virtual bool initWithFile(const char* file, const CCRect& rect, const CCRect& capInsets);
    virtual bool initWithFile(const char* file, const CCRect& rect);
    virtual bool initWithFile(const CCRect& capInsets, const char* file);
    virtual bool initWithFile(const char* file);
    // False for a null frame or one without a texture.
    virtual bool initWithSpriteFrame(CCSpriteFrame* frame, const CCRect& capInsets);
    virtual bool initWithSpriteFrame(CCSpriteFrame* frame);
    // False, building nothing, when the frame cache holds no such name.
    virtual bool initWithSpriteFrameName(const char* name, const CCRect& capInsets);
    virtual bool initWithSpriteFrameName(const char* name);
    // Cuts the nine pieces; the content size becomes the rect's size.
    virtual bool updateWithBatchNode(CCSpriteBatchNode* batchNode, const CCRect& rect, bool rotated,
                                     const CCRect& capInsets);
    // The frame's image with zero insets; the content size becomes the frame's size.
    virtual void setSpriteFrame(CCSpriteFrame* frame);

    // The pieces, null until built.
    CCSpriteBatchNode* getBatchNode() const { return m_scale9Image; }
    CCSprite* getTopLeft() const { return m_topLeft; }
    CCSprite* getTop() const { return m_top; }
    CCSprite* getTopRight() const { return m_topRight; }
    CCSprite* getLeft() const { return m_left; }
    CCSprite* getCentre() const { return m_centre; }
    CCSprite* getRight() const { return m_right; }
    CCSprite* getBottomLeft() const { return m_bottomLeft; }
    CCSprite* getBottom() const { return m_bottom; }
    CCSprite* getBottomRight() const { return m_bottomRight; }

protected:
    // Turns the four inset values into cap insets and rebuilds.
    void updateCapInset();
    // Scales and places the pieces for the content size.
    void updatePositions();

private:
    void releasePieces();

    CCSize m_originalSize;
    CCSize m_preferredSize;
    CCRect m_capInsets;
    float m_insetLeft = 0.0f;
    float m_insetTop = 0.0f;
    float m_insetRight = 0.0f;
    float m_insetBottom = 0.0f;
    bool m_spritesGenerated = false;
    CCRect m_spriteRect;              // points, in the texture
    bool m_spriteFrameRotated = false;
    CCRect m_capInsetsInternal;       // relative to m_spriteRect
    bool m_positionsAreDirty = false;
    CCRetained<CCSpriteBatchNode> m_scale9Image;
    CCRetained<CCSprite> m_topLeft;  // the nine pieces
    CCRetained<CCSprite> m_top;
    CCRetained<CCSprite> m_topRight;
    CCRetained<CCSprite> m_left;
    CCRetained<CCSprite> m_centre;
    CCRetained<CCSprite> m_right;
    CCRetained<CCSprite> m_bottomLeft;
    CCRetained<CCSprite> m_bottom;
    CCRetained<CCSprite> m_bottomRight;
    bool m_opacityModifyRGB = false;
};

}  // namespace engine2d::extension
