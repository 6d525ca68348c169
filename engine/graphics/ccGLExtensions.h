#pragma once

#include <GLES2/gl2.h>

namespace engine2d {

// Finds a GL entry point by name; the platform layer installs it at start-up.
using GLEntryPointLoader = void* (*)(const char* name);
void ccGLSetEntryPointLoader(GLEntryPointLoader loader);

// The OES vertex-array-object and buffer-mapping entry points, looked up once each through
// the installed loader. A missing entry point is a broken platform: the process ends with one
// line through the logger.
void ccGLGenVertexArray(GLuint* vao);
void ccGLDeleteVertexArray(GLuint vao);
void ccGLBindVertexArrayOES(GLuint vao);
void* ccGLMapBufferWriteOnly(GLenum target);
void ccGLUnmapBuffer(GLenum target);

}  // namespace engine2d
