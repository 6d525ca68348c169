/*
 * Wraps one paragraph of UTF-8 into lines of positioned glyphs. layout first turns the text into
 * Items: decodeUtf8 yields code points, control characters are dropped, and each remaining
 * character gets the first face that has it, with its advance. It then walks the items greedily,
 * remembering the last place canBreakBefore allows a break and cutting there once the next glyph
 * would pass the width. Each line gets x positions, a width without trailing spaces, and an ascent
 * and descent from the faces it uses, and the next line's leading spaces are skipped.
 */
#include "engine/platform/sdl/TextLayout.h"

#include <algorithm>
#include <utility>

namespace engine2d::platform {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Invalid sequences become U+FFFD, one byte at a time.
std::vector<char32_t> decodeUtf8(std::string_view text) {
    std::vector<char32_t> codes;
    // A code point never takes less than one byte, so the byte count bounds the result.
    codes.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = lead;
        char32_t minimum = 0;
        if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            code = lead & 0x07;
            minimum = 0x10000;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            code = lead & 0x0F;
            minimum = 0x800;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            code = lead & 0x1F;
            minimum = 0x80;
        } else if (lead >= 0x80) {
            codes.push_back(kReplacement);
            ++i;
            continue;
        }
        // Every continuation byte must lie inside the text.
        bool valid = i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        // The minimum rejects overlong forms (E0 80 80 decodes to 0, below 0x800), and surrogates
        // and values past U+10FFFF are not characters.
        if (valid && (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) {
            valid = false;
        }
        if (!valid) {
            codes.push_back(kReplacement);
            // Only the lead byte is consumed, so the bytes after it are read again: for E2 82 'A',
            // E2 fails on 'A', then 82 alone fails, and 'A' is kept, giving two U+FFFD and then
            // 'A'.
            ++i;
            continue;
        }
        codes.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return codes;
}

bool isSpace(char32_t code) { return code == U' ' || code == U'\t' || code == 0x3000; }

// Ideographs, kana, hangul and full-width forms: a line may break between any two of them.
bool isCjk(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xAC00 && code <= 0xD7AF) ||
           (code >= 0xF900 && code <= 0xFAFF) || (code >= 0xFF00 && code <= 0xFFEF) ||
           (code >= 0x20000 && code <= 0x3FFFF);
}

// Closing punctuation stays with the character before it, opening with the one after.
bool mustNotStartLine(char32_t code) {
    static constexpr std::u32string_view kClosing =
        U",.!?;:)]}\u3001\u3002\uFF0C\uFF0E\uFF01\uFF1F\uFF1A\uFF1B\uFF09\u300D\u300F\u3011"
        U"\u3009\u300B\u30FC";
    return kClosing.find(code) != std::u32string_view::npos;
}

bool mustNotEndLine(char32_t code) {
    static constexpr std::u32string_view kOpening = U"([{\uFF08\u300C\u300E\u3010\u3008\u300A";
    return kOpening.find(code) != std::u32string_view::npos;
}

struct Item {
    char32_t code;
    FT_Face face;
    FT_UInt index;
    FT_Pos advance;  // 26.6
};

// Whether a line may start at items[i]; i must be at least 1. A space never starts a line, so
// spaces stay at the end of the line before.
bool canBreakBefore(const std::vector<Item>& items, std::size_t i) {
    const char32_t before = items[i - 1].code;
    const char32_t code = items[i].code;
    if (isSpace(code)) return false;
    if (isSpace(before) || before == U'-') return true;
    return (isCjk(before) || isCjk(code)) && !mustNotStartLine(code) && !mustNotEndLine(before);
}

}  // namespace

TextLayout::TextLayout(std::vector<FT_Face> faces) : faces_(std::move(faces)) {}

std::vector<TextLayout::Line> TextLayout::layout(std::string_view paragraph, std::int64_t maxWidth,
                                                 std::int64_t maxHeight) const {
    std::vector<Item> items;
    for (const char32_t code : decodeUtf8(paragraph)) {
        // Line feeds are dropped here too; a tab keeps its own code, so isSpace still treats it as
        // a space.
        if (code < 0x20 && code != U'\t') continue;  // control characters draw nothing
        const char32_t shown = code == U'\t' ? U' ' : code;
        // Index 0 is the first face's missing-glyph box, kept when no face has the character.
        Item item{code, faces_.front(), 0, 0};
        for (FT_Face face : faces_) {
            if (const FT_UInt index = FT_Get_Char_Index(face, shown); index != 0) {
                item.face = face;
                item.index = index;
                break;
            }
        }
        // A glyph that fails to load keeps an advance of 0.
        if (FT_Load_Glyph(item.face, item.index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
            item.advance = item.face->glyph->advance.x;
        }
        items.push_back(item);
    }

    // Widths are compared in 26.6 units, 64 per pixel.
    const std::int64_t limit = maxWidth * 64;
    std::vector<Line> lines;
    std::int64_t usedHeight = 0;
    std::size_t start = 0;
    do {
        std::size_t breakAt = start;
        std::int64_t pen = 0;
        std::size_t i = start;
        for (; i < items.size(); ++i) {
            // Trace: a, b, space, c, d at 10 px each with maxWidth 35. The break before c is
            // noted, c would reach 40 px, so the line is a, b, space with a width of 20 px and the
            // next line starts at c.
            if (i > start && canBreakBefore(items, i)) breakAt = i;
            // Spaces may hang past the edge; the first glyph of a line always fits.
            if (i > start && !isSpace(items[i].code) && pen + items[i].advance > limit) break;
            pen += items[i].advance;
        }
        // With no break opportunity on the line the word is cut where it overflowed; when the text
        // ran out, everything left goes on this line.
        const std::size_t end = (i < items.size() && breakAt > start) ? breakAt : i;

        Line line;
        FT_Pos x = 0;
        for (std::size_t k = start; k < end; ++k) {
            line.glyphs.push_back({items[k].face, items[k].index, x});
            x += items[k].advance;
            if (!isSpace(items[k].code)) line.width = x;
        }
        // An empty line is as tall as the first face's line.
        std::vector<FT_Face> used{faces_.front()};
        if (!line.glyphs.empty()) used.clear();
        for (const Glyph& glyph : line.glyphs) used.push_back(glyph.face);
        for (FT_Face face : used) {
            const FT_Size_Metrics& metrics = face->size->metrics;
            // Rounded up to whole pixels: an ascender of 1000 (15.6 px) gives 16. FreeType's
            // descender is negative, hence the sign.
            line.ascent = std::max(line.ascent, static_cast<int>((metrics.ascender + 63) >> 6));
            line.descent = std::max(line.descent, static_cast<int>((-metrics.descender + 63) >> 6));
        }
        // The first line is kept even when it alone is taller than maxHeight.
        if (!lines.empty() && usedHeight + line.height() > maxHeight) break;
        usedHeight += line.height();
        lines.push_back(std::move(line));

        start = end;
        while (start < items.size() && isSpace(items[start].code)) ++start;
    } while (start < items.size());
    return lines;
}

}  // namespace engine2d::platform
