#include "engine/platform/sdl/GLDriverInfo.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

namespace engine2d::platform {
namespace {

const char* glText(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text ? reinterpret_cast<const char*>(text) : nullptr;
}

int glInteger(GLenum name) {
    GLint value = 0;  // an unsupported query writes nothing
    glGetIntegerv(name, &value);
    return value;
}

// The multisample limit is an extension on ES 2.0; without it the query fails and counts as 0.
int glMaxSamples() {
    const int value = glInteger(GL_MAX_SAMPLES_EXT);
    return glGetError() == GL_NO_ERROR ? value : 0;
}

}  // namespace

CCConfiguration::GPUInfo queryGLDriver() {
    CCConfiguration::GPUInfo info;
    info.vendor = glText(GL_VENDOR);
    info.renderer = glText(GL_RENDERER);
    info.version = glText(GL_VERSION);
    info.extensions = glText(GL_EXTENSIONS);
    info.maxTextureSize = glInteger(GL_MAX_TEXTURE_SIZE);
    info.maxTextureUnits = glInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
    info.maxSamples = glMaxSamples();
    return info;
}

}  // namespace engine2d::platform
