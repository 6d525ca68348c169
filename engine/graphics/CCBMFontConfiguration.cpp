/*
 * Parses the text form of a bitmap font's ".fnt" file into glyph rectangles, offsets and advances,
 * kerning pairs, line height, padding and the page image path, and shares parsed results through a
 * process-wide dictionary keyed by file name. parseConfigFile splits the file at line breaks,
 * sends each line by its leading keyword to one parse method, and counts the lines those methods
 * reject for a single warning. Each parse method reads fields through fieldValue and the checked
 * number helpers and writes members only after every value it needs has passed.
 */
#include "engine/graphics/CCBMFontConfiguration.h"

#include "engine/base/CCDictionary.h"
#include "engine/base/CCLog.h"
#include "engine/base/CCString.h"
#include "engine/base/FileSource.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace engine2d {

namespace {

CCDictionary* configurationCache = nullptr;  // ".fnt" name as given -> configuration

// Compares only the first prefix.size() characters; substr clamps, so a text shorter than the
// prefix simply fails to match.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// The value of the first "name=value" field of the line: fields are separated by spaces, tabs
// or carriage returns. Nothing when the line has no such field.
std::optional<std::string_view> fieldValue(std::string_view line, std::string_view name) {
    constexpr std::string_view kSeparators = " \t\r";
    std::size_t start = line.find_first_not_of(kSeparators);
    while (start != std::string_view::npos) {
        std::size_t end = line.find_first_of(kSeparators, start);
        if (end == std::string_view::npos) end = line.size();
        const std::string_view field = line.substr(start, end - start);
        // For name "x", the field "x=2" yields "2", while "xoffset=3" fails because its character
        // after "x" is not '='; "id=" matches with an empty value, which the number parsers then
        // reject.
        if (field.size() > name.size() && startsWith(field, name) && field[name.size()] == '=') {
            return field.substr(name.size() + 1);
        }
        start = line.find_first_not_of(kSeparators, end);
    }
    return std::nullopt;
}

// The whole text as a number of type T, or nothing.
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    // from_chars takes no leading spaces or '+', an unsigned type rejects '-', and an out-of-range
    // value sets an error.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "12px" gives nothing rather than 12.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

template <class T>
std::optional<T> numberField(std::string_view line, std::string_view name) {
    const std::optional<std::string_view> value = fieldValue(line, name);
    return value ? parseNumber<T>(*value) : std::nullopt;
}

std::optional<std::int16_t> int16Field(std::string_view line, std::string_view name) {
    // Parsed as int first so a wider value can be range-checked: "40000" parses but exceeds 32767
    // and is rejected.
    const std::optional<int> value = numberField<int>(line, name);
    if (!value || *value < std::numeric_limits<std::int16_t>::min() ||
        *value > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(*value);
}

// A finite, non-negative number of pixels.
std::optional<float> extentField(std::string_view line, std::string_view name) {
    const std::optional<float> value = numberField<float>(line, name);
    // from_chars accepts "inf" and "nan", which isfinite turns away.
    if (!value || !std::isfinite(*value) || *value < 0.0f) return std::nullopt;
    return value;
}

// A character code that fits the 16 bits of a label's text units.
std::optional<std::uint32_t> characterField(std::string_view line, std::string_view name) {
    const std::optional<std::uint32_t> value = numberField<std::uint32_t>(line, name);
    // The 16-bit limit keeps both characters within their halves of kerningKey.
    if (!value || *value > 0xFFFF) return std::nullopt;
    return value;
}

std::uint32_t kerningKey(std::uint32_t first, std::uint32_t second) {
    // Example: first 65 and second 86 give 0x00410056.
    return (first << 16) | (second & 0xFFFF);
}

}  // namespace

CCBMFontConfiguration* CCBMFontConfiguration::create(const char* fntFile) {
    return ccCreateWith(new CCBMFontConfiguration(), [fntFile](CCBMFontConfiguration* configuration) {
        return configuration->initWithFNTfile(fntFile);
    });
}

bool CCBMFontConfiguration::initWithFNTfile(const char* fntFile) { return parseConfigFile(fntFile); }

const CCBMFontCharDef* CCBMFontConfiguration::charDefinition(std::uint32_t charID) const {
    const auto found = m_glyphs.find(charID);
    return found == m_glyphs.end() ? nullptr : &found->second;
}

int CCBMFontConfiguration::kerningAmount(std::uint32_t first, std::uint32_t second) const {
    const auto found = m_kerning.find(kerningKey(first, second));
    return found == m_kerning.end() ? 0 : found->second;
}

bool CCBMFontConfiguration::parseConfigFile(const char* fntFile) {
    if (fntFile == nullptr) return false;
    // A page line's image name is later resolved against this full path, not the name as given.
    const std::string fullPath = FileSource::shared()->fullPathForFilename(fntFile);
    const CCString* contents = CCString::createWithContentsOfFile(fullPath.c_str());
    if (contents == nullptr) return false;

    // The views below point into contents, so they are used only during this loop; every value
    // kept is copied out.
    std::string_view rest(contents->getCString(), contents->length());
    int lineNumber = 0;
    int skipped = 0;
    int firstSkipped = 0;
    while (!rest.empty()) {
        // Lines end at '\n'; a trailing '\r' stays on the line, and fieldValue treats it as a
        // separator.
        const std::size_t lineEnd = rest.find('\n');
        const std::string_view line = rest.substr(0, lineEnd);
        rest = lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd + 1);
        ++lineNumber;

        bool taken = true;
        // The "chars c" test must come before "char", since the count line also begins with "char"
        // and would otherwise be rejected by parseCharLine and counted as skipped. Lines with none
        // of these keywords are ignored and not counted.
        if (startsWith(line, "info face")) {
            taken = parseInfoLine(line);
        } else if (startsWith(line, "common lineHeight")) {
            taken = parseCommonLine(line);
        } else if (startsWith(line, "page id")) {
            taken = parsePageLine(line, fullPath);
        } else if (startsWith(line, "chars c")) {
            // The glyph count: the glyph lines themselves tell.
        } else if (startsWith(line, "char")) {
            taken = parseCharLine(line);
        } else if (startsWith(line, "kerning first")) {
            taken = parseKerningLine(line);
        }
        // skipped++ == 0 holds only for the first rejected line, whose 1-based number goes in the
        // warning.
        if (!taken && skipped++ == 0) firstSkipped = lineNumber;
    }
    if (skipped > 0) {
        ccLog(LogLevel::Warning, "bmfont", "'%s': skipped %d line%s with missing or impossible values (the first is line %d)",
              fntFile, skipped, skipped == 1 ? "" : "s", firstSkipped);
    }
    if (m_sAtlasName.empty() && !m_glyphs.empty()) {
        ccLog(LogLevel::Warning, "bmfont", "'%s': no page line names the glyph image", fntFile);
    }
    // True even when every line was skipped; only an unreadable file fails.
    return true;
}

