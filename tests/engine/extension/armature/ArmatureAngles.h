#pragma once

// Shared by the bone and transform tests: the angles they turn bones by, in radians.

namespace armaturetest {

constexpr float kPi = 3.14159265f;
constexpr float kHalfPi = 1.5707964f;

}  // namespace armaturetest
