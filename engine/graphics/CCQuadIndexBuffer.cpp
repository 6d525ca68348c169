/*
 * Builds a GL element buffer of quad indices and draws quads from it. setCapacity checks once
 * whether the context lists the 32-bit index extension. It then fills a temporary vector through
 * ccFillQuadIndices and uploads it to the buffer bound to GL_ELEMENT_ARRAY_BUFFER. m_bWide and
 * m_uRangeQuads change only when that upload's allocation succeeded. drawQuads splits a run of
 * quads at multiples of m_uRangeQuads, moves the attribute pointers to each range past the first,
 * and puts them back at quad 0 when done. wideIndicesAllowed is read on every setCapacity, so
 * turning it off affects only later set-ups.
 */
#include "engine/graphics/CCQuadIndexBuffer.h"

#include "engine/graphics/CCGLProgram.h"
#include "engine/graphics/ccQuadTypes.h"


#include <algorithm>
#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

namespace engine2d {
namespace {

bool wideIndicesAllowed = true;

// Compares whole space-separated names, so a longer name that merely starts with the wanted one
// does not match. A null string counts as no extensions.
bool contextHasWideIndices() {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    std::string_view extensions = text ? text : "";
    constexpr std::string_view wanted = "GL_OES_element_index_uint";
    while (!extensions.empty()) {
        const auto end = extensions.find(' ');
        if (extensions.substr(0, end) == wanted) return true;
        // On the last name end is npos, and npos + 1 wraps to 0, which would rescan the same view
        // forever; emptying the view ends the loop instead.
        extensions = end == std::string_view::npos ? std::string_view() : extensions.substr(end + 1);
    }
    return false;
}

// GL is touched only after the vector is allocated, so a failure leaves the bound buffer's
// contents as they were. For example, 2 quads give 12 indices, 24 bytes as uint16_t.
template <class Index>
bool upload(unsigned int quads) {
    std::vector<Index> indices;
    try {
        indices.resize(static_cast<std::size_t>(quads) * 6);
    } catch (const std::bad_alloc&) {
        return false;
    }
    ccFillQuadIndices(indices.data(), quads);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(Index)),
                 indices.data(), GL_STATIC_DRAW);
    return true;
}

// While a buffer is bound, GL takes offsets into it in the form of pointers.
const void* byteOffset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

CCQuadIndexBuffer::~CCQuadIndexBuffer() { releaseGLObjects(); }

void CCQuadIndexBuffer::releaseGLObjects() {
    if (m_uName != 0) glDeleteBuffers(1, &m_uName);
    m_uName = 0;
    m_bWide = false;
    m_uRangeQuads = 0;
}

bool CCQuadIndexBuffer::usesWideIndices() {
    // The context is the process's one GL context, so asking once is enough.
    static const bool available = contextHasWideIndices();
    return available && wideIndicesAllowed;
}

void CCQuadIndexBuffer::setWideIndicesAllowed(bool allowed) { wideIndicesAllowed = allowed; }

void CCQuadIndexBuffer::pointAttributesAt(std::size_t firstQuad) {
    constexpr GLsizei stride = sizeof(CCQuadVertex);
    // A quad is four consecutive vertices, so quad 3 starts 3 * sizeof(CCQuad) bytes into the
    // buffer.
    const std::size_t base = firstQuad * sizeof(CCQuad);
    glVertexAttribPointer(kVertexAttribPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(base + offsetof(CCQuadVertex, vertices)));
    glVertexAttribPointer(kVertexAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          byteOffset(base + offsetof(CCQuadVertex, colors)));
    glVertexAttribPointer(kVertexAttribTexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          byteOffset(base + offsetof(CCQuadVertex, texCoords)));
}

bool CCQuadIndexBuffer::setCapacity(unsigned int quads) {
    quads = std::min(quads, kMaxQuads);
    const bool wide = usesWideIndices();
    if (m_uName == 0) glGenBuffers(1, &m_uName);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uName);
    // 16-bit indices are drawn range by range, so one range's worth serves every range.
    const unsigned int reach = wide ? quads : std::min(quads, kMaxQuadsFor16BitIndices);
    // The buffer is created and bound before the upload. On failure it keeps its old indices, and
    // m_bWide and m_uRangeQuads still describe them.
    const bool filled = wide ? upload<std::uint32_t>(reach) : upload<std::uint16_t>(reach);
    if (filled) {
        m_bWide = wide;
        m_uRangeQuads = reach;
    }
    return filled;
}

unsigned int CCQuadIndexBuffer::drawQuads(unsigned int start, unsigned int count, GLuint vertexBuffer) const {
    const unsigned int range = m_uRangeQuads;
    if (count == 0 || range == 0) return 0;
    const GLenum type = m_bWide ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT;
    const std::size_t indexBytes = m_bWide ? sizeof(std::uint32_t) : sizeof(std::uint16_t);

    const unsigned int end = start + count;
    unsigned int draws = 0;
    bool moved = false;
    for (unsigned int first = start; first < end;) {
        // For example, with range 100, start 150 and count 120: the first pass has base 100 and
        // last 200, and draws 50 quads from index offset 50 * 6. The second pass has base 200 and
        // last 270, and draws 70 quads from offset 0. Base 0 needs no pointer move.
        const unsigned int base = first / range * range;
        const unsigned int last = std::min(end, base + range);
        if (base != 0) {
            // pointAttributesAt uses whatever is bound to GL_ARRAY_BUFFER, so the vertex buffer
            // must be bound first.
            glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
            pointAttributesAt(base);
            moved = true;
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(last - first) * 6, type,
                       byteOffset(static_cast<std::size_t>(first - base) * 6 * indexBytes));
        ++draws;
        first = last;
    }
    if (moved) {
        // The vertex array object keeps its pointers at quad 0 between draws.
        pointAttributesAt(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    return draws;
}

}  // namespace engine2d
