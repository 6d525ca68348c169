#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace brivelfuzz {

// The input as text, NUL bytes and all; an empty input may come with a null pointer.
inline std::string inputText(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace brivelfuzz
