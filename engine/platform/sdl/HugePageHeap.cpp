#include "engine/platform/sdl/HugePageHeap.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define BRIVEL_SANITIZED_ALLOCATOR 1
#endif
#endif

// Sanitizers bring allocators of their own, which the C library's settings do not reach.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__) && \
    !defined(BRIVEL_SANITIZED_ALLOCATOR)
#define BRIVEL_HUGE_PAGE_HEAP 1
#endif

#ifdef BRIVEL_HUGE_PAGE_HEAP
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#endif

namespace engine2d::platform {

#ifdef BRIVEL_HUGE_PAGE_HEAP
namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
constexpr int kLargestHeapBlock = 64 << 20;  // larger blocks still get mappings of their own
constexpr int kHeapStep = 512 << 20;         // address space; committed only when touched

// "[never]" switches transparent huge pages off; "[madvise]" and "[always]" take the advice.
bool hugePagesAvailable() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    return !modes.empty() && modes.find("[never]") == std::string::npos;
}

}  // namespace

void useHugePagesForTheHeap() {
    if (!hugePagesAvailable()) return;
    if (mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock) == 0 || mallopt(M_ARENA_MAX, 1) == 0 ||
        mallopt(M_TOP_PAD, kHeapStep) == 0) {
        return;
    }
    // A block bigger than what is left on top makes the heap grow, by the new step; the heap
    // never gives back so much that it shrinks below the step again.
    void* block = std::malloc(std::size_t{1} << 20);
    if (block == nullptr) return;
    const auto from = (reinterpret_cast<std::uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
    const auto to = reinterpret_cast<std::uintptr_t>(sbrk(0));
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    std::free(block);
}
#else
void useHugePagesForTheHeap() {}
#endif

}  // namespace engine2d::platform
