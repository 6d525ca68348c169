#pragma once

#include <cmath>
#include <limits>
#include <type_traits>

namespace engine2d {

// A number read from a file as an integer: truncated toward zero as a cast does, but defined
// for every value, since a file may hold anything: clamped to Int's range, NaN gives fallback.
template <typename Int = int>
Int ccTruncateToInt(double value, Int fallback = 0) {
    static_assert(std::is_integral_v<Int>, "ccTruncateToInt: an integer type is needed");
    using Limits = std::numeric_limits<Int>;
    if (std::isnan(value)) return fallback;
    // 2^digits is exact as a double, where Int's largest value may not be.
    const double above = std::ldexp(1.0, Limits::digits);
    if (value >= above) return Limits::max();
    if (value < static_cast<double>(Limits::min())) return Limits::min();
    return static_cast<Int>(value);
}

}  // namespace engine2d
