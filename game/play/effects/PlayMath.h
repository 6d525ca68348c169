#pragma once

namespace Brivel {

inline constexpr float kPi = 3.14159265f;

}  // namespace Brivel
