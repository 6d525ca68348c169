#include "tools/content/ImageFile.h"

#include "tools/writers/ImageWriters.h"

namespace Brivel::content {
namespace {

constexpr int kRgbaColourType = 6;  // libpng's RGB with alpha

}  // namespace

std::vector<std::uint8_t> encodePng(const Canvas& canvas) {
    writers::PngOptions options;
    // Level 6 with the adaptive filters: most of the size win at a fraction of level 9's time.
    options.compressionLevel = 6;
    return writers::encodePng(canvas.width(), canvas.height(), kRgbaColourType, 8, canvas.rgba(), options);
}

std::vector<std::uint8_t> encodeJpeg(const Canvas& canvas, int quality) {
    const std::vector<std::uint8_t> pixels = canvas.rgba();
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(canvas.width()) * canvas.height() * 3);
    for (std::size_t i = 0, o = 0; i < pixels.size(); i += 4, o += 3) {
        const unsigned alpha = pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c) rgb[o + c] = static_cast<std::uint8_t>(pixels[i + c] * alpha / 255);
    }
    return writers::encodeJpeg(canvas.width(), canvas.height(), 3, rgb, quality);
}

}  // namespace Brivel::content
