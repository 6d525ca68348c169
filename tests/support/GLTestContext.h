#pragma once

#include <array>
#include <cstdint>

struct SDL_Window;

namespace testsupport {

// A real OpenGL ES 2.0 context on a hidden offscreen window, current on the calling thread.
// One per process: created on first use, kept until the test main quits SDL (ThreadsAtExit.h).
class GLTestContext {
public:
    static GLTestContext& shared();

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Window* window() const { return window_; }
    // Makes this context current again after code that uses a GL context of its own.
    void makeCurrent() const;

    // Clears the cached GL state (no VAO bound), sets the viewport to the whole surface and loads an
    // orthographic projection in which one point is one pixel, origin bottom-left, z from -depth to
    // depth; the model-view matrix is the identity and the current one.
    void resetToPixelProjection(float depth = 1.0f) const;

    // RGBA of the pixel at (x, y), origin bottom-left, read from the current framebuffer after
    // the queued sprites are drawn, as at the end of a frame.
    std::array<std::uint8_t, 4> readPixel(int x, int y) const;

private:
    GLTestContext();
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 64;
    int height_ = 64;
};

}  // namespace testsupport
