#pragma once

#include "engine/base/CCGeometry.h"

#include <memory>

struct SDL_Window;

namespace engine2d::platform {

// The GL ES 2.0 context of a window. The window's default framebuffer is the render buffer:
// its colour and depth formats are fixed when the window is created.
class CCES2Renderer {
public:
    // GL enums of the formats the view asks for.
    static constexpr unsigned kRGBA8 = 0x8058;                // 8 bits per channel
    static constexpr unsigned kRGB565 = 0x8D62;
    static constexpr unsigned kDepthComponent16 = 0x81A5;
    static constexpr unsigned kDepth24Stencil8 = 0x88F0;

    // Asks SDL for these formats; must come before the window is created.
    static void requestSurfaceFormat(unsigned pixelFormat, unsigned depthFormat);
    // A context made current on the window; null, with one log line, when that fails.
    static std::unique_ptr<CCES2Renderer> create(SDL_Window* window, unsigned pixelFormat,
                                                 unsigned depthFormat);

    CCES2Renderer(const CCES2Renderer&) = delete;
    CCES2Renderer& operator=(const CCES2Renderer&) = delete;
    ~CCES2Renderer();  // deletes the context

    // Reads the surface size back from the window; false when the framebuffer is incomplete.
    bool resizeFromLayer();
    CCSize backingSize() const;  // pixels
    // Shows the frame drawn into the default framebuffer; offscreen, where the swap is no
    // flush, waits for the frame to finish instead.
    void present();

    // Prints a pending GL error with the function name and line where it was noticed.
    static void printGLError(const char* function, int line);

    void* context() const { return context_; }  // the SDL GL context
    unsigned pixelFormat() const { return pixelFormat_; }
    unsigned depthFormat() const { return depthFormat_; }

private:
    CCES2Renderer(SDL_Window* window, void* context, unsigned pixelFormat, unsigned depthFormat);

    SDL_Window* window_;  // not owned
    void* context_;
    unsigned pixelFormat_;
    unsigned depthFormat_;  // 0: no depth buffer
    int backingWidth_ = 0;
    int backingHeight_ = 0;
    bool offscreen_ = false;  // a surface nobody shows (SDL's offscreen or dummy video driver)
};

}  // namespace engine2d::platform
