/*
 * Keeps a CPU copy of up to a capacity of quads for one texture and mirrors it into a GL vertex
 * buffer that a vertex array object and an index buffer draw from. The editing methods change only
 * the vector and the total and set the dirty flag. drawNumberOfQuads is where the vector reaches
 * GL. setupBuffers makes the GL names at init and again after the app returns to the foreground,
 * and uploadBuffers resizes them in place. clearToEmpty leaves a zero-capacity atlas whose draws
 * return at once.
 */
#include "engine/graphics/CCTextureAtlas.h"

#include "engine/base/CCRetained.h"
#include "engine/core/CCNotificationCenter.h"
#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/ccForegroundEvent.h"
#include "engine/graphics/ccGLExtensions.h"
#include "engine/graphics/ccGLStateCache.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace engine2d {

CCTextureAtlas* CCTextureAtlas::createWithTexture(CCTexture2D* texture, unsigned int capacity) {
    return ccCreateWith(new CCTextureAtlas(),
                        [&](CCTextureAtlas* atlas) { return atlas->initWithTexture(texture, capacity); });
}

CCTextureAtlas::~CCTextureAtlas() {
    deleteBuffers();
    m_pTexture.reset();
    // Removed here so that a foreground event can no longer reach an atlas that is being
    // destroyed.
    CCNotificationCenter::sharedNotificationCenter()->removeObserver(this, kEventComeToForeground);
}

bool CCTextureAtlas::initWithTexture(CCTexture2D* texture, unsigned int capacity) {
    if (capacity > kMaxCapacity) return false;
    m_uTotalQuads = 0;
    try {
        m_quads.assign(capacity, CCQuad{});
    } catch (const std::bad_alloc&) {
        m_quads = {};
        return false;
    }
    m_uCapacity = capacity;
    if (!setupBuffers()) {
        clearToEmpty();
        return false;
    }
    setTexture(texture);

    CCNotificationCenter::sharedNotificationCenter()->addObserver(
        this, menuSelector(&CCTextureAtlas::onComeToForeground), kEventComeToForeground, nullptr);
    m_bDirty = true;
    return true;
}

void CCTextureAtlas::setTexture(CCTexture2D* texture) {
    m_pTexture.reset(texture);
}

CCQuad* CCTextureAtlas::getQuads() {
    m_bDirty = true;
    return m_quads.data();
}

void CCTextureAtlas::setQuads(const CCQuad* quads) {
    if (!quads) return;
    // Reads exactly a capacity of quads, so `quads` must hold at least that many.
    std::copy(quads, quads + m_uCapacity, m_quads.begin());
    m_bDirty = true;
}

bool CCTextureAtlas::updateQuad(const CCQuad& quad, unsigned int index) {
    if (index >= m_uCapacity) return false;
    // An index past the total extends it: with a total of 3, updating index 5 makes the total 6,
    // and quads 3 and 4 then count as in use with whatever they already held.
    m_uTotalQuads = std::max(m_uTotalQuads, index + 1);
    m_quads[index] = quad;
    m_bDirty = true;
    return true;
}

bool CCTextureAtlas::insertQuad(const CCQuad& quad, unsigned int index) {
    if (m_uTotalQuads >= m_uCapacity || index > m_uTotalQuads) return false;
    // Shift [index, total) up by one; an index equal to the total appends.
    std::copy_backward(m_quads.begin() + index, m_quads.begin() + m_uTotalQuads,
                       m_quads.begin() + m_uTotalQuads + 1);
    // With capacity 4, total 3 and index 1, quads 1 and 2 move to 2 and 3, and the new quad lands
    // at 1. The room check above guarantees that slot `total` exists for the shift.
    ++m_uTotalQuads;
    m_quads[index] = quad;
    m_bDirty = true;
    return true;
}

void CCTextureAtlas::removeQuadAtIndex(unsigned int index) {
    if (index >= m_uTotalQuads) return;
    // The old last slot keeps its stale copy, but it lies past the new total, so drawQuads does
    // not draw it.
    std::copy(m_quads.begin() + index + 1, m_quads.begin() + m_uTotalQuads, m_quads.begin() + index);
    --m_uTotalQuads;
    m_bDirty = true;
}

bool CCTextureAtlas::increaseTotalQuadsWith(unsigned int amount) {
    // Compared with the room left rather than with total + amount, which could wrap. The total
    // never exceeds the capacity, so the subtraction cannot wrap. With capacity 10 and total 7, an
    // amount of 3 fits and 4 fails.
    if (amount > m_uCapacity - m_uTotalQuads) return false;
    m_uTotalQuads += amount;
    return true;
}

