/*
 * Records the last known GL program, blend pair, per-unit textures, default-array attribute flags,
 * vertex array binding and scissor state in one function-local static, and calls GL only when a
 * request differs from the record. Most setters first flush the quad batcher so queued sprites
 * draw under the old state; the scissor functions do not. Deleting a program or texture clears its
 * entry, so a later object that reuses the GL name is bound again. ccGLInvalidateStateCache resets
 * everything but the vertex array binding; the draw counter is a separate plain global.
 */
#include "engine/graphics/ccGLStateCache.h"

#include "engine/base/CCMatrixStack.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/ccGLExtensions.h"

#include <GLES2/gl2ext.h>

#include <array>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace engine2d {
namespace {

// An empty optional means "unknown": the next request always reaches GL.
struct StateCache {
    std::optional<GLuint> program;
    std::optional<GLenum> blendSource;
    std::optional<GLenum> blendDestination;
    std::array<std::optional<GLuint>, kMaxActiveTexture> textures;
    std::array<bool, 3> attribEnabled{};  // default vertex array; index i is flag bit 1 << i
    // A plain 0, matching GL's default binding, and kept across invalidation.
    GLuint vao = 0;
    std::optional<CCScissorState> scissor;
};

StateCache& cache() {
    // Constructed on the first call, with every optional empty.
    static StateCache state;
    return state;
}

unsigned int drawCount = 0;

// Every change of GL state through the cache comes after the sprites queued so far are drawn,
// so they draw in the state they were queued in and before whatever draws next.
void drawQueuedQuads() { CCQuadBatcher::shared().flush(); }

}  // namespace

void ccGLUseProgram(GLuint program) {
    drawQueuedQuads();
    auto& state = cache();
    // An empty optional never compares equal to a value, so the first call after start-up or
    // invalidation always reaches GL.
    if (state.program == program) return;
    state.program = program;
    glUseProgram(program);
}

void ccGLDeleteProgram(GLuint program) {
    drawQueuedQuads();
    auto& state = cache();
    // GL may hand this name to a new program, which must not be mistaken for the current one.
    if (state.program == program) state.program.reset();
    glDeleteProgram(program);
}

void ccGLBlendFunc(GLenum sfactor, GLenum dfactor) {
    drawQueuedQuads();
    auto& state = cache();
    // Both factors must match; changing either one resends the pair.
    if (state.blendSource == sfactor && state.blendDestination == dfactor) return;
    state.blendSource = sfactor;
    state.blendDestination = dfactor;
    ccGLSetBlending(sfactor, dfactor);
}

void ccGLSetBlending(GLenum sfactor, GLenum dfactor) {
    drawQueuedQuads();
    // (GL_ONE, GL_ZERO) writes the source colour unchanged, the same as no blending, so blending
    // is switched off instead of set.
    if (sfactor == GL_ONE && dfactor == GL_ZERO) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(sfactor, dfactor);
    }
}

void ccGLBindTexture2D(GLuint textureId) { ccGLBindTexture2DN(0, textureId); }

void ccGLBindTexture2DN(GLuint unit, GLuint textureId) {
    drawQueuedQuads();
    assert(unit < kMaxActiveTexture && "ccGLBindTexture2DN: unit must be below kMaxActiveTexture");
    auto& bound = cache().textures[unit];
    // glActiveTexture is called only when a bind is sent, so GL's active unit stays at the last
    // unit that was actually bound.
    if (bound == textureId) return;
    bound = textureId;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, textureId);
}

void ccGLDeleteTexture(GLuint textureId) {
    drawQueuedQuads();
    for (auto& bound : cache().textures) {
        if (bound == textureId) bound.reset();
    }
    glDeleteTextures(1, &textureId);
}

void ccGLBindVAO(GLuint vaoId) {
    drawQueuedQuads();
    auto& state = cache();
    if (state.vao == vaoId) return;
    state.vao = vaoId;
    ccGLBindVertexArrayOES(vaoId);
}

void ccGLEnableVertexAttribs(unsigned int flags) {
    drawQueuedQuads();
    // The flags describe the default vertex array, so any bound VAO is released through the cache
    // first.
    ccGLBindVAO(0);
    auto& enabled = cache().attribEnabled;
    for (GLuint index = 0; index < enabled.size(); ++index) {
        // For example, kVertexAttribFlagPosition | kVertexAttribFlagTexCoords (0b101) enables
        // indices 0 and 2 and disables index 1.
        const bool wanted = (flags & (1u << index)) != 0;
        if (enabled[index] == wanted) continue;
        if (wanted) {
            glEnableVertexAttribArray(index);
        } else {
            glDisableVertexAttribArray(index);
        }
        enabled[index] = wanted;
    }
}

void ccGLEnableScissorTest(bool enabled) {
    // Starts from the current state, queried from GL if unknown, so the recorded box is kept.
    CCScissorState state = ccGLGetScissorState();
    state.enabled = enabled;
    if (enabled) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    cache().scissor = state;
}

void ccGLScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
    CCScissorState state = ccGLGetScissorState();
    state.box = {x, y, width, height};
    glScissor(x, y, width, height);
    cache().scissor = state;
}

void ccGLSetScissorState(const CCScissorState& state) {
    // The box is sent only when the test is on, matching the equality that ignores boxes while the
    // test is off.
    if (state.enabled) ccGLScissor(state.box[0], state.box[1], state.box[2], state.box[3]);
    ccGLEnableScissorTest(state.enabled);
}

const CCScissorState& ccGLGetScissorState() {
    auto& scissor = cache().scissor;
    if (!scissor) {
        CCScissorState state;
        state.enabled = glIsEnabled(GL_SCISSOR_TEST) != GL_FALSE;
        glGetIntegerv(GL_SCISSOR_BOX, state.box.data());
        scissor = state;
    }
    return *scissor;
}

void ccGLInvalidateStateCache() {
    drawQueuedQuads();
    ccGLFreeMatrixStacks();
    auto& state = cache();
    // The VAO binding is saved and restored around the reset.
    const GLuint vao = state.vao;
    state = StateCache{};
    state.vao = vao;
}

void ccGLEnable(unsigned int) {}

void ccGLMarkProjectionDirty() {}

// The counter is an unsigned int, so overflow wraps around.
void ccIncrementGLDraws(unsigned int count) { drawCount += count; }

unsigned int ccGetGLDraws() { return drawCount; }

void ccResetGLDraws() { drawCount = 0; }

}  // namespace engine2d
