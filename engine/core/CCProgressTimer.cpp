/*
 * Maps unit-square points onto a sprite's quad and texture, and draws a client-side vertex array
 * with the sprite's texture, blend function and colour. The array is a malloc pointer plus a count
 * that freeVertices clears together. Changing the sprite or the type drops the array, since its
 * positions came from the old quad or shape. Until the array is filled again, draw and updateColor
 * do nothing.
 */
#include "engine/core/CCProgressTimer.h"

#include "engine/base/CCPointExtension.h"
#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/CCSprite.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/ccGLStateCache.h"

#include <utility>
#include <cstdlib>

namespace engine2d {

namespace {

// free does nothing on null, so this may run on an empty array; zeroing both keeps the pointer and
// the count in step.
void freeVertices(CCProgressVertex*& data, int& count) {
    std::free(data);
    data = nullptr;
    count = 0;
}

}  // namespace

CCProgressTimer::~CCProgressTimer() {
    freeVertices(m_pVertexData, m_nVertexDataCount);
}

void CCProgressTimer::setSprite(CCSprite* sprite) {
    // When reset returns false the timer keeps its size and vertices.
    if (!m_pSprite.reset(sprite)) return;
    if (sprite) setContentSize(sprite->getContentSize());
    freeVertices(m_pVertexData, m_nVertexDataCount);
}

void CCProgressTimer::setType(int type) {
    if (type == m_eType) return;
    freeVertices(m_pVertexData, m_nVertexDataCount);
    m_eType = type;
}

void CCProgressTimer::setAnchorPoint(const CCPoint& anchorPoint) { CCNode::setAnchorPoint(anchorPoint); }

CCPoint CCProgressTimer::getMidpoint() { return m_tMidpoint; }

void CCProgressTimer::setMidpoint(const CCPoint& midpoint) {
    // Each coordinate is clamped on its own: (1.5, -0.2) becomes (1, 0).
    m_tMidpoint = ccpClamp(midpoint, CCPoint(0.0f, 0.0f), CCPoint(1.0f, 1.0f));
}

CCPoint CCProgressTimer::getBarChangeRate() { return m_tBarChangeRate; }

void CCProgressTimer::setBarChangeRate(const CCPoint& rate) { m_tBarChangeRate = rate; }

CCTexCoord2F CCProgressTimer::textureCoordFromAlphaPoint(CCPoint alpha) {
    if (!m_pSprite) return {0.0f, 0.0f};
    const CCQuad& quad = m_pSprite->getQuad();
    const CCTexCoord2F min = quad.bl.texCoords;
    const CCTexCoord2F max = quad.tr.texCoords;
    // The sprite's texture rectangle lies rotated in the texture, so each unit-square axis runs
    // along the other texture axis.
    if (m_pSprite->isTextureRectRotated()) std::swap(alpha.x, alpha.y);
    // Linear blend between the bottom-left and top-right coordinates: with min.u 0.2, max.u 0.6
    // and alpha.x 0.5, u is 0.4.
    return {min.u * (1.0f - alpha.x) + max.u * alpha.x, min.v * (1.0f - alpha.y) + max.v * alpha.y};
}

CCPoint CCProgressTimer::vertexFromAlphaPoint(CCPoint alpha) {
    if (!m_pSprite) return CCPoint(0.0f, 0.0f);
    const CCQuad& quad = m_pSprite->getQuad();
    const CCVertex3F min = quad.bl.vertices;
    const CCVertex3F max = quad.tr.vertices;
    // Only x and y of the quad are blended; z is dropped.
    return CCPoint(min.x * (1.0f - alpha.x) + max.x * alpha.x, min.y * (1.0f - alpha.y) + max.y * alpha.y);
}

void CCProgressTimer::updateColor() {
    if (!m_pSprite || !m_pVertexData) return;
    // One colour for the whole shape, read from the top-left corner.
    const CCColor4B color = m_pSprite->getQuad().tl.colors;
    for (int i = 0; i < m_nVertexDataCount; ++i) m_pVertexData[i].colors = color;
}

CCPoint CCProgressTimer::boundaryTexCoord(unsigned int index) {
    if (index > 3) return CCPoint(0.0f, 0.0f);
    // Bits of 0x4b, two per corner: x then y, read from the low end, or from the high end in
    // reverse, which mirrors the corners left to right.
    constexpr unsigned int kCorners = 0x4b;
    // Index 0 reads bits 1 and 0 and index 1 reads bits 3 and 2; in reverse, index i reads the
    // pair for 3 - i, so index 0 reads bits 7 and 6.
    const unsigned int xBit = m_bReverseDirection ? 7 - 2 * index : 2 * index + 1;
    const unsigned int yBit = m_bReverseDirection ? 6 - 2 * index : 2 * index;
    return CCPoint(static_cast<float>((kCorners >> xBit) & 1u), static_cast<float>((kCorners >> yBit) & 1u));
}

void CCProgressTimer::draw() {
    if (!m_pVertexData || !m_pSprite || !m_pShaderProgram) return;
    ccGLEnable(m_eGLServerState);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    const CCBlendFunc blend = m_pSprite->getBlendFunc();
    ccGLBlendFunc(blend.src, blend.dst);
    ccGLEnableVertexAttribs(kVertexAttribFlagPosColorTex);
    CCTexture2D* texture = m_pSprite->getTexture();
    ccGLBindTexture2D(texture ? texture->getName() : 0);

    // Positions, texture coordinates and colours all point into one interleaved array with a
    // 20-byte stride; colours are read as normalised bytes.
    constexpr GLsizei stride = sizeof(CCProgressVertex);
    glVertexAttribPointer(kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, stride, &m_pVertexData[0].vertices);
    glVertexAttribPointer(kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride, &m_pVertexData[0].texCoords);
    glVertexAttribPointer(kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, &m_pVertexData[0].colors);

    if (m_eType != kCCProgressTimerTypeBar) {
        glDrawArrays(GL_TRIANGLE_FAN, 0, m_nVertexDataCount);
        ccIncrementGLDraws(1);
    } else if (!m_bReverseDirection) {
        glDrawArrays(GL_TRIANGLE_STRIP, 0, m_nVertexDataCount);
        ccIncrementGLDraws(1);
    } else {
        // The second strip starts after the first, so a short array is never overrun.
        const GLsizei half = m_nVertexDataCount / 2;
        glDrawArrays(GL_TRIANGLE_STRIP, 0, half);
        glDrawArrays(GL_TRIANGLE_STRIP, half, half);
        ccIncrementGLDraws(2);
    }
}

}  // namespace engine2d