bool CCTextureAtlas::resizeCapacity(unsigned int newCapacity) {
    if (newCapacity == m_uCapacity) return true;
    if (newCapacity > kMaxCapacity) return false;

    // The capacity is stored before the resize; on failure, clearToEmpty sets it back to 0 along
    // with the vector.
    m_uTotalQuads = std::min(m_uTotalQuads, newCapacity);
    m_uCapacity = newCapacity;
    try {
        m_quads.resize(newCapacity, CCQuad{});
    } catch (const std::bad_alloc&) {
        clearToEmpty();
        return false;
    }
    if (!uploadBuffers()) {
        clearToEmpty();
        return false;
    }
    m_bDirty = true;
    return true;
}

void CCTextureAtlas::drawQuads() { drawNumberOfQuads(m_uTotalQuads, 0); }

void CCTextureAtlas::drawNumberOfQuads(unsigned int count, unsigned int start) {
    if (start >= m_uCapacity) return;
    // With capacity 100, start 90 and count 20, only 10 quads are drawn.
    count = std::min(count, m_uCapacity - start);
    if (count == 0) return;

    // getName may perform the texture's waiting upload before the texture is bound.
    ccGLBindTexture2D(m_pTexture ? m_pTexture->getName() : 0);

    // A fill holds only the quads its own draw needed; a later draw reaching further would read
    // past the end of the vertex buffer.
    if (m_bDirty || start + count > m_uUploadedQuads) {
        // Orphan the old storage so the driver need not wait for draws still reading it.
        const GLsizeiptr bytes = static_cast<GLsizeiptr>(start + count) * sizeof(CCQuad);
        glBindBuffer(GL_ARRAY_BUFFER, m_uVertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
        if (void* mapped = ccGLMapBufferWriteOnly(GL_ARRAY_BUFFER)) {
            // Only quads 0 to start + count - 1 are copied. After a fill for start 0 and count 10,
            // a draw of start 5 and count 10 reaches 15 quads and refills.
            std::memcpy(mapped, m_quads.data(), static_cast<std::size_t>(bytes));
            ccGLUnmapBuffer(GL_ARRAY_BUFFER);
        } else {
            glBufferData(GL_ARRAY_BUFFER, bytes, m_quads.data(), GL_DYNAMIC_DRAW);
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        m_uUploadedQuads = start + count;
        m_bDirty = false;
    }

    // glBufferData kept the same buffer object, so the attribute pointers recorded in the vertex
    // array object still apply.
    ccGLBindVAO(m_uVAOname);
    ccIncrementGLDraws(m_indexBuffer.drawQuads(start, count, m_uVertexBuffer));
}

bool CCTextureAtlas::setupBuffers() {
    // Also called after a lost context, so it makes fresh names without deleting the old ones.
    ccGLGenVertexArray(&m_uVAOname);
    ccGLBindVAO(m_uVAOname);
    glGenBuffers(1, &m_uVertexBuffer);

    glBindBuffer(GL_ARRAY_BUFFER, m_uVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_quads.size() * sizeof(CCQuad)), m_quads.data(),
                 GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(kVertexAttribPosition);
    glEnableVertexAttribArray(kVertexAttribColor);
    glEnableVertexAttribArray(kVertexAttribTexCoords);
    CCQuadIndexBuffer::pointAttributesAt(0);
    m_uUploadedQuads = m_uCapacity;
    const bool indexed = m_indexBuffer.setCapacity(m_uCapacity);

    // The vertex array object is unbound before the element buffer, because unbinding that buffer
    // while the object is bound would detach the indices from it.
    ccGLBindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return indexed;
}

bool CCTextureAtlas::uploadBuffers() {
    glBindBuffer(GL_ARRAY_BUFFER, m_uVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_quads.size() * sizeof(CCQuad)), m_quads.data(),
                 GL_DYNAMIC_DRAW);
    m_uUploadedQuads = m_uCapacity;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // The index buffer is bound through our own vertex array object, whose binding it is.
    ccGLBindVAO(m_uVAOname);
    const bool indexed = m_indexBuffer.setCapacity(m_uCapacity);
    ccGLBindVAO(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    return indexed;
}

void CCTextureAtlas::onComeToForeground(CCObject*) {
    // The old GL names died with the old context.
    if (!setupBuffers()) clearToEmpty();
    m_bDirty = true;
}

void CCTextureAtlas::clearToEmpty() {
    // Callers go on with an empty atlas.
    m_quads = {};
    // The GL names are kept; with capacity 0, every draw returns before touching them.
    m_uCapacity = 0;
    m_uTotalQuads = 0;
}

void CCTextureAtlas::deleteBuffers() {
    if (m_uVertexBuffer) glDeleteBuffers(1, &m_uVertexBuffer);
    if (m_uVAOname) {
        // Unbind through the cache first: a name GL hands out again must not look bound already.
        ccGLBindVAO(0);
        ccGLDeleteVertexArray(m_uVAOname);
    }
}

}  // namespace engine2d
