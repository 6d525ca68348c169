#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace engine2d {

// The largest side an engine image can have: its sizes are 16-bit.
inline constexpr std::uint32_t kMaxImageSide = 65535;
// The most pixels a decoded image may have here: 8192 x 8192 (256 MB of RGBA8).
inline constexpr std::size_t kMaxImagePixels = std::size_t{8192} * 8192;

// A picture decoded from file bytes by the platform's decoders: RGBA8, rows top to bottom.
struct DecodedImage {
    std::uint32_t width = 0;   // pixels
    std::uint32_t height = 0;  // pixels
    std::unique_ptr<unsigned char[]> pixels;  // width x height x 4 bytes
    bool premultiplied = false;  // the source had alpha, so colours are multiplied by it
    std::string failure;         // why the last decode gave nothing, in words for a log line
    // Set before decoding: a larger image is refused before its pixels are allocated.
    std::size_t maxPixels = kMaxImagePixels;

    // Sizes the buffer (contents undefined). False, leaving the image empty and saying why,
    // when a side is 0 or above kMaxImageSide, the image has more than maxPixels pixels, or the
    // memory cannot be had.
    bool allocate(std::uint32_t pixelsWide, std::uint32_t pixelsHigh);
    // False, leaving the image empty and saying why, when an image of these sides is not
    // allowed: checked before a decoder asks its library for anything of that size.
    bool checkSize(std::uint32_t pixelsWide, std::uint32_t pixelsHigh);
    // Forgets the pixels and sizes; maxPixels stays.
    void clear();
    // Empties the image and keeps why; false, for the decoder to return.
    bool fail(std::string why);
    std::size_t byteCount() const { return std::size_t{width} * height * 4; }
    // Multiplies R, G and B by A (rounded) and marks the image premultiplied.
    void premultiply();
};

}  // namespace engine2d
