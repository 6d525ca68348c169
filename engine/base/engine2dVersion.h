/*
 * Reports the engine version as a static string literal that the caller never frees.
 */
#pragma once

namespace engine2d {

inline const char* engine2dVersion() { return "2.1.4h"; }

}  // namespace engine2d
