/*
 * The quad renderer for the particle system keeps one textured quad per particle slot and six
 * 16-bit indices per quad, and mirrors them into a GL vertex buffer and element buffer recorded in
 * a VAO. initWithTotalParticles allocates the quads and indices, fills the indices, creates the
 * buffers, picks the position-texture-colour shader and listens for the foreground event, which
 * recreates the buffers. During each update, each live particle arrives at updateQuadWithParticle
 * and is written to quad m_uParticleIdx. postStep then uploads the quads, and draw issues six
 * indices for each quad handed over. setTotalParticles grows all three arrays together or leaves
 * them untouched.
 */
#include "engine/graphics/CCParticleSystemQuad.h"

#include "engine/core/CCDirector.h"
#include "engine/core/CCNotificationCenter.h"
#include "engine/core/ccAngles.h"
#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/CCShaderCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/ccForegroundEvent.h"
#include "engine/graphics/ccGLExtensions.h"
#include "engine/graphics/ccGLStateCache.h"

#include <GLES2/gl2ext.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace engine2d {
namespace {

// 0-1 to 0-255, truncating; out-of-range and NaN values are clamped, not converted.
std::uint8_t colorByte(float channel) {
    // Written as a negated comparison so that NaN fails it and becomes 0 along with negatives; 0.5
    // gives 127.5, truncated to 127.
    if (!(channel > 0.0f)) return 0;
    if (channel >= 1.0f) return 255;
    return static_cast<std::uint8_t>(channel * 255.0f);
}

}  // namespace

// Removes the foreground observer that initWithTotalParticles registered.
CCParticleSystemQuad::~CCParticleSystemQuad() {
    deleteBuffers();
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kEventComeToForeground);
}

// Returns an autoreleased system, or nullptr when the list cannot be read or configured.
CCParticleSystemQuad* CCParticleSystemQuad::create(const char* plistFile) {
    auto* system = new CCParticleSystemQuad();
    if (system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    // A failure after the allocation leaves the update scheduled, and its entry holds the system
    // (inside a tick it is only marked for removal): released, not deleted, so the scheduler
    // never calls a destroyed object.
    system->unscheduleUpdate();
    system->release();
    return nullptr;
}

bool CCParticleSystemQuad::initWithTotalParticles(std::uint32_t numberOfParticles) {
    // Four vertices per quad must stay addressable by 16-bit indices, so larger counts are refused
    // before anything is allocated.
    if (numberOfParticles > kMaxQuadsFor16BitIndices) return false;
    // The base must run first: it sets m_uTotalParticles, which allocateQuads reads.
    if (!CCParticleSystem::initWithTotalParticles(numberOfParticles)) return false;
    if (!allocateQuads()) return false;
    setupIndices();
    setupBuffers();
    setShaderProgram(CCShaderCache::sharedShaderCache()->getProgramForKey(kShaderPositionTextureColor));
    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, menuSelector(&CCParticleSystemQuad::onComeToForeground), kEventComeToForeground, nullptr);
    return true;
}

// The old storage is released before the new assign, so the old and new arrays never coexist; on
// bad_alloc both vectors end up empty, so quads and indices never disagree in size.
bool CCParticleSystemQuad::allocateQuads() {
    m_pQuads.clear();
    m_pQuads.shrink_to_fit();
    m_pIndices.clear();
    m_pIndices.shrink_to_fit();
    try {
        m_pQuads.assign(m_uTotalParticles, CCQuad{});
        // Widened to size_t before multiplying, so the count times six cannot wrap in 32 bits.
        m_pIndices.assign(std::size_t{m_uTotalParticles} * 6, 0);
    } catch (const std::bad_alloc&) {
        m_pQuads = std::vector<CCQuad>();
        m_pIndices = std::vector<std::uint16_t>();
        return false;
    }
    return true;
}

void CCParticleSystemQuad::setupIndices() {
    // The quad count comes from the index array, for example 900 indices give 150 quads.
    ccFillQuadIndices(m_pIndices.data(), static_cast<unsigned int>(m_pIndices.size() / 6));
}

