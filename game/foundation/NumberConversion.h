#pragma once

#include <cmath>
#include <limits>

namespace Brivel {

// Float to int as C truncates it, clamped where that conversion would be undefined (values
// from data files and long play can reach there).
inline int truncateToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace Brivel
