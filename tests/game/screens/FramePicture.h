#pragma once

// The whole 480 x 320 frame of the running scene drawn into a framebuffer of its own (the test
// context's window is smaller) and written as a PNG for a person to look at: the folder named by
// BRIVEL_SCREENSHOT_DIR, else "build/screens" under the working directory.

#include "engine/core/CCDirector.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/support/ImageEncoders.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace gameuitest {

inline std::filesystem::path writeFramePng(const std::string& name) {
    constexpr int kWidth = 480;
    constexpr int kHeight = 320;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint texture = 0;
    GLuint framebuffer = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glViewport(0, 0, kWidth, kHeight);
    engine2d::CCDirector::sharedDirector()->drawScene();

    testsupport::Bytes bottomUp(kWidth * kHeight * 4);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    engine2d::ccGLBindTexture2D(0);

    testsupport::Bytes rows(bottomUp.size());
    const std::size_t stride = kWidth * 4;
    for (int y = 0; y < kHeight; ++y) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((kHeight - 1 - y) * stride), stride,
                    rows.begin() + static_cast<std::ptrdiff_t>(y * stride));
    }
    const char* folder = std::getenv("BRIVEL_SCREENSHOT_DIR");
    const std::filesystem::path directory = folder && *folder ? folder : "build/screens";
    std::filesystem::create_directories(directory);
    const std::filesystem::path path = directory / (name + ".png");
    const testsupport::Bytes png = testsupport::encodeRgbaPng(kWidth, kHeight, rows);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                static_cast<std::streamsize>(png.size()));
    return path;
}

}  // namespace gameuitest
