#pragma once

#include <functional>

namespace engine2d {

inline constexpr int kMaxLogLength = 16 * 1024;

// Writes "Engine2d: ", the formatted message and a newline to standard output. The message is
// formatted into kMaxLogLength bytes with its terminating zero, so longer ones are cut. For the
// game's own diagnostics.
void CCLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

enum class LogLevel { Debug, Info, Warning, Error };

// The engine's one diagnostic logger: writes "Engine2d: <tag>: <message>" to standard error
// (or to the sink). Tags name the part that speaks ("texture", "archive", "armature"); a
// message says what failed and why, once. Safe from any thread; never given a secret.
void ccLog(LogLevel level, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Messages below this level are dropped; Info by default.
void ccSetLogLevel(LogLevel level);

// Receives every message that passes the level instead of standard error (tests capture
// lines with it); an empty function restores standard error. Returns the previous sink.
using LogSink = std::function<void(LogLevel level, const char* tag, const char* message)>;
LogSink ccSetLogSink(LogSink sink);

}  // namespace engine2d