bool CCBMFontConfiguration::parseInfoLine(std::string_view line) {
    // "padding=top,right,bottom,left"
    const std::optional<std::string_view> value = fieldValue(line, "padding");
    if (!value) return true;  // nothing this engine reads
    int sides[4];
    std::string_view rest = *value;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = rest.find(',');
        // Exactly three commas are required, one after each of the first three sides and none
        // after the fourth, so "1,2,3" and "1,2,3,4,5" are both rejected.
        if ((i < 3) != (comma != std::string_view::npos)) return false;
        const std::optional<int> side = parseNumber<int>(rest.substr(0, comma));
        if (!side) return false;
        sides[i] = *side;
        if (comma != std::string_view::npos) rest = rest.substr(comma + 1);
    }
    // Members change only after all four sides parse, so a rejected line keeps the earlier
    // padding.
    m_tPadding.top = sides[0];
    m_tPadding.right = sides[1];
    m_tPadding.bottom = sides[2];
    m_tPadding.left = sides[3];
    return true;
}

bool CCBMFontConfiguration::parseCommonLine(std::string_view line) {
    const std::optional<int> lineHeight = numberField<int>(line, "lineHeight");
    if (!lineHeight || *lineHeight < 0) return false;
    m_nCommonHeight = *lineHeight;
    return true;
}

bool CCBMFontConfiguration::parsePageLine(std::string_view line, const std::string& fntPath) {
    const std::size_t open = line.find('"');
    if (open == std::string_view::npos) return false;
    const std::size_t close = line.find('"', open + 1);
    // An empty quoted name, as in file="", is rejected.
    if (close == std::string_view::npos || close == open + 1) return false;
    const std::string pageFile(line.substr(open + 1, close - open - 1));
    // A later page line replaces the earlier page name.
    m_sAtlasName = FileSource::shared()->fullPathFromRelativeFile(pageFile.c_str(), fntPath.c_str());
    return true;
}

bool CCBMFontConfiguration::parseCharLine(std::string_view line) {
    const std::optional<std::uint32_t> id = numberField<std::uint32_t>(line, "id");
    const std::optional<float> x = extentField(line, "x");
    const std::optional<float> y = extentField(line, "y");
    const std::optional<float> width = extentField(line, "width");
    const std::optional<float> height = extentField(line, "height");
    const std::optional<std::int16_t> xOffset = int16Field(line, "xoffset");
    const std::optional<std::int16_t> yOffset = int16Field(line, "yoffset");
    const std::optional<std::int16_t> xAdvance = int16Field(line, "xadvance");
    // Nothing is stored unless every field is present and in range.
    if (!id || !x || !y || !width || !height || !xOffset || !yOffset || !xAdvance) return false;

    // operator[] creates the glyph or overwrites an earlier one with the same id.
    CCBMFontCharDef& glyph = m_glyphs[*id];
    glyph.charID = *id;
    glyph.rect = CCRect(*x, *y, *width, *height);
    glyph.xOffset = *xOffset;
    glyph.yOffset = *yOffset;
    glyph.xAdvance = *xAdvance;
    m_characterSet.insert(*id);
    return true;
}

bool CCBMFontConfiguration::parseKerningLine(std::string_view line) {
    const std::optional<std::uint32_t> first = characterField(line, "first");
    const std::optional<std::uint32_t> second = characterField(line, "second");
    const std::optional<int> amount = numberField<int>(line, "amount");
    if (!first || !second || !amount) return false;
    m_kerning[kerningKey(*first, *second)] = *amount;
    return true;
}

CCBMFontConfiguration* loadBMFontConfiguration(const char* fntFile) {
    if (fntFile == nullptr) return nullptr;
    // Created on first use; purgeBMFontConfigurationCache releases it, and a later call creates it
    // again.
    if (configurationCache == nullptr) configurationCache = new CCDictionary();
    if (auto* cached = static_cast<CCBMFontConfiguration*>(configurationCache->objectForKey(fntFile))) {
        return cached;
    }
    CCBMFontConfiguration* configuration = CCBMFontConfiguration::create(fntFile);
    // A failed create is not cached, so a later call with that name tries the file again.
    if (configuration) configurationCache->setObject(configuration, fntFile);
    return configuration;
}

void purgeBMFontConfigurationCache() {
    if (configurationCache == nullptr) return;
    configurationCache->removeAllObjects();
    configurationCache->release();
    configurationCache = nullptr;
}

}  // namespace engine2d
