#pragma once

// Shared by the sprite and batch-node tests: textures made from pixel lists (straight alpha
// through CCTexture2D::initWithData, premultiplied through a PNG the decoder premultiplies),
// a GL fixture whose projection maps points to the 64 x 64 test surface's pixels, and pixel
// comparison with a tolerance for blending.

#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/core/CCDirector.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/support/PixelColours.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/ImageEncoders.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace spritetest {

using namespace pixeltest;

// 0xRRGGBBAA, straight alpha.
constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr std::uint32_t kGreen = 0x00FF00FF;
constexpr std::uint32_t kBlue = 0x0000FFFF;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
constexpr std::uint32_t kYellow = 0xFFFF00FF;

inline Pixel pixelOf(std::uint32_t rgba) {
    return {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
            static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)};
}

// Rows top first (the first row is the top of the picture, texture v = 0).
inline std::vector<std::uint8_t> rgbaBytes(const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint8_t> bytes;
    for (std::uint32_t pixel : pixels) {
        const Pixel p = pixelOf(pixel);
        bytes.insert(bytes.end(), p.begin(), p.end());
    }
    return bytes;
}

// An autoreleased texture with straight alpha.
inline engine2d::CCTexture2D* straightTexture(int width, int height, const std::vector<std::uint32_t>& pixels) {
    auto* texture = new engine2d::CCTexture2D();
    const std::vector<std::uint8_t> bytes = rgbaBytes(pixels);
    EXPECT_TRUE(texture->initWithData(bytes.data(), engine2d::kCCTexture2DPixelFormat_RGBA8888, width, height,
                                      engine2d::CCSize(static_cast<float>(width), static_cast<float>(height))));
    texture->autorelease();
    return texture;
}

inline engine2d::CCTexture2D* straightTexture(int width, int height, std::uint32_t fill) {
    return straightTexture(width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, fill));
}

// An autoreleased texture decoded from an RGBA PNG, so its colours are premultiplied.
inline engine2d::CCTexture2D* premultipliedTexture(int width, int height, const std::vector<std::uint32_t>& pixels) {
    const std::vector<std::uint8_t> rows = rgbaBytes(pixels);
    const testsupport::Bytes png = testsupport::encodeRgbaPng(width, height, rows);
    engine2d::CCImage image;
    EXPECT_TRUE(image.initWithImageData(png.data(), static_cast<long>(png.size()), engine2d::kCCImageFormatPNG));
    auto* texture = new engine2d::CCTexture2D();
    EXPECT_TRUE(texture->initWithImage(&image));
    EXPECT_TRUE(texture->hasPremultipliedAlpha());
    texture->autorelease();
    return texture;
}

inline engine2d::CCTexture2D* premultipliedTexture(int width, int height, std::uint32_t fill) {
    return premultipliedTexture(width, height,
                                std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, fill));
}

inline Pixel readPixel(int x, int y) { return testsupport::GLTestContext::shared().readPixel(x, y); }

// Draws the sprites still queued for a shared draw call, as the end of a frame does, and
// returns the draw calls counted since the last reset.
inline unsigned int drawCallsAtFrameEnd() {
    engine2d::CCQuadBatcher::shared().flush();
    return engine2d::ccGetGLDraws();
}

// The first `channels` channels within tolerance (blending rounds differently on different
// drivers); 3 leaves out the destination alpha, which depends on the blend function.
inline ::testing::AssertionResult pixelNear(const Pixel& actual, const Pixel& expected, int tolerance = 2,
                                            int channels = 4) {
    for (int i = 0; i < channels; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "pixel (" << int(actual[0]) << ", " << int(actual[1]) << ", " << int(actual[2]) << ", "
                   << int(actual[3]) << ") differs from (" << int(expected[0]) << ", " << int(expected[1]) << ", "
                   << int(expected[2]) << ", " << int(expected[3]) << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// An offscreen frame of its own size, bound for the scope, with a projection in which one
// point is one of its pixels. Afterwards the surface and its pixel projection come back.
class ScopedFrame {
public:
    ScopedFrame(int width, int height) : width_(width), height_(height) {
        glGenRenderbuffers(1, &colour_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8_OES, width, height);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, width, height);
        engine2d::ccGLMatrixMode(engine2d::CC_GL_PROJECTION);
        engine2d::ccGLLoadIdentity();
        engine2d::CCMat4 ortho;
        engine2d::ccMat4OrthographicProjection(&ortho, 0, static_cast<float>(width), 0, static_cast<float>(height), -1,
                                               1);
        engine2d::ccGLMultMatrix(&ortho);
        engine2d::ccGLMatrixMode(engine2d::CC_GL_MODELVIEW);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    ~ScopedFrame() {
        engine2d::CCQuadBatcher::shared().flush();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
        testsupport::GLTestContext::shared().resetToPixelProjection(1024);
    }
    ScopedFrame(const ScopedFrame&) = delete;
    ScopedFrame& operator=(const ScopedFrame&) = delete;

    // Every pixel, rows from the bottom, after the queued sprites are drawn.
    std::vector<Pixel> readAll() const {
        engine2d::CCQuadBatcher::shared().flush();
        std::vector<Pixel> pixels(static_cast<std::size_t>(width_) * height_);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

private:
    int width_;
    int height_;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
};

// A real GL context, the GPU limits gathered, an autorelease pool, content scale 1, and an orthographic projection in
// which one point is one pixel of the 64 x 64 surface, origin bottom-left.
class SpriteGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto& context = testsupport::GLTestContext::shared();
        engine2d::CCPoolManager::sharedPoolManager()->push();
        engine2d::CCConfiguration::sharedConfiguration()->gatherGPUInfo();  // the maximum texture size
        context.resetToPixelProjection(1024);
        clear(0x000000FF);
    }

    void TearDown() override {
        engine2d::CCPoolManager::sharedPoolManager()->pop();
        engine2d::ccGLBindVAO(0);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    static void clear(std::uint32_t rgba) {
        const Pixel p = pixelOf(rgba);
        glClearColor(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

}  // namespace spritetest
