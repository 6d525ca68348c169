/*
 * Draws outlined, gradient-filled text glyphs for two outputs: a character-map picture with one
 * equal-width cell per character, and a bitmap font page together with its text .fnt descriptor.
 * Both go through drawGlyph, which takes its colours from styleOf. The font page first sizes each
 * cell, packs the cells onto one sheet with packRectangles, and then draws each glyph into its
 * rectangle while writing one descriptor line per glyph. Coin glyphs are drawn as an emoji through
 * the canvas instead of as text.
 */
#include "tools/content/FontMaker.h"

#include "tools/content/SheetPacker.h"

#include <cmath>
#include <map>
#include <sstream>
#include <vector>

namespace Brivel::content {
namespace {

struct GlyphStyle {
    Colour top;
    Colour bottom;
    Colour outline;
};

// Any word other than "minus" or "time" gets the third palette, including "plus", an unknown word
// or an empty one.
GlyphStyle styleOf(const std::string& word) {
    if (word == "minus") return {Colour::hex(0xFF8A80), Colour::hex(0xD32F2F), Colour::hex(0x4A0A0A)};
    if (word == "time") return {Colour::hex(0xB9F6CA), Colour::hex(0x2E9E4F), Colour::hex(0x0B3D1C)};
    return {Colour::hex(0xFFF59D), Colour::hex(0xF9A825), Colour::hex(0x5D3A00)};
}

// One glyph drawn with a gradient fill and a thick outline, centred in the box.
void drawGlyph(Canvas& c, const std::string& face, double x, double y, double w, double h, const GlyphStyle& style) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_select_font_face(cr, "Comic Neue", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    // The font size is 0.9 of the box height and the outline width is 0.07 of it. The stroke is
    // twice the outline width because the fill that follows covers its inner half.
    cairo_set_font_size(cr, h * 0.9);
    cairo_text_extents_t e;
    cairo_text_extents(cr, face.c_str(), &e);
    const double outline = h * 0.07;
    // The glyph is only ever squeezed horizontally, never stretched. max(1, …) keeps an inkless
    // face, such as a space, from dividing by zero. For example, w 40 and h 56 give an outline of
    // 3.92 and leave 32.16 of room, so ink 48 wide is scaled by 0.67.
    const double scale = std::min(1.0, (w - outline * 2) / std::max(1.0, e.width));
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, scale, 1);
    cairo_new_path(cr);
    // Starting at -x_bearing - width/2, -y_bearing - height/2 puts the centre of the ink box on
    // the translated origin, the centre of the cell.
    cairo_move_to(cr, -e.x_bearing - e.width / 2, -e.y_bearing - e.height / 2);
    cairo_text_path(cr, face.c_str());
    cairo_set_source_rgb(cr, style.outline.r, style.outline.g, style.outline.b);
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    // The gradient runs from the top to the bottom of the box in centred coordinates. With stops
    // at 0.2 and 0.8, the top and bottom fifths are solid colour.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, -h / 2, 0, h / 2);
    cairo_pattern_add_color_stop_rgb(p, 0.2, style.top.r, style.top.g, style.top.b);
    cairo_pattern_add_color_stop_rgb(p, 0.8, style.bottom.r, style.bottom.g, style.bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

}  // namespace

bool paintCharMap(Canvas& c, const ContentParams& params) {
    const std::string chars = params.text("chars");
    if (chars.empty()) return false;
    // Faces shown for characters that stand for symbols ("×" for ':').
    std::map<char, std::string> faces;
    std::istringstream words(params.text("faces"));
    for (std::string word; words >> word;) {
        // The key is the word's first byte, so only single-byte characters can be mapped, while
        // the face after the colon may be any bytes. Words shorter than 3 bytes, or without a
        // colon second, are skipped silently.
        if (word.size() >= 3 && word[1] == ':') faces[word[0]] = word.substr(2);
    }
    // Cells are counted per byte of "chars"; for example, a width of 400 with 10 characters gives
    // cells of 40 px at the full height.
    const double cell = static_cast<double>(c.width()) / chars.size();
    const GlyphStyle style = styleOf(params.text("style", "plus"));
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const auto face = faces.find(chars[i]);
        drawGlyph(c, face == faces.end() ? std::string(1, chars[i]) : face->second, i * cell, 0, cell, c.height(), style);
    }
    return true;
}

bool makeBitmapFont(const ContentParams& params, const std::string& pageName, BitmapFont& out) {
    // Without parameters, glyph cells are 56 px high and 40 px wide.
    const int height = params.integer("height", 56);
    const int width = params.integer("advance", 40);
    struct Glyph {
        char32_t id;
        std::string face;
        std::string style;
    };
    std::vector<Glyph> glyphs;
    std::istringstream words(params.text("glyphs"));
    for (std::string word; words >> word;) {
        // "<char>:<style>[:<face>]"
        if (word.size() < 3 || word[1] != ':') return false;
        const std::size_t second = word.find(':', 2);
        // The id goes through unsigned char so bytes above 127 give 128–255, not negative ids.
        // When there is no second colon, second - 2 wraps to a huge count and the style is the
        // rest of the word. For example, "+:plus:×" gives id '+', style "plus" and face "×".
        Glyph glyph{static_cast<unsigned char>(word[0]), std::string(1, word[0]), word.substr(2, second - 2)};
        if (second != std::string::npos) glyph.face = word.substr(second + 1);
        glyphs.push_back(glyph);
    }
    if (glyphs.empty()) return false;
    std::vector<PackedRect> rects(glyphs.size(), PackedRect{0, 0, width, height});
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // Coin cells are square, height by height.
        if (glyphs[i].style == "coin") rects[i].width = height;
    }
    int sheetW = 0, sheetH = 0;
    // Fails when packRectangles cannot place the cells; the sheet size comes back through sheetW
    // and sheetH.
    if (!packRectangles(rects, 2, 1024, sheetW, sheetH)) return false;
    out.page = std::make_unique<Canvas>(sheetW, sheetH);
    std::ostringstream fnt;
    fnt << "info face=\"" << params.text("face", "labels") << "\" size=" << height
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2\n";
    // The baseline is 82% of the height, truncated; for example, 56 gives 45.
    fnt << "common lineHeight=" << height << " base=" << static_cast<int>(height * 0.82) << " scaleW=" << sheetW
        << " scaleH=" << sheetH << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << pageName << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const PackedRect& r = rects[i];
        if (glyphs[i].style == "coin") {
            // The emoji is inset 2 px at the sides and 4 px at the top and bottom of its cell.
            out.page->emoji(0x1FA99, r.x + 2, r.y + 4, r.width - 4, r.height - 8);
        } else {
            drawGlyph(*out.page, glyphs[i].face, r.x, r.y, r.width, r.height, styleOf(glyphs[i].style));
        }
        // Each glyph advances 4 px less than its cell width, so with the default 40 px cell the
        // pen moves 36 px.
        fnt << "char id=" << static_cast<unsigned>(glyphs[i].id) << " x=" << r.x << " y=" << r.y
            << " width=" << r.width << " height=" << r.height << " xoffset=0 yoffset=0 xadvance="
            << r.width - 4 << " page=0 chnl=15\n";
    }
    out.fnt = fnt.str();
    return true;
}

}  // namespace Brivel::content
