/*
 * Holds a texture atlas, works out how many tiles of the given size fit the texture, and draws a
 * chosen number of quads with one color uniform. When opacity modifies RGB, which follows the
 * texture having premultiplied alpha, the color passed on to the node is scaled by opacity. The
 * unscaled color is kept so getColor can return it. Changing the texture re-derives the blend
 * function and that flag.
 */
#include "engine/core/CCAtlasNode.h"

#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureAtlas.h"
#include "engine/graphics/ccGLStateCache.h"

namespace engine2d {

CCAtlasNode::CCAtlasNode() = default;

CCAtlasNode::~CCAtlasNode() = default;

bool CCAtlasNode::initWithTexture(CCTexture2D* texture, unsigned int tileWidth, unsigned int tileHeight,
                                  unsigned int itemsToRender) {
    // A null texture fails before any member is touched.
    if (!texture) return false;
    m_uItemWidth = tileWidth;
    m_uItemHeight = tileHeight;
    m_tColorUnmodified = ccWHITE;
    m_bIsOpacityModifyRGB = true;
    // Premultiplied-alpha default; updateBlendFunc below switches to source-alpha blending for a
    // texture without premultiplied alpha.
    m_tBlendFunc = CCBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};

    auto* atlas = new CCTextureAtlas();
    if (!atlas->initWithTexture(texture, itemsToRender)) {
        atlas->release();
        return false;
    }
    // On failure the atlas created above is released; on success it passes to m_pTextureAtlas.
    m_pTextureAtlas.adopt(atlas);

    updateBlendFunc();
    updateOpacityModifyRGB();
    calculateMaxItems();
    m_uQuadsToDraw = itemsToRender;

    setShaderProgram(CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionTextureUColor));
    // Looked up once here, so draw can reuse the location every frame.
    m_nUniformColor = glGetUniformLocation(m_pShaderProgram->getProgram(), "u_color");
    return true;
}

void CCAtlasNode::calculateMaxItems() {
    CCTexture2D* texture = m_pTextureAtlas->getTexture();
    // Example: a 256x128 texture with 32x16 tiles fits 8 per row and 8 per column.
    const CCSize size = m_bIgnoreContentScaleFactor ? texture->getContentSizeInPixels() : texture->getContentSize();
    // A zero tile size fits no tile rather than dividing by zero.
    m_uItemsPerColumn = m_uItemHeight ? static_cast<std::uint32_t>(size.height / m_uItemHeight) : 0;
    m_uItemsPerRow = m_uItemWidth ? static_cast<std::uint32_t>(size.width / m_uItemWidth) : 0;
}

void CCAtlasNode::updateAtlasValues() {}

void CCAtlasNode::draw() {
    ccGLEnable(m_eGLServerState);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    // The displayed color and opacity are scaled from 0-255 to 0-1 for the shader's u_color.
    const GLfloat color[4] = {m_displayedColor.r / 255.0f, m_displayedColor.g / 255.0f,
                              m_displayedColor.b / 255.0f, m_displayedOpacity / 255.0f};
    m_pShaderProgram->setUniformLocationWith4fv(m_nUniformColor, color, 1);
    // Draws only the first m_uQuadsToDraw quads, starting at index 0.
    m_pTextureAtlas->drawNumberOfQuads(m_uQuadsToDraw, 0);
}

void CCAtlasNode::setColor(const CCColor3B& color) {
    m_tColorUnmodified = color;
    CCColor3B shown = color;
    if (m_bIsOpacityModifyRGB) {
        // Example: red 200 at opacity 128 becomes 200*128/255 = 100, since integer division
        // truncates.
        shown.r = static_cast<std::uint8_t>(color.r * m_displayedOpacity / 255);
        shown.g = static_cast<std::uint8_t>(color.g * m_displayedOpacity / 255);
        shown.b = static_cast<std::uint8_t>(color.b * m_displayedOpacity / 255);
    }
    CCNodeRGBA::setColor(shown);
}

const CCColor3B& CCAtlasNode::getColor() {
    // When opacity modifies RGB, this returns the color last passed to setColor, not the
    // opacity-scaled one.
    return m_bIsOpacityModifyRGB ? m_tColorUnmodified : m_realColor;
}

void CCAtlasNode::setOpacity(std::uint8_t opacity) {
    CCNodeRGBA::setOpacity(opacity);
    // Re-applies the stored unscaled color so the scaling uses the new opacity.
    if (m_bIsOpacityModifyRGB) setColor(m_tColorUnmodified);
}

void CCAtlasNode::setOpacityModifyRGB(bool value) {
    // Reads the color under the old mode, so switching the mode keeps the same visible base color.
    const CCColor3B old = getColor();  // a copy: setColor rewrites both sources
    m_bIsOpacityModifyRGB = value;
    setColor(old);
}

bool CCAtlasNode::isOpacityModifyRGB() { return m_bIsOpacityModifyRGB; }

CCTextureAtlas* CCAtlasNode::getTextureAtlas() { return m_pTextureAtlas; }

void CCAtlasNode::setTextureAtlas(CCTextureAtlas* textureAtlas) {
    m_pTextureAtlas.reset(textureAtlas);
}

CCBlendFunc CCAtlasNode::getBlendFunc() { return m_tBlendFunc; }
void CCAtlasNode::setBlendFunc(CCBlendFunc blendFunc) { m_tBlendFunc = blendFunc; }
unsigned int CCAtlasNode::getQuadsToDraw() { return m_uQuadsToDraw; }
void CCAtlasNode::setQuadsToDraw(unsigned int quadsToDraw) { m_uQuadsToDraw = quadsToDraw; }

CCTexture2D* CCAtlasNode::getTexture() { return m_pTextureAtlas ? m_pTextureAtlas->getTexture() : nullptr; }

void CCAtlasNode::setTexture(CCTexture2D* texture) {
    m_pTextureAtlas->setTexture(texture);
    // The new texture may differ in premultiplication, so the blend function and color mode are
    // derived again.
    updateBlendFunc();
    updateOpacityModifyRGB();
}

void CCAtlasNode::updateBlendFunc() {
    CCTexture2D* texture = m_pTextureAtlas->getTexture();
    if (texture && !texture->hasPremultipliedAlpha()) {
        m_tBlendFunc = CCBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
}

void CCAtlasNode::updateOpacityModifyRGB() {
    CCTexture2D* texture = m_pTextureAtlas->getTexture();
    // False when the atlas has no texture.
    m_bIsOpacityModifyRGB = texture && texture->hasPremultipliedAlpha();
}

}  // namespace engine2d
