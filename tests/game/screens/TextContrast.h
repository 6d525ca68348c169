#pragma once

// How well a text colour reads on the pixels drawn behind it: the contrast ratio of two colours
// (1 for the same luminance, 21 for black on white), and the least ratio between a colour and a
// grid of pixels over a box of the frame.

#include "engine/base/CCGeometry.h"
#include "engine/base/ccTypes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>

namespace screenstest {

using Rgba = std::array<std::uint8_t, 4>;

inline double relativeLuminance(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const auto linear = [](std::uint8_t channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

inline double contrastRatio(const engine2d::CCColor3B& text, const Rgba& behind) {
    const double a = relativeLuminance(text.r, text.g, text.b);
    const double b = relativeLuminance(behind[0], behind[1], behind[2]);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The least contrast of the colour against the pixels of an 8 x 4 grid spread over the box.
inline double leastContrast(const engine2d::CCColor3B& text, const engine2d::CCRect& box,
                            const std::function<Rgba(const engine2d::CCPoint&)>& pixelAt) {
    constexpr int kColumns = 8;
    constexpr int kRows = 4;
    double least = 21;
    for (int column = 0; column < kColumns; ++column) {
        for (int row = 0; row < kRows; ++row) {
            const engine2d::CCPoint at(box.getMinX() + box.size.width * (column + 0.5f) / kColumns,
                                       box.getMinY() + box.size.height * (row + 0.5f) / kRows);
            least = std::min(least, contrastRatio(text, pixelAt(at)));
        }
    }
    return least;
}

}  // namespace screenstest
