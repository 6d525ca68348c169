// Under AddressSanitizer every block above 128 KiB is a mapping of its own, touched page by page
// from nothing: each launch of the game in a test maps some hundred megabytes of pictures and
// textures so, and those page faults were a third of a whole-game test's time. A block of 2 MiB
// or more asks for huge pages, as the program's own heap does (HugePageHeap); the blocks' shadow
// stays mapped when they are freed (AddressSanitizerOptions.cpp).

#if defined(__SANITIZE_ADDRESS__)

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

// Runs inside malloc, on any thread, before the caller writes the block: it must not allocate.
void adviseHugePages(const volatile void* block, std::size_t size) {
    if (size < kHugePage) return;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t from = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = (start + size) & ~(kHugePage - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

void ignoreFree(const volatile void*) {}

// The runtime takes a hook only as a pair.
const bool installed = __sanitizer_install_malloc_and_free_hooks(adviseHugePages, ignoreFree) != 0;

}  // namespace

#endif
