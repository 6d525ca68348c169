#pragma once

// Angle constants in single precision, for rotations given in degrees.

namespace engine2d {

inline constexpr float kTwoPi = 3.1415927f * 2.0f;
inline constexpr float kDegreesToRadians = 0.01745329252f;
inline constexpr float kRadiansToDegrees = 57.29578f;

}  // namespace engine2d