void CCParticleSystemQuad::setupBuffers() {
    // Deleting first lets the foreground handler and growth call this repeatedly without leaking
    // GL names.
    deleteBuffers();
    ccGLGenVertexArray(&m_uVAOname);
    ccGLBindVAO(m_uVAOname);
    glGenBuffers(2, m_pBuffersVBO);

    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    // Dynamic, because postStep rewrites this buffer after every update; the index buffer below
    // never changes and is static.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_pQuads.size() * sizeof(CCQuad)), m_pQuads.data(),
                 GL_DYNAMIC_DRAW);
    constexpr GLsizei stride = sizeof(CCQuadVertex);
    glEnableVertexAttribArray(kVertexAttribPosition);
    // Only x and y of each vertex are read; z is always written as 0.
    glVertexAttribPointer(kVertexAttribPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(CCQuadVertex, vertices)));
    glEnableVertexAttribArray(kVertexAttribColor);
    glVertexAttribPointer(kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(CCQuadVertex, colors)));
    glEnableVertexAttribArray(kVertexAttribTexCoords);
    glVertexAttribPointer(kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(CCQuadVertex, texCoords)));

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_pIndices.size() * sizeof(std::uint16_t)),
                 m_pIndices.data(), GL_STATIC_DRAW);

    // The VAO is unbound before the element buffer: unbinding GL_ELEMENT_ARRAY_BUFFER while the
    // VAO is bound would erase the binding it recorded.
    ccGLBindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void CCParticleSystemQuad::deleteBuffers() {
    // Names are zeroed afterwards, so a second call does nothing.
    if (m_pBuffersVBO[0] || m_pBuffersVBO[1]) glDeleteBuffers(2, m_pBuffersVBO);
    m_pBuffersVBO[0] = m_pBuffersVBO[1] = 0;
    if (m_uVAOname) {
        // Unbind through the cache first: a name GL hands out again must not look bound already.
        ccGLBindVAO(0);
        ccGLDeleteVertexArray(m_uVAOname);
        m_uVAOname = 0;
    }
}

// Recreates the buffers and VAO from the quads and indices kept in memory.
void CCParticleSystemQuad::onComeToForeground(CCObject*) { setupBuffers(); }

void CCParticleSystemQuad::setTexture(CCTexture2D* texture) {
    // A null texture is cleared through the base; the texture coordinates are left as they were.
    if (!texture) {
        CCParticleSystem::setTexture(nullptr);
        return;
    }
    const CCSize size = texture->getContentSize();
    setTextureWithRect(texture, CCRect(0, 0, size.width, size.height));
}

void CCParticleSystemQuad::setTextureWithRect(CCTexture2D* texture, const CCRect& rect) {
    // The base setter, with its retain and blend update, runs only for a texture with a different
    // GL name; coordinates are always recomputed.
    if (!m_pTexture || !texture || m_pTexture->getName() != texture->getName()) {
        CCParticleSystem::setTexture(texture);
    }
    initTexCoordsWithRect(rect);
}

void CCParticleSystemQuad::initTexCoordsWithRect(const CCRect& rect) {
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    const float wide = m_pTexture ? static_cast<float>(m_pTexture->getPixelsWide()) : rect.size.width;
    const float high = m_pTexture ? static_cast<float>(m_pTexture->getPixelsHigh()) : rect.size.height;
    // An empty texture or rect has no coordinates to give.
    if (!(wide > 0.0f) || !(high > 0.0f)) return;
    m_texCoordsRect = rect;

    // The rect is in points and the texture size in pixels. For example, with scale 2, a
    // 256-pixel-wide texture and a rect at x 32 with width 64 give left 0.25 and right 0.75.
    const float left = rect.origin.x * scale / wide;
    const float right = left + rect.size.width * scale / wide;
    const float upper = rect.origin.y * scale / high;
    const float lower = upper + rect.size.height * scale / high;  // image rows grow downwards

    // Every slot is written, live or not, so quads later handed out already carry coordinates.
    for (CCQuad& quad : m_pQuads) {
        quad.bl.texCoords = CCTexCoord2F{left, lower};
        quad.br.texCoords = CCTexCoord2F{right, lower};
        quad.tl.texCoords = CCTexCoord2F{left, upper};
        quad.tr.texCoords = CCTexCoord2F{right, upper};
    }
}

