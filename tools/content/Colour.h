#pragma once

#include <string_view>

namespace Brivel::content {

// An sRGB colour, each channel 0-1.
struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;

    // "#rrggbb" or a palette word ("gold", "red" ...); grey for anything else.
    static Colour parse(std::string_view text);
    static Colour hex(unsigned rgb);

    Colour mix(const Colour& other, double amount) const;  // 0 = this, 1 = other
    Colour lighter(double amount) const { return mix(Colour{1, 1, 1}, amount); }
    Colour darker(double amount) const { return mix(Colour{0, 0, 0}, amount); }
};

}  // namespace Brivel::content
