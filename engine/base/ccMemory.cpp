#include "engine/base/CCLog.h"
#include "engine/base/ccMemory.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine2d {

void ccFatalOutOfMemory(const char* what, std::size_t bytes) {
    ccLog(LogLevel::Error, "out of memory", "%s needs %zu bytes", what, bytes);
    // No exit handlers: with memory exhausted they could fail in turn, or race a worker thread.
    std::_Exit(-1);
}

void* ccCheckedRealloc(void* block, std::size_t count, std::size_t elementSize, const char* what) {
    if (elementSize != 0 && count > std::numeric_limits<std::size_t>::max() / elementSize) {
        ccFatalOutOfMemory(what, std::numeric_limits<std::size_t>::max());
    }
    const std::size_t bytes = count * elementSize;
    void* grown = std::realloc(block, bytes);
    if (!grown && bytes != 0) ccFatalOutOfMemory(what, bytes);
    return grown;
}

}  // namespace engine2d
