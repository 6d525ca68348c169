/*
 * Resolves OES extension entry points through a loader that the platform installs. Each wrapper
 * caches its function pointer in a function-local static on its first call, so the loader must be
 * installed before any wrapper runs. A name the loader cannot resolve is logged and the process
 * aborts.
 */
#include "engine/base/CCLog.h"
#include "engine/graphics/ccGLExtensions.h"

#include <GLES2/gl2ext.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace engine2d {
namespace {

std::atomic<GLEntryPointLoader> g_loader{nullptr};

template <class Function>
Function glExtension(const char* name) {
    const GLEntryPointLoader loader = g_loader.load();
    // With no loader installed, every name counts as unresolved and ends the process.
    const auto function = reinterpret_cast<Function>(loader != nullptr ? loader(name) : nullptr);
    if (!function) {
        ccLog(LogLevel::Error, "GL", "%s is not available", name);
        std::abort();
    }
    return function;
}

}  // namespace

void ccGLSetEntryPointLoader(GLEntryPointLoader loader) { g_loader.store(loader); }

void ccGLGenVertexArray(GLuint* vao) {
    // The static is initialised once, so installing a different loader later does not affect an
    // entry point that was already resolved.
    static const auto gen = glExtension<PFNGLGENVERTEXARRAYSOESPROC>("glGenVertexArraysOES");
    gen(1, vao);
}

void ccGLDeleteVertexArray(GLuint vao) {
    static const auto remove = glExtension<PFNGLDELETEVERTEXARRAYSOESPROC>("glDeleteVertexArraysOES");
    remove(1, &vao);
}

void ccGLBindVertexArrayOES(GLuint vao) {
    static const auto bind = glExtension<PFNGLBINDVERTEXARRAYOESPROC>("glBindVertexArrayOES");
    bind(vao);
}

void* ccGLMapBufferWriteOnly(GLenum target) {
    static const auto map = glExtension<PFNGLMAPBUFFEROESPROC>("glMapBufferOES");
    return map(target, GL_WRITE_ONLY_OES);
}

void ccGLUnmapBuffer(GLenum target) {
    static const auto unmap = glExtension<PFNGLUNMAPBUFFEROESPROC>("glUnmapBufferOES");
    unmap(target);
}

}  // namespace engine2d
