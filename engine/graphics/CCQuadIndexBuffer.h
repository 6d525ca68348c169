#pragma once

#include <GLES2/gl2.h>

#include <climits>
#include <cstddef>

namespace engine2d {

// The GL element buffer of the quad index pattern (quad i: 4i, 4i+1, 4i+2, 4i+3, 4i+2, 4i+1),
// for drawing quads of a vertex buffer of CCQuad records. Where the context has
// GL_OES_element_index_uint the indices are 32-bit and one draw reaches every quad of the
// capacity; without it they are 16-bit and reach kMaxQuadsFor16BitIndices quads. A draw longer
// than the indices reach goes range by range, with the vertex pointers moved to each range's
// first quad. Main thread only.
class CCQuadIndexBuffer {
public:
    // A draw of n quads sends 6n indices, which must fit a GLsizei.
    static constexpr unsigned int kMaxQuads = INT_MAX / 6;

    CCQuadIndexBuffer() = default;
    ~CCQuadIndexBuffer();  // deletes the GL buffer
    CCQuadIndexBuffer(const CCQuadIndexBuffer&) = delete;
    CCQuadIndexBuffer& operator=(const CCQuadIndexBuffer&) = delete;

    // True when buffers set up from now on use 32-bit indices: the context has them and tests
    // have not turned them off.
    static bool usesWideIndices();
    // Tests turn 32-bit indices off to take the range path; buffers already set up keep theirs.
    static void setWideIndicesAllowed(bool allowed);

    // Points the three quad attributes at the vertex buffer bound to GL_ARRAY_BUFFER, starting
    // at quad firstQuad.
    static void pointAttributesAt(std::size_t firstQuad);

    // Creates the buffer when needed, fills it with indices for `quads` quads (at most
    // kMaxQuads) and binds it to GL_ELEMENT_ARRAY_BUFFER, which belongs to the bound vertex
    // array object. False, with the indices unchanged, when memory runs out.
    bool setCapacity(unsigned int quads);

    // Deletes the GL buffer in the current context; the next setCapacity makes a new one.
    void releaseGLObjects();

    // Draws quads start to start + count - 1 of vertexBuffer, whose attribute pointers in the
    // bound vertex array object start at quad 0; that object must be bound. Returns the number
    // of GL draw calls made.
    unsigned int drawQuads(unsigned int start, unsigned int count, GLuint vertexBuffer) const;

private:
    GLuint m_uName = 0;
    bool m_bWide = false;          // the buffer holds 32-bit indices
    unsigned int m_uRangeQuads = 0;  // quads the indices reach, so one draw covers
};

}  // namespace engine2d
