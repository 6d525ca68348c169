#pragma once

#include <cstddef>

namespace engine2d {

// Allocation failure in an engine container ends the process with exit status -1 (255) after
// one line through the logger.
[[noreturn]] void ccFatalOutOfMemory(const char* what, std::size_t bytes);

// realloc that never returns null: on failure it ends the process through ccFatalOutOfMemory.
void* ccCheckedRealloc(void* block, std::size_t count, std::size_t elementSize, const char* what);

}  // namespace engine2d
