#include "engine/graphics/CCQuadBatcher.h"

#include "engine/base/CCMatrixStack.h"
#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/ccGLExtensions.h"
#include "engine/graphics/ccGLStateCache.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace engine2d {
namespace {

constexpr unsigned int kFirstCapacity = 256;  // quads

const CCMat4 kIdentity = [] {
    CCMat4 identity;
    ccMat4Identity(&identity);
    return identity;
}();

// Only the model-view matrices of 2D and 3D node transforms: no projective row.
bool isAffine(const CCMat4& matrix) {
    const auto& m = matrix.mat;
    return m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f;
}

void transformVertex(const CCMat4& matrix, const CCQuadVertex& in, CCQuadVertex& out) {
    const auto& m = matrix.mat;
    const float x = in.vertices.x;
    const float y = in.vertices.y;
    const float z = in.vertices.z;
    out.vertices = {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
                    m[2] * x + m[6] * y + m[10] * z + m[14]};
    out.colors = in.colors;
    out.texCoords = in.texCoords;
}

}  // namespace

void CCQuadBatcher::setEnabled(bool enabled) {
    flush();
    m_bEnabled = enabled;
}

bool CCQuadBatcher::enqueue(const CCQuad* quads, unsigned int count, CCGLProgram* program, GLuint texture,
                            const CCBlendFunc& blend) {
    if (!m_bEnabled || !program || !program->canDrawPreTransformed()) return false;
    const CCMat4& modelView = *ccGLGetTopMatrix(CC_GL_MODELVIEW);
    if (!isAffine(modelView)) return false;
    const CCScissorState& scissor = ccGLGetScissorState();
    // The projection is compared only after its stack changed, and copied only then.
    const std::uint64_t projectionChanges = ccGLGetMatrixChangeCount(CC_GL_PROJECTION);
    const CCMat4* projection = nullptr;
    if (projectionChanges != m_uProjectionChanges) {
        projection = ccGLGetTopMatrix(CC_GL_PROJECTION);
        if (std::memcmp(projection, &m_projection, sizeof(CCMat4)) == 0) projection = nullptr;
        m_uProjectionChanges = projectionChanges;
    }

    if (m_uQueued != 0 && (program != m_pProgram || texture != m_uTexture || blend.src != m_blend.src ||
                           blend.dst != m_blend.dst || scissor != m_scissor || projection)) {
        drawQueued();
    }
    if (projection) m_projection = *projection;
    if (m_uQueued == 0) {
        m_pProgram = program;
        m_uTexture = texture;
        m_blend = blend;
        m_scissor = scissor;
    }

    if (m_quads.size() - m_uQueued < count && !growQueue(count)) {
        // Out of memory: what is queued draws first, then the caller draws these.
        flush();
        return false;
    }
    for (unsigned int i = 0; i < count; ++i) {
        const CCQuad& quad = quads[i];
        CCQuad& queued = m_quads[m_uQueued++];
        transformVertex(modelView, quad.tl, queued.tl);
        transformVertex(modelView, quad.bl, queued.bl);
        transformVertex(modelView, quad.tr, queued.tr);
        transformVertex(modelView, quad.br, queued.br);
    }
    return true;
}

bool CCQuadBatcher::growQueue(unsigned int count) {
    std::size_t size = std::max<std::size_t>(kFirstCapacity, m_quads.size());
    while (size - m_uQueued < count) size *= 2;
    try {
        m_quads.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

void CCQuadBatcher::drawQueued() {
    const unsigned int count = m_uQueued;
    m_uQueued = 0;  // the state-cache calls below must not draw the queue again
    if (m_uVAO == 0) setUpBuffers();

    // The quads were queued under their own scissor state; whatever came since is put back.
    const CCScissorState now = ccGLGetScissorState();
    if (now != m_scissor) ccGLSetScissorState(m_scissor);

    m_pProgram->use();
    m_pProgram->setUniformsForBuiltins(m_projection, kIdentity);
    ccGLBlendFunc(m_blend.src, m_blend.dst);
    ccGLBindTexture2D(m_uTexture);
    ccGLBindVAO(m_uVAO);
    glBindBuffer(GL_ARRAY_BUFFER, m_uVertexBuffer);
    // The buffer keeps its storage: a new store per draw would cost the driver an allocation.
    if (count > m_uBufferQuads) {
        const auto capacity = static_cast<unsigned int>(m_quads.size());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * sizeof(CCQuad)), nullptr, GL_STREAM_DRAW);
        m_uBufferQuads = capacity;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count * sizeof(CCQuad)), m_quads.data());
    if (count > m_uIndexedQuads) {
        const unsigned int wanted = std::max(count, m_uIndexedQuads * 2);
        // When memory runs out the old indices stay, and the draw goes in ranges of them.
        if (m_indexBuffer.setCapacity(wanted)) m_uIndexedQuads = wanted;
    }
    ccIncrementGLDraws(m_indexBuffer.drawQuads(0, count, m_uVertexBuffer));
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    if (now != m_scissor) ccGLSetScissorState(now);
}

void CCQuadBatcher::releaseGLObjects() {
    m_uQueued = 0;
    if (m_uVAO == 0) return;
    ccGLBindVAO(0);  // the cache must not think a reused name is still bound
    ccGLDeleteVertexArray(m_uVAO);
    glDeleteBuffers(1, &m_uVertexBuffer);
    m_indexBuffer.releaseGLObjects();
    m_uVAO = 0;
    m_uVertexBuffer = 0;
    m_uBufferQuads = 0;
    m_uIndexedQuads = 0;
}

void CCQuadBatcher::setUpBuffers() {
    ccGLGenVertexArray(&m_uVAO);
    ccGLBindVAO(m_uVAO);
    glGenBuffers(1, &m_uVertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, m_uVertexBuffer);
    glEnableVertexAttribArray(kVertexAttribPosition);
    glEnableVertexAttribArray(kVertexAttribColor);
    glEnableVertexAttribArray(kVertexAttribTexCoords);
    CCQuadIndexBuffer::pointAttributesAt(0);
    if (m_indexBuffer.setCapacity(kFirstCapacity)) m_uIndexedQuads = kFirstCapacity;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace engine2d
