#include "fuzz/Harnesses.h"
#include "engine/base/base64.h"

#include <memory>
#include <vector>

namespace brivelfuzz {

// Decoding into a new buffer and into one of exactly the documented size give the same bytes.
int fuzzBase64(const std::uint8_t* data, std::size_t size) {
    const auto length = static_cast<unsigned int>(size);
    unsigned char* bytes = nullptr;
    const int decoded = engine2d::base64Decode(data, length, &bytes);
    const std::unique_ptr<unsigned char[]> owned(bytes);

    std::vector<unsigned char> buffer(size / 4 * 3 + 2);
    unsigned int written = 0;
    const int errors = engine2d::base64DecodeInto(data, length, buffer.data(), &written);
    if (errors == 0 && static_cast<unsigned int>(decoded) != written) __builtin_trap();
    if (errors != 0 && (decoded != 0 || owned != nullptr)) __builtin_trap();
    for (unsigned int i = 0; i < written && errors == 0; ++i) {
        if (owned[i] != buffer[i]) __builtin_trap();
    }
    return 0;
}

}  // namespace brivelfuzz
