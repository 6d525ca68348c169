#pragma once

#include "engine/base/CCRetained.h"
#include "engine/core/CCNodeRGBA.h"
#include "engine/core/CCTextureProtocol.h"

#include <GLES2/gl2.h>

#include <cstdint>

namespace engine2d {

class CCTexture2D;
class CCTextureAtlas;

// A colour-capable node that draws equally sized tiles of one texture through a texture atlas,
// all in one draw call. Colour and opacity reach the shader as one uniform, not per vertex.
// Subclasses fill the atlas's quads in updateAtlasValues.
class CCAtlasNode : public CCNodeRGBA, public CCTextureProtocol {
public:
    CCAtlasNode();
    ~CCAtlasNode() override;  // releases the atlas

    // Tiles of tileWidth x tileHeight (points, or pixels when the content scale factor is
    // ignored); room for itemsToRender quads. False when the texture is null or the atlas
    // cannot be made.
    bool initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                         unsigned int itemsToRender);

    // Straight colour as set; when opacity modifies RGB the colour drawn is this times the
    // displayed opacity.
    void setColor(const CCColor3B& color) override;
    const CCColor3B& getColor() override;
    // Re-applies the plain colour so a premultiplied colour follows the opacity.
    void setOpacity(std::uint8_t opacity) override;
    void setOpacityModifyRGB(bool value) override;
    bool isOpacityModifyRGB() override;

    void draw() override;

    virtual CCTextureAtlas* getTextureAtlas();
    virtual void setTextureAtlas(CCTextureAtlas* textureAtlas);  // retained
    CCBlendFunc getBlendFunc() override;
    void setBlendFunc(CCBlendFunc blendFunc) override;
    virtual unsigned int getQuadsToDraw();
    virtual void setQuadsToDraw(unsigned int quadsToDraw);
    // Fills the atlas's quads; nothing here.
    virtual void updateAtlasValues();
    CCTexture2D* getTexture() override;  // the atlas's texture
    // Also picks the blend function and premultiplication that suit the texture.
    void setTexture(CCTexture2D* texture) override;

    // Read by the next calculateMaxItems: tile sizes are then texture pixels, not points.
    void setIgnoreContentScaleFactor(bool ignore) { m_bIgnoreContentScaleFactor = ignore; }
    bool isIgnoreContentScaleFactor() const { return m_bIgnoreContentScaleFactor; }

    unsigned int getItemsPerRow() const { return m_uItemsPerRow; }
    unsigned int getItemsPerColumn() const { return m_uItemsPerColumn; }
    unsigned int getItemWidth() const { return m_uItemWidth; }
    unsigned int getItemHeight() const { return m_uItemHeight; }

protected:
    // Straight alpha blends with (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA), premultiplied with
    // (GL_ONE, GL_ONE_MINUS_SRC_ALPHA).
    void updateBlendFunc();
    void updateOpacityModifyRGB();
    // Tiles per row and column that fit in the texture.
    void calculateMaxItems();

    std::uint32_t m_uItemsPerRow = 0;
    std::uint32_t m_uItemsPerColumn = 0;
    std::uint32_t m_uItemWidth = 0;
    std::uint32_t m_uItemHeight = 0;
    CCColor3B m_tColorUnmodified = ccWHITE;  // the colour as set, before the opacity
    CCRetained<CCTextureAtlas> m_pTextureAtlas;
    bool m_bIsOpacityModifyRGB = false;
    CCBlendFunc m_tBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    std::uint32_t m_uQuadsToDraw = 0;
    GLint m_nUniformColor = 0;  // location of "u_color"
    bool m_bIgnoreContentScaleFactor = false;
};

}  // namespace engine2d
