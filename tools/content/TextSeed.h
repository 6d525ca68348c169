#pragma once

#include <cstdint>
#include <string_view>

namespace Brivel::content {

// A random seed made from text (32-bit FNV-1a), so the same words always draw the same picture
// or sound.
std::uint32_t textSeed(std::string_view text);

}  // namespace Brivel::content
