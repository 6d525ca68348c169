// The heap set up for huge pages, looked at in a new process of this program (as the program sets
// it up before any thread exists), so that the allocator's settings stay there.

#include "engine/platform/sdl/HugePageHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool hugePagesSwitchedOff() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(setting, modes);
    return modes.empty() || modes.find("[never]") != std::string::npos;
}

bool sanitized() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return true;
#else
    return false;
#endif
}

// The kernel's flags of the mapping holding the address ("hg": advised for huge pages).
std::string mappingFlags(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t from = 0;
        std::uintptr_t to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return {};
}

// True when a texture-sized block comes from memory advised for huge pages.
bool aTextureSizedBlockIsAdvised() {
    engine2d::platform::useHugePagesForTheHeap();
    constexpr std::size_t kBytes = std::size_t{16} << 20;
    auto* block = static_cast<unsigned char*>(std::malloc(kBytes));
    if (block == nullptr) return false;
    std::memset(block, 1, kBytes);
    const std::string flags = mappingFlags(block + kBytes / 2);
    std::free(block);
    return flags.find(" hg") != std::string::npos;
}

}  // namespace

// A texture-sized block comes from the heap, which the kernel was asked to back with huge pages.
TEST(HugePageHeapDeathTest, ATextureSizedBlockLiesInMemoryAdvisedForHugePages) {
    if (hugePagesSwitchedOff() || sanitized()) GTEST_SKIP() << "no huge pages to ask for";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(aTextureSizedBlockIsAdvised() ? 0 : 1), testing::ExitedWithCode(0), "");
}
