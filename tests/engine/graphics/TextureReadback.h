#pragma once

// Shared by the texture tests: the bytes of a texture's level 0, read back through a framebuffer.

#include <GLES2/gl2.h>

#include <cstddef>
#include <vector>

namespace pixeltest {

// Level 0 of an RGBA8888 texture in upload order (rows from the first uploaded), read through a
// framebuffer; the framebuffer bound before is bound again.
inline std::vector<unsigned char> readRGBA(GLuint texture, int width, int height) {
    GLuint framebuffer = 0;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    return pixels;
}

}  // namespace pixeltest
