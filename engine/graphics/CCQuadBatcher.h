#pragma once

#include "engine/base/CCMat4.h"
#include "engine/base/ccTypes.h"
#include "engine/graphics/CCQuadIndexBuffer.h"
#include "engine/graphics/ccGLStateCache.h"
#include "engine/graphics/ccQuadTypes.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

namespace engine2d {

class CCGLProgram;

// Automatic batching of sprites, colour layers and small sprite batch nodes (labels) that draw
// themselves. Consecutive quads that share program, texture, blend function, projection and
// scissor state are moved on the CPU by the model-view matrix of their draw, queued, and drawn
// with one call from a shared vertex buffer under an identity model-view. The queue and the
// vertex buffer keep their storage from frame to frame, growing only.
//
// The queue is drawn when the next quad's state differs, before anything else reaches GL
// through the state cache (so every other draw, texture upload and program or texture deletion
// comes after it), and at the end of the frame. The scissor state, read from the state cache,
// travels with the queue, so clipping needs nothing more than setting it through the cache
// (ccGLEnableScissorTest, ccGLScissor); code that changes other GL state behind the cache
// (viewport, framebuffer, depth test) or reads pixels calls flush first. Main thread only.
class CCQuadBatcher {
public:
    static CCQuadBatcher& shared() {
        static CCQuadBatcher* batcher = new CCQuadBatcher();  // its GL names live until exit
        return *batcher;
    }

    // On by default; tests turn it off to compare with one draw call per sprite. Turning it off
    // draws the queue.
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_bEnabled; }

    // Queues the quad, given in the coordinates of the current model-view matrix. False, and
    // nothing queued, when the caller must draw it at once itself: batching is off, the program
    // cannot draw pre-transformed quads (CCGLProgram::canDrawPreTransformed), or the model-view
    // matrix is projective.
    bool enqueue(const CCQuad& quad, CCGLProgram* program, GLuint texture, const CCBlendFunc& blend) {
        return enqueue(&quad, 1, program, texture, blend);
    }
    // The same for count quads in a row, all queued or none.
    bool enqueue(const CCQuad* quads, unsigned int count, CCGLProgram* program, GLuint texture,
                 const CCBlendFunc& blend);

    // Draws the queued quads, if any, and empties the queue.
    void flush() {
        if (m_uQueued != 0) drawQueued();
    }

    unsigned int getQueuedQuads() const { return m_uQueued; }

    // Drops the queue and deletes the GL objects in the current context, for a context that
    // goes away; the next draw makes new ones in whatever context is current then.
    void releaseGLObjects();

private:
    CCQuadBatcher() = default;

    // Doubles the room for queued quads until count more fit; false when memory runs out.
    bool growQueue(unsigned int count);
    void drawQueued();
    void setUpBuffers();

    bool m_bEnabled = true;
    unsigned int m_uQueued = 0;  // quads of m_quads waiting to be drawn
    // What every queued quad shares.
    CCGLProgram* m_pProgram = nullptr;
    GLuint m_uTexture = 0;
    CCBlendFunc m_blend{};
    CCMat4 m_projection{};
    std::uint64_t m_uProjectionChanges = 0;  // the projection stack's change count m_projection is of
    CCScissorState m_scissor;
    std::vector<CCQuad> m_quads;  // grows, never shrinks, so a frame allocates nothing

    GLuint m_uVAO = 0;
    GLuint m_uVertexBuffer = 0;
    unsigned int m_uBufferQuads = 0;  // quads the vertex buffer's storage holds
    CCQuadIndexBuffer m_indexBuffer;
    unsigned int m_uIndexedQuads = 0;  // quads the index buffer was last set up for
};

}  // namespace engine2d
