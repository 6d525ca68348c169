/*
 * Hashes each byte of the text in turn into 32 bits, so equal text gives an equal seed.
 */
#include "tools/content/TextSeed.h"

namespace Brivel::content {

std::uint32_t textSeed(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : text) hash = (hash ^ c) * 16777619u;
    return hash;
}

}  // namespace Brivel::content
