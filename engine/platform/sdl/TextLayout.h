#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine2d::platform {

// Breaks a paragraph into lines of glyphs. Each character takes the first face that has it
// (the first face's missing-glyph box when none does). The faces must already be set to the
// pixel size wanted.
class TextLayout {
public:
    struct Glyph {
        FT_Face face;
        FT_UInt index;
        FT_Pos x;  // 26.6 pixels from the start of the line
    };
    struct Line {
        std::vector<Glyph> glyphs;
        FT_Pos width = 0;  // 26.6 pixels, trailing spaces left out
        int ascent = 0;    // whole pixels above the baseline
        int descent = 0;   // whole pixels below it
        int height() const { return ascent + descent; }
        int pixelWidth() const { return static_cast<int>((width + 63) >> 6); }
    };

    explicit TextLayout(std::vector<FT_Face> faces);  // preference order, not empty

    // UTF-8 text without line feeds, wrapped inside maxWidth pixels: lines break after spaces
    // and hyphens and between CJK characters, and a word wider than the line is split.
    // Lines stop before their heights would pass maxHeight, but the first is always kept.
    std::vector<Line> layout(std::string_view paragraph, std::int64_t maxWidth,
                             std::int64_t maxHeight) const;

private:
    std::vector<FT_Face> faces_;
};

}  // namespace engine2d::platform
