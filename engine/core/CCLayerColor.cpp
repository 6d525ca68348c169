/*
 * Builds a layer filled with one colour by keeping four corner positions and four corner colours
 * ready, then turning them into a single quad at draw time. Every create overload and init goes
 * through initWithColor, which sets the colour, opacity, blend function, corners and shader.
 * setColor, setOpacity and setContentSize keep the corner arrays in step with the node's state.
 * draw converts the float colours to bytes and offers the quad to the shared batcher; only when
 * the batcher declines does it issue its own GL draw.
 */
#include "engine/core/CCLayerColor.h"

#include "engine/core/CCDirector.h"
#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/ccGLStateCache.h"
#include "engine/graphics/ccQuadTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine2d {

namespace {

// Clamping first keeps the product within 0-255, so the byte cast cannot wrap; lround rounds to
// nearest, e.g. 0.5 gives 127.5, which becomes 128.
std::uint8_t toByte(float component) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

CCLayerColor* CCLayerColor::create() {
    return ccCreateWith(new CCLayerColor(), [](CCLayerColor* layer) { return layer->init(); });
}

CCLayerColor* CCLayerColor::create(const CCColor4B& color, float width, float height) {
    return ccCreateWith(new CCLayerColor(),
                        [&](CCLayerColor* layer) { return layer->initWithColor(color, width, height); });
}

CCLayerColor* CCLayerColor::create(const CCColor4B& color) {
    return ccCreateWith(new CCLayerColor(), [&](CCLayerColor* layer) { return layer->initWithColor(color); });
}

// Transparent black at the window's size.
bool CCLayerColor::init() {
    const CCSize& size = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(CCColor4B{0, 0, 0, 0}, size.width, size.height);
}

// updateColor is virtual, so a subclass's override runs here; any fields it reads must be set
// before this call.
bool CCLayerColor::initWithColor(const CCColor4B& color, float width, float height) {
    if (!CCLayer::init()) return false;
    m_blendFunc = CCBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    m_displayedColor = m_realColor = CCColor3B{color.r, color.g, color.b};
    m_displayedOpacity = m_realOpacity = color.a;
    // Zeroing is needed because setContentSize writes only the size-dependent coordinates, so
    // corner 0 and the other coordinates of corners 1 and 2 must already be zero.
    m_squareVertices.fill(Vertex2F{0.0f, 0.0f});
    updateColor();
    setContentSize(CCSize(width, height));
    // The position-colour program matches the two attributes that draw feeds in its own path.
    setShaderProgram(CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionColor));
    return true;
}

bool CCLayerColor::initWithColor(const CCColor4B& color) {
    const CCSize& size = CCDirector::sharedDirector()->getWinSize();
    return initWithColor(color, size.width, size.height);
}

CCBlendFunc CCLayerColor::getBlendFunc() { return m_blendFunc; }
void CCLayerColor::setBlendFunc(CCBlendFunc blendFunc) { m_blendFunc = blendFunc; }

// The base call updates the stored colour; updateColor then recomputes every corner from the
// displayed values.
void CCLayerColor::setColor(const CCColor3B& color) {
    CCLayerRGBA::setColor(color);
    updateColor();
}

void CCLayerColor::setOpacity(std::uint8_t opacity) {
    CCLayerRGBA::setOpacity(opacity);
    updateColor();
}

// Corner 0 stays at the origin: a 100x50 size gives (0,0), (100,0), (0,50) and (100,50).
void CCLayerColor::setContentSize(const CCSize& size) {
    m_squareVertices[1].x = size.width;
    m_squareVertices[2].y = size.height;
    m_squareVertices[3] = Vertex2F{size.width, size.height};
    CCLayerRGBA::setContentSize(size);
}

// Bytes become 0-1 floats, e.g. 128 gives about 0.502; every corner gets the same colour.
void CCLayerColor::updateColor() {
    const CCColor4F color{m_displayedColor.r / 255.0f, m_displayedColor.g / 255.0f, m_displayedColor.b / 255.0f,
                          m_displayedOpacity / 255.0f};
    m_squareColors.fill(color);
}

void CCLayerColor::draw() {
    // The corners in the order of a sprite's quad, so that the layer can join the sprites' batch.
    CCQuad quad{};
    // Square index i feeds the quad corner at corners[i], so square order bl, br, tl, tr lines up
    // with the quad's fields.
    CCQuadVertex* corners[] = {&quad.bl, &quad.br, &quad.tl, &quad.tr};  // the square's order
    for (int i = 0; i < 4; ++i) {
        const CCColor4F& color = m_squareColors[i];
        corners[i]->vertices = {m_squareVertices[i].x, m_squareVertices[i].y, 0.0f};
        corners[i]->colors = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    }
    // When the batcher takes the quad, nothing more is drawn here.
    if (CCQuadBatcher::shared().enqueue(quad, m_pShaderProgram, 0, m_blendFunc)) return;

    // Fallback path: the layer draws the local quad itself.
    ccGLEnable(m_eGLServerState);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    ccGLEnableVertexAttribs(kVertexAttribFlagPosition | kVertexAttribFlagColor);
    constexpr GLsizei stride = sizeof(CCQuadVertex);
    // The pointer starts at quad.tl and steps one CCQuadVertex at a time, so the strip's vertex
    // order is the quad's memory order. The local quad must stay alive until glDrawArrays returns,
    // because client-side arrays are read at draw time.
    glVertexAttribPointer(kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, stride, &quad.tl.vertices);
    // GL_TRUE normalises the bytes, so the shader receives 0-1 colours.
    glVertexAttribPointer(kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, &quad.tl.colors);
    ccGLBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    // Top-left, bottom-left, top-right, bottom-right: the batch's two triangles as a strip.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Counts this draw call.
    ccIncrementGLDraws(1);
}

}  // namespace engine2d
