/*
 * Plain color and blend-factor value types for the renderer, with constexpr conversions from 0-255
 * byte channels to 0.0-1.0 float channels.
 */
#pragma once

#include <cstdint>

namespace engine2d {

struct CCColor3B {
    std::uint8_t r;  // 0-255
    std::uint8_t g;
    std::uint8_t b;
};

struct CCColor4B {
    std::uint8_t r;  // 0-255
    std::uint8_t g;
    std::uint8_t b;
    std::uint8_t a;
};

struct CCColor4F {
    float r;  // 0.0-1.0
    float g;
    float b;
    float a;
};

// GL blend factors, e.g. {GL_ONE, GL_ONE_MINUS_SRC_ALPHA} = {1, 0x303} for premultiplied alpha.
struct CCBlendFunc {
    std::uint32_t src;
    std::uint32_t dst;
};

inline constexpr CCColor3B ccWHITE{255, 255, 255};

// Opaque: alpha 1.
constexpr CCColor4F ccc4FFromccc3B(CCColor3B c) {
    // Each byte channel is divided by 255, so 255 becomes 1.0 and 128 becomes about 0.502.
    return CCColor4F{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

constexpr CCColor4F ccc4FFromccc4B(CCColor4B c) {
    return CCColor4F{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

}  // namespace engine2d
