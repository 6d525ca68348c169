#pragma once

#include "engine/base/CCGeometry.h"
#include "engine/base/CCObject.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine2d {

// One glyph of a bitmap font.
struct CCBMFontCharDef {
    std::uint32_t charID = 0;
    CCRect rect;                // pixels of the page image
    std::int16_t xOffset = 0;   // pixels
    std::int16_t yOffset = 0;   // pixels, down from the line's top
    std::int16_t xAdvance = 0;  // pixels
};

// From the font's info line; no layout uses it.
struct CCBMFontPadding {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// A parsed ".fnt" text file: glyphs and kerning pairs of one page image.
//
// A glyph or kerning line that lacks one of its keys, or carries a value that is not a number
// of its type and range (16-bit offsets and advances, a finite non-negative rectangle, kerning
// characters of 16 bits), is skipped and the rest of the file is kept; so is a malformed
// padding, line height or page name. A key repeated on one line counts at its first
// occurrence; a glyph or kerning pair given twice takes the later line.
class CCBMFontConfiguration : public CCObject {
public:
    CCBMFontConfiguration() = default;

    // Autoreleased; null when the file cannot be read.
    static CCBMFontConfiguration* create(const char* fntFile);
    bool initWithFNTfile(const char* fntFile);

    // Null when the font has no such glyph.
    const CCBMFontCharDef* charDefinition(std::uint32_t charID) const;
    // 0 when the pair has no kerning.
    int kerningAmount(std::uint32_t first, std::uint32_t second) const;
    bool hasKerning() const { return !m_kerning.empty(); }

    // Ids of every glyph line, ascending.
    const std::set<std::uint32_t>& getCharacterSet() const { return m_characterSet; }
    int getCommonHeight() const { return m_nCommonHeight; }  // line height, pixels
    const CCBMFontPadding& getPadding() const { return m_tPadding; }
    const std::string& getAtlasName() const { return m_sAtlasName; }  // full path of the page

protected:
    // Reads and parses the whole file; false when it cannot be read. Lines that cannot be read
    // are skipped, and said so in one log line.
    bool parseConfigFile(const char* fntFile);
    // Each false when the line was skipped.
    bool parseInfoLine(std::string_view line);
    bool parseCommonLine(std::string_view line);
    bool parsePageLine(std::string_view line, const std::string& fntPath);
    bool parseCharLine(std::string_view line);
    bool parseKerningLine(std::string_view line);

private:
    std::unordered_map<std::uint32_t, CCBMFontCharDef> m_glyphs;
    int m_nCommonHeight = 0;  // pixels
    CCBMFontPadding m_tPadding;
    std::string m_sAtlasName;
    std::unordered_map<std::uint32_t, int> m_kerning;  // key: first << 16 | (second & 0xFFFF)
    std::set<std::uint32_t> m_characterSet;
};

// The process-wide configuration cache, keyed by the ".fnt" name exactly as given. Parses on a
// miss; null (nothing cached) when the file cannot be read.
CCBMFontConfiguration* loadBMFontConfiguration(const char* fntFile);
// Forgets every cached configuration; labels keep the ones they hold.
void purgeBMFontConfigurationCache();

}  // namespace engine2d
