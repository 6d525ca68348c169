/*
 * Formats a printf-style message into a fixed buffer and prints it with the engine prefix.
 */
#include "engine/platform/sdl/CCLog.h"

#include <cstdarg>
#include <cstdio>

namespace engine2d {

void CCLog(const char* format, ...) {
    char message[kMaxLogLength + 1] = {};
    va_list arguments;
    va_start(arguments, format);
    // Passing kMaxLogLength keeps at most kMaxLogLength - 1 characters, so longer messages are
    // cut.
    std::vsnprintf(message, kMaxLogLength, format, arguments);
    va_end(arguments);
    std::printf("Engine2d: %s\n", message);
}

}  // namespace engine2d
