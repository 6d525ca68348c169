#pragma once

#include "tools/content/Canvas.h"
#include "tools/content/ContentParams.h"

#include <memory>
#include <string>

namespace Brivel::content {

// A character map: one cell per character of the "chars" parameter, side by side, in the
// picture's size (cells = width / count by the full height).
bool paintCharMap(Canvas& canvas, const ContentParams& params);

// A bitmap font: the page picture and the ".fnt" text that names it.
struct BitmapFont {
    std::unique_ptr<Canvas> page;
    std::string fnt;
};

// Glyphs from the "glyphs" parameter: "<char>:<style>" words, style one of plus, minus, coin.
// A glyph's face is the character itself unless the word gives one after a second colon.
bool makeBitmapFont(const ContentParams& params, const std::string& pageName, BitmapFont& out);

}  // namespace Brivel::content
