/*
 * Builds colours from packed 0xRRGGBB values or from text, and blends them channel by channel;
 * lighter and darker are mixes toward white or black.
 */
#include "tools/content/Colour.h"

#include <cstdlib>
#include <map>
#include <string>

namespace Brivel::content {

Colour Colour::hex(unsigned rgb) {
    return Colour{((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

Colour Colour::parse(std::string_view text) {
    static const std::map<std::string, unsigned, std::less<>> palette = {
        {"red", 0xE8423F},    {"orange", 0xF28C28}, {"gold", 0xF6C342},  {"yellow", 0xFFE066},
        {"green", 0x4CB944},  {"teal", 0x2BB3A3},   {"blue", 0x3A8DDE},  {"navy", 0x24406E},
        {"purple", 0x8E5BD8}, {"pink", 0xEF6FA8},   {"brown", 0x8A5A35}, {"wood", 0xB07A45},
        {"cream", 0xFFF4DC},  {"white", 0xFFFFFF},  {"grey", 0x8C94A0},  {"dark", 0x2A2F3A},
        {"black", 0x000000},  {"copper", 0xC7773E}, {"silver", 0xC9D3DE}, {"sky", 0x8FD3FF},
        {"mint", 0x8EE3B5},   {"magenta", 0xC640C9}, {"sand", 0xE8C77E}, {"ink", 0x244861},
    };
    // Only exactly seven characters starting with '#' are read as hex, so '#fff' goes on to the
    // palette lookup and gets the fallback.
    if (text.size() == 7 && text[0] == '#') {
        return hex(static_cast<unsigned>(std::strtoul(std::string(text.substr(1)).c_str(), nullptr, 16)));
    }
    const auto it = palette.find(text);
    // Unknown words get the same value as the palette's grey entry.
    return hex(it == palette.end() ? 0x8C94A0 : it->second);
}

Colour Colour::mix(const Colour& other, double amount) const {
    // This is linear interpolation per channel, not clamped. darker(0.2) of a 0.5 channel gives
    // 0.4.
    return Colour{r + (other.r - r) * amount, g + (other.g - g) * amount, b + (other.b - b) * amount};
}

}  // namespace Brivel::content
