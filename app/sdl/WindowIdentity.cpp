/*
 * Sets the window's title and icon. After the icon is set, the icon file's name is stored as
 * window data, which showsPackIcon reads back.
 */
#include "app/sdl/WindowIdentity.h"

#include "engine/base/CCLog.h"
#include "engine/graphics/CCImage.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace app {

namespace {

constexpr const char* kIconDataName = "brivel.icon";

// SDL takes the icon with straight alpha; the decoder hands pictures with alpha premultiplied.
std::vector<std::uint8_t> straightAlpha(engine2d::CCImage& image) {
    const unsigned char* data = image.getData();
    std::vector<std::uint8_t> pixels(data, data + image.getDataLen());
    if (!image.isPremultipliedAlpha()) return pixels;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        // Alpha 0 would divide by zero and alpha 255 needs no change; premultiplied red 64 at
        // alpha 128 becomes (64*255 + 64) / 128 = 128.
        if (alpha == 0 || alpha == 255) continue;
        for (std::size_t c = 0; c < 3; ++c) {
            // The min clamps any channel greater than its alpha to 255.
            pixels[i + c] = static_cast<std::uint8_t>(std::min(255u, (pixels[i + c] * 255u + alpha / 2) / alpha));
        }
    }
    return pixels;
}

}  // namespace

bool presentWindowIdentity(SDL_Window* window) {
    if (window == nullptr) return false;
    SDL_SetWindowTitle(window, kWindowTitle);

    engine2d::CCImage image;
    if (!image.initWithImageFile(kWindowIconFile)) return false;  // the image said why
    std::vector<std::uint8_t> pixels = straightAlpha(image);
    const int width = image.getWidth();
    const int height = image.getHeight();
    // The surface uses pixels without copying them, so pixels must outlive it, and here it does
    // until the surface is freed.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4,
                                                           SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "window", "cannot use '%s' as the icon: %s", kWindowIconFile,
                        SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(window, icon);  // SDL keeps a copy
    SDL_FreeSurface(icon);
    // Set only after the icon was taken, so a failure leaves showsPackIcon false.
    SDL_SetWindowData(window, kIconDataName, const_cast<char*>(kWindowIconFile));
    return true;
}

bool showsPackIcon(SDL_Window* window) {
    return window != nullptr && SDL_GetWindowData(window, kIconDataName) != nullptr;
}

}  // namespace app
