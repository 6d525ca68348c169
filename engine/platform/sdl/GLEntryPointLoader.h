#pragma once

namespace engine2d::platform {

// The address of a GL entry point from the EGL driver (extension functions included); null
// when the driver has none by that name.
void* loadGLEntryPoint(const char* name);

}  // namespace engine2d::platform
