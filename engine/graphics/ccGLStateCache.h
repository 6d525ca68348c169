#pragma once

#include <GLES2/gl2.h>

#include <array>

namespace engine2d {

// Flag bits of ccGLEnableVertexAttribs, one per vertex attribute index.
enum : unsigned int {
    kVertexAttribFlagNone = 0,
    kVertexAttribFlagPosition = 1 << 0,
    kVertexAttribFlagColor = 1 << 1,
    kVertexAttribFlagTexCoords = 1 << 2,
    kVertexAttribFlagPosColorTex = kVertexAttribFlagPosition | kVertexAttribFlagColor |
                                   kVertexAttribFlagTexCoords,
};

inline constexpr int kMaxActiveTexture = 16;  // texture units tracked by the cache

// Process-wide cache of GL state that skips calls which would change nothing. Main thread only,
// on the current GL context. Anything that changes the same state behind the cache's back must
// call ccGLInvalidateStateCache before drawing through it again. Each function first draws the
// sprites queued for one shared draw call (CCQuadBatcher), which were queued in the old state.

void ccGLUseProgram(GLuint program);
// Forgets the program when it is current, then deletes it.
void ccGLDeleteProgram(GLuint program);
// GL_ONE with GL_ZERO turns blending off; any other pair turns it on with that pair.
void ccGLBlendFunc(GLenum sfactor, GLenum dfactor);
// Sends the blend state without looking at the cache.
void ccGLSetBlending(GLenum sfactor, GLenum dfactor);
void ccGLBindTexture2D(GLuint textureId);
// unit: 0 to kMaxActiveTexture - 1.
void ccGLBindTexture2DN(GLuint unit, GLuint textureId);
// Forgets the texture on every unit that has it bound (GL unbinds it from all of them), then
// deletes it.
void ccGLDeleteTexture(GLuint textureId);
// Vertex array object of GL_OES_vertex_array_object; 0 selects the default vertex array.
void ccGLBindVAO(GLuint vaoId);
// flags: kVertexAttribFlag bits. Unbinds any vertex array object first, since the flags describe
// the default vertex array.
void ccGLEnableVertexAttribs(unsigned int flags);

// The scissor test and box. Unlike the calls above these do not draw the queued sprites, whose
// queue keeps the scissor state it was filled under; and a change always reaches GL, so one made
// behind the cache is overwritten by the next. Reading the state asks GL only when the cache
// does not know it (at first, and after ccGLInvalidateStateCache).
struct CCScissorState {
    bool enabled = false;
    std::array<GLint, 4> box{};  // x, y, width, height in pixels

    // Boxes count only while the test is on.
    bool operator==(const CCScissorState& other) const {
        return enabled == other.enabled && (!enabled || box == other.box);
    }
    bool operator!=(const CCScissorState& other) const { return !(*this == other); }
};
void ccGLEnableScissorTest(bool enabled);
void ccGLScissor(GLint x, GLint y, GLsizei width, GLsizei height);
// Both, as one state.
void ccGLSetScissorState(const CCScissorState& state);
const CCScissorState& ccGLGetScissorState();

// Frees the matrix stacks and forgets program, blend pair, textures, attribute flags and scissor
// state (not the vertex array object), so the next draw sends everything again.
void ccGLInvalidateStateCache();
// Server-state switch of a node; there is no server state to switch.
void ccGLEnable(unsigned int flags);
// Called after the projection changes; the built-in uniforms are re-sent per draw anyway.
void ccGLMarkProjectionDirty();

// Draw-call counter: every GL draw call of a drawing node adds one; the director reads it for
// its statistics and resets it each frame.
void ccIncrementGLDraws(unsigned int count);
unsigned int ccGetGLDraws();
void ccResetGLDraws();

}  // namespace engine2d
