/*
 * Makes one hidden offscreen window with an OpenGL ES 2.0 context for the whole process and gives
 * tests a pixel-exact projection and pixel reads. shared() passes through makeGLContextCurrent on
 * every call, so when another context is current, the engine's objects of that context are dropped
 * before this one takes over.
 */
#include "tests/support/GLTestContext.h"

#include "engine/base/CCMat4.h"
#include "engine/base/CCMatrixStack.h"
#include "engine/graphics/CCQuadBatcher.h"
#include "engine/graphics/ccGLStateCache.h"
#include "tests/support/EngineReset.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace testsupport {

GLTestContext& GLTestContext::shared() {
    static GLTestContext* context = new GLTestContext();  // never destroyed: quitting SDL ends its GL
    makeGLContextCurrent(context->window_, context->context_);
    return *context;
}

GLTestContext::GLTestContext() {
    // The final 0 keeps a value already in the environment, so a run may choose another driver.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LP_NUM_THREADS", "2", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    // Run while the old context is still current, so it can delete its own objects before the new
    // context replaces it.
    leaveGLContext();  // creating the context makes it current
    window_ = SDL_CreateWindow("test", 0, 0, width_, height_, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) throw std::runtime_error(std::string("GL context: ") + SDL_GetError());
}

void GLTestContext::makeCurrent() const { SDL_GL_MakeCurrent(window_, context_); }

void GLTestContext::resetToPixelProjection(float depth) const {
    using namespace engine2d;
    ccGLBindVAO(0);
    // After unbinding, so that the next state the engine sets reaches GL instead of being skipped
    // as already set.
    ccGLInvalidateStateCache();
    glViewport(0, 0, width_, height_);
    ccGLMatrixMode(CC_GL_PROJECTION);
    ccGLLoadIdentity();
    CCMat4 ortho;
    // With width 64, x from 0 to 64 maps onto the whole viewport, so point (10, 10) lands on pixel
    // (10, 10).
    ccMat4OrthographicProjection(&ortho, 0, static_cast<float>(width_), 0, static_cast<float>(height_), -depth, depth);
    ccGLMultMatrix(&ortho);
    ccGLMatrixMode(CC_GL_MODELVIEW);
    ccGLLoadIdentity();
}

std::array<std::uint8_t, 4> GLTestContext::readPixel(int x, int y) const {
    // Sprites still queued in the batcher are not yet in the framebuffer.
    engine2d::CCQuadBatcher::shared().flush();
    std::array<std::uint8_t, 4> pixel{};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
    return pixel;
}

}  // namespace testsupport
