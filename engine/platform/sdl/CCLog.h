#pragma once

namespace engine2d {

inline constexpr int kMaxLogLength = 16 * 1024;

// Writes "Engine2d: ", the formatted message and a newline to standard output. The message is
// formatted into kMaxLogLength bytes with its terminating zero, so longer ones are cut. For the
// game's own diagnostics.
void CCLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine2d
