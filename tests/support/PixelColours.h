#pragma once

// The solid colours the drawing tests draw in and expect to read back from the GL test surface,
// as RGBA pixels.

#include <array>
#include <cstdint>

namespace pixeltest {

using Pixel = std::array<std::uint8_t, 4>;

constexpr Pixel kBlackPixel{0, 0, 0, 255};
constexpr Pixel kRedPixel{255, 0, 0, 255};
constexpr Pixel kGreenPixel{0, 255, 0, 255};
constexpr Pixel kBluePixel{0, 0, 255, 255};
constexpr Pixel kWhitePixel{255, 255, 255, 255};

}  // namespace pixeltest
