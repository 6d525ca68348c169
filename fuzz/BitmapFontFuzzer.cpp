/*
 * Stores the input as the archive entry font.fnt and parses it as a bitmap font. A parsed font
 * then answers lookups for NUL, space, 'A' and 0xFFFF, and kerning against 'A'.
 */
#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "engine/graphics/CCBMFontConfiguration.h"

namespace brivelfuzz {

int fuzzBitmapFont(const std::uint8_t* data, std::size_t size) {
    const FuzzSession session;
    FuzzSession::writeArchive("font.fnt", data, size);
    if (engine2d::CCBMFontConfiguration* font = engine2d::CCBMFontConfiguration::create("font.fnt")) {
        for (std::uint32_t character : {0u, 32u, 65u, 0xFFFFu}) {
            font->charDefinition(character);
            font->kerningAmount(character, 65);
        }
    }
    return 0;
}

}  // namespace brivelfuzz
