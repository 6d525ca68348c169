#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "engine/base/ZipUtils.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace brivelfuzz {
namespace {

struct FreeDeleter {
    void operator()(unsigned char* bytes) const { std::free(bytes); }
};
using MallocBytes = std::unique_ptr<unsigned char, FreeDeleter>;
using ArrayBytes = std::unique_ptr<unsigned char[]>;

}  // namespace

// The same bytes as a zlib or gzip stream in memory (with the default first buffer, and with a
// tiny one that must grow to the same result), as a ".ccz" container and as a gzip file.
int fuzzInflate(const std::uint8_t* data, std::size_t size) {
    const FuzzSession session;
    const auto length = static_cast<unsigned int>(size);

    unsigned char* bytes = nullptr;
    const int inflated = engine2d::ccInflateMemory(data, length, &bytes);
    const ArrayBytes first(bytes);
    if (inflated > 0 && first == nullptr) __builtin_trap();

    bytes = nullptr;
    const unsigned int hint = size > 0 ? data[0] % 16u + 1 : 1;
    const int grown = engine2d::ccInflateMemoryWithHintChecked(data, length, &bytes, hint);
    const ArrayBytes second(bytes);
    if (grown != inflated ||
        (inflated > 0 && std::memcmp(first.get(), second.get(), static_cast<std::size_t>(inflated)) != 0)) {
        __builtin_trap();
    }

    bytes = nullptr;
    engine2d::ccInflateCCZBuffer(data, size, &bytes);
    const MallocBytes ccz(bytes);

    bytes = nullptr;
    const std::string path = FuzzSession::writeDataFile("file.gz", data, size);
    engine2d::ccInflateGZipFile(path.c_str(), &bytes);
    const MallocBytes gzip(bytes);
    return 0;
}

}  // namespace brivelfuzz
