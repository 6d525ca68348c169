/*
 * Resolves GL function addresses by name through EGL's eglGetProcAddress.
 */
#include "engine/platform/sdl/GLEntryPointLoader.h"

#include <EGL/egl.h>

namespace engine2d::platform {

void* loadGLEntryPoint(const char* name) {
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

}  // namespace engine2d::platform
