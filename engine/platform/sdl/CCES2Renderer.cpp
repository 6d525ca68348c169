/*
 * Wraps an OpenGL ES 2.0 context on an SDL window. The required order is requestSurfaceFormat
 * before the window is created, then create on that window, then resizeFromLayer to learn the
 * drawable size, then present for each frame. The colour, depth and stencil sizes are requested as
 * SDL GL attributes, because the window's default framebuffer is what gets drawn into.
 */
#include "engine/base/CCLog.h"
#include "engine/platform/sdl/CCES2Renderer.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace engine2d::platform {

void CCES2Renderer::requestSurfaceFormat(unsigned pixelFormat, unsigned depthFormat) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

    // Any pixel format other than kRGB565, including kRGBA8, requests 8 bits for each of red,
    // green, blue and alpha.
    const bool rgb565 = pixelFormat == kRGB565;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, rgb565 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, rgb565 ? 6 : 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, rgb565 ? 5 : 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, rgb565 ? 0 : 8);

    int depthBits = 0;
    int stencilBits = 0;
    // A depth format other than these two, such as 0, requests no depth and no stencil bits.
    if (depthFormat == kDepthComponent16) {
        depthBits = 16;
    } else if (depthFormat == kDepth24Stencil8) {
        depthBits = 24;
        stencilBits = 8;
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, stencilBits);
}

std::unique_ptr<CCES2Renderer> CCES2Renderer::create(SDL_Window* window, unsigned pixelFormat,
                                                     unsigned depthFormat) {
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        ccLog(LogLevel::Error, "GL view", "cannot create a GL ES 2.0 context: %s", SDL_GetError());
        return nullptr;
    }
    // If the context cannot be made current, it is deleted here so that the failed create leaks
    // nothing.
    if (SDL_GL_MakeCurrent(window, context) != 0) {
        ccLog(LogLevel::Error, "GL view", "cannot make the GL context current: %s", SDL_GetError());
        SDL_GL_DeleteContext(context);
        return nullptr;
    }
    // The display link paces the frames at 60 a second whatever the monitor's rate, so the swap
    // must not wait for the monitor's refresh. Drivers that refuse keep their own setting.
    SDL_GL_SetSwapInterval(0);
    std::unique_ptr<CCES2Renderer> renderer(
        new CCES2Renderer(window, context, pixelFormat, depthFormat));
    // Reports any GL error left pending by context creation before the renderer is returned.
    printGLError(__func__, __LINE__);
    return renderer;
}

CCES2Renderer::CCES2Renderer(SDL_Window* window, void* context, unsigned pixelFormat,
                             unsigned depthFormat)
    : window_(window), context_(context), pixelFormat_(pixelFormat), depthFormat_(depthFormat) {
    const char* driver = SDL_GetCurrentVideoDriver();
    // A null driver name counts as on-screen; the names are compared exactly.
    offscreen_ = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

CCES2Renderer::~CCES2Renderer() {
    ccLog(LogLevel::Debug, "GL view", "deallocing <CCES2Renderer = %08X | size = %ix%i>",
          static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(this)), backingWidth_, backingHeight_);
    // Detaches the context first when it is current, so it is not deleted while still bound.
    if (SDL_GL_GetCurrentContext() == context_) SDL_GL_MakeCurrent(window_, nullptr);
    SDL_GL_DeleteContext(context_);
}

bool CCES2Renderer::resizeFromLayer() {
    // SDL reports the drawable size in pixels, which can differ from the window's size on
    // high-density displays.
    SDL_GL_GetDrawableSize(window_, &backingWidth_, &backingHeight_);
    ccLog(LogLevel::Debug, "GL view", "surface size: %dx%d", backingWidth_, backingHeight_);
    printGLError(__func__, __LINE__);

    // Checks whatever framebuffer is bound to GL_FRAMEBUFFER at the time of the call.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        ccLog(LogLevel::Error, "GL view", "Failed to make complete framebuffer object 0x%X", status);
        return false;
    }
    return true;
}

CCSize CCES2Renderer::backingSize() const {
    return CCSize(static_cast<float>(backingWidth_), static_cast<float>(backingHeight_));
}

void CCES2Renderer::present() {
    // Swapping a pbuffer flushes nothing: the software rasteriser's threads would keep every
    // frame's commands and the memory they hold.
    if (offscreen_) glFinish();
    // With the swap interval set to 0 in create, the swap returns without waiting for the monitor,
    // where the driver honours that setting.
    SDL_GL_SwapWindow(window_);
}

void CCES2Renderer::printGLError(const char* function, int line) {
    // glGetError returns one pending error flag per call, so each call reports at most one error.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        ccLog(LogLevel::Warning, "GL view", "OpenGL error 0x%04X in %s %d", error, function, line);
    }
}

}  // namespace engine2d::platform
