/*
 * The angle constant that the armature code shares.
 */
#pragma once

namespace engine2d::extension {

inline constexpr double kPi = 3.141592653589793;

}  // namespace engine2d::extension