void CCParticleSystemQuad::updateQuadWithParticle(CCParticle* particle, const CCPoint& newPosition) {
    CCQuad& quad = m_pQuads[m_uParticleIdx];

    CCColor4F color = particle->color;
    // Premultiplies the colour: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5), which gives bytes
    // 127, 63, 0 and 127.
    if (m_bOpacityModifyRGB) {
        color.r *= color.a;
        color.g *= color.a;
        color.b *= color.a;
    }
    const CCColor4B bytes{colorByte(color.r), colorByte(color.g), colorByte(color.b), colorByte(color.a)};
    quad.bl.colors = quad.br.colors = quad.tl.colors = quad.tr.colors = bytes;

    const float h = particle->size / 2;
    const float x = newPosition.x;
    const float y = newPosition.y;
    // Unrotated particles get an axis-aligned square: size 10 at (100, 50) spans (95, 45) to (105,
    // 55).
    if (particle->rotation == 0.0f) {
        quad.bl.vertices = CCVertex3F{x - h, y - h, 0};
        quad.br.vertices = CCVertex3F{x + h, y - h, 0};
        quad.tl.vertices = CCVertex3F{x - h, y + h, 0};
        quad.tr.vertices = CCVertex3F{x + h, y + h, 0};
        return;
    }
    // Positive rotation turns the square clockwise.
    const float c = std::cos(particle->rotation * kDegreesToRadians);
    // n is minus the sine, so each corner (±h, ±h) is turned by minus the rotation; at 90 degrees
    // c is 0 and n is -1, and the bottom-right corner lands at (x - h, y - h).
    const float n = std::sin(-particle->rotation * kDegreesToRadians);
    quad.bl.vertices = CCVertex3F{x - h * c + h * n, y - h * n - h * c, 0};
    quad.br.vertices = CCVertex3F{x + h * c + h * n, y + h * n - h * c, 0};
    quad.tl.vertices = CCVertex3F{x - h * c - h * n, y - h * n + h * c, 0};
    quad.tr.vertices = CCVertex3F{x + h * c - h * n, y + h * n + h * c, 0};
}

void CCParticleSystemQuad::postStep() {
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    // Uploads all m_uTotalParticles quads, not only the live ones; setTotalParticles either lowers
    // the count within the allocation or reallocates and recreates the buffer.
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(std::size_t{m_uTotalParticles} * sizeof(CCQuad)),
                    m_pQuads.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void CCParticleSystemQuad::draw() {
    // Nothing is drawn once emission has stopped or while there is no texture.
    if (!m_bIsActive || !m_pTexture) return;

    ccGLEnable(m_eGLServerState);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    ccGLBindTexture2D(m_pTexture->getName());
    ccGLBindVAO(m_uVAOname);
    // The null pointer is offset 0 into the element buffer held by the VAO; 40 handed-over quads
    // draw 240 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_uParticleIdx * 6), GL_UNSIGNED_SHORT, nullptr);
    ccIncrementGLDraws(1);
}

void CCParticleSystemQuad::setTotalParticles(std::uint32_t total) {
    // Shrinking keeps the larger arrays and buffers; only the count changes.
    if (total <= m_uAllocatedParticles) {
        m_uTotalParticles = total;
        resetSystem();
        return;
    }
    // All three arrays or none: a failed growth leaves the system as it was.
    std::vector<CCParticle> particles;
    std::vector<CCQuad> quads;
    std::vector<std::uint16_t> indices;
    // A count over the 16-bit limit leaves particles empty, so the size check fails and nothing is
    // swapped; the same happens when the catch clears particles after a failed allocation.
    if (total <= kMaxQuadsFor16BitIndices) {
        try {
            particles.assign(total, CCParticle{});
            quads.assign(total, CCQuad{});
            indices.assign(std::size_t{total} * 6, 0);
        } catch (const std::bad_alloc&) {
            particles.clear();
        }
    }
    if (particles.size() == total) {
        m_pParticles.swap(particles);
        m_pQuads.swap(quads);
        m_pIndices.swap(indices);
        m_uAllocatedParticles = m_uTotalParticles = total;
        if (m_pBatchNode) {
            // Under a batch node, each particle's atlas index is set to its slot number.
            for (std::uint32_t i = 0; i < total; ++i) m_pParticles[i].atlasIndex = i;
        }
        setupIndices();
        // The new quads are zeroed: the texture's coordinates go back in.
        if (m_texCoordsRect) initTexCoordsWithRect(*m_texCoordsRect);
        // Recreates the GL buffers at the new size.
        setupBuffers();
    }
    // Runs whether or not the growth succeeded, so live particles die in the next update either
    // way.
    resetSystem();
}

}  // namespace engine2d
