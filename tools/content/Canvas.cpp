/*
 * Implements Canvas on a cairo ARGB32 image surface with its own cairo context; the constructor
 * creates both, and the destructor destroys them in reverse order. The path helpers begin a new
 * path each time. The fill and stroke helpers preserve the path, so a shape can be filled and then
 * stroked, and callers clear it with cairo_new_path before drawing something else. Emoji are
 * copied in from EmojiFont glyph pixels, and other canvases are composited with drawCanvas. rgba
 * and hasInk read the finished pixels back.
 */
#include "tools/content/Canvas.h"

#include "tools/content/EmojiFont.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

namespace Brivel::content {
namespace {

// The family is asked for by name through cairo's toy font API, which resolves it through
// fontconfig.
constexpr const char* kLabelFamily = "Comic Neue";

void setSource(cairo_t* cr, const Colour& colour, double alpha) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_BEST);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

void Canvas::roundedRect(double x, double y, double w, double h, double radius) {
    // The radius is capped at half the width and half the height, so an oversized radius yields a
    // pill or circle instead of overlapping arcs. For example, a 40 by 20 box with radius 15 uses
    // 10.
    radius = std::min({radius, w / 2, h / 2});
    cairo_new_path(cr_);
    // Corners are traced clockwise from the top right. cairo_arc joins each arc to the previous
    // one with a straight line, which forms the edges.
    cairo_arc(cr_, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr_, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr_, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::starPath(double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_path(cr_);
    for (int i = 0; i < points * 2; ++i) {
        // Vertices alternate between the outer and inner radius at half-step angles, starting
        // straight up (−π/2) plus turn. Five points give 10 vertices 36 degrees apart.
        const double angle = -M_PI / 2 + turn + i * M_PI / points;
        const double r = i % 2 == 0 ? outer : inner;
        const double x = cx + r * std::cos(angle);
        const double y = cy + r * std::sin(angle);
        if (i == 0) cairo_move_to(cr_, x, y);
        else cairo_line_to(cr_, x, y);
    }
    cairo_close_path(cr_);
}

void Canvas::circle(double cx, double cy, double radius) {
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, radius, 0, 2 * M_PI);
    cairo_close_path(cr_);
}

void Canvas::fill(const Colour& colour, double alpha) {
    setSource(cr_, colour, alpha);
    cairo_fill_preserve(cr_);
}

void Canvas::fillVertical(const Colour& top, const Colour& bottom, double y0, double y1, double alpha) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(pattern, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(pattern, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr_, pattern);
    cairo_fill_preserve(cr_);
    cairo_pattern_destroy(pattern);
}

void Canvas::fillRadial(const Colour& inner, double innerAlpha, const Colour& outer, double outerAlpha,
                        double cx, double cy, double radius) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, inner.r, inner.g, inner.b, innerAlpha);
    cairo_pattern_add_color_stop_rgba(pattern, 1, outer.r, outer.g, outer.b, outerAlpha);
    cairo_set_source(cr_, pattern);
    cairo_fill_preserve(cr_);
    cairo_pattern_destroy(pattern);
}

void Canvas::stroke(const Colour& colour, double lineWidth, double alpha) {
    setSource(cr_, colour, alpha);
    cairo_set_line_width(cr_, lineWidth);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr_);
}

void Canvas::glow(double cx, double cy, double radius, const Colour& colour, double alpha) {
    // There are three stops: full alpha at the centre, 55% of it at 35% of the radius, and clear
    // at the edge. The glow makes its own circle and fills it without preserving, so any earlier
    // path is discarded.
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(pattern, 0, colour.r, colour.g, colour.b, alpha);
    cairo_pattern_add_color_stop_rgba(pattern, 0.35, colour.r, colour.g, colour.b, alpha * 0.55);
    cairo_pattern_add_color_stop_rgba(pattern, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(cr_, pattern);
    cairo_new_path(cr_);
    cairo_arc(cr_, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr_);
    cairo_pattern_destroy(pattern);
}

void Canvas::text(const std::string& text, double cx, double cy, double size, const Colour& fill,
                  const Colour& outline, double outlineWidth, double maxWidth) {
    if (text.empty()) return;
    // Save and restore keep the font, transform and source changes local to this call.
    cairo_save(cr_);
    cairo_select_font_face(cr_, kLabelFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, text.c_str(), &extents);
    double scale = 1;
    // The measured width includes the outline on both sides. When it exceeds maxWidth, the whole
    // text is scaled evenly; for example, 240 wide with outline 5 and maxWidth 200 scales by
    // 200/250 = 0.8.
    const double fullWidth = extents.width + outlineWidth * 2;
    if (maxWidth > 0 && fullWidth > maxWidth) scale = maxWidth / fullWidth;
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, scale, scale);
    cairo_new_path(cr_);
    // Offsets by the bearings and half the ink size, so the ink box rather than the baseline
    // origin centres on (cx, cy).
    cairo_move_to(cr_, -extents.x_bearing - extents.width / 2, -extents.y_bearing - extents.height / 2);
    cairo_text_path(cr_, text.c_str());
    if (outlineWidth > 0) {
        setSource(cr_, outline, 1);
        // The stroke is twice outlineWidth wide because its inner half falls on the glyphs and is
        // covered by the fill that follows.
        cairo_set_line_width(cr_, outlineWidth * 2);
        cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr_);
    }
    setSource(cr_, fill, 1);
    cairo_fill(cr_);
    cairo_restore(cr_);
}

bool Canvas::emoji(char32_t codePoint, double x, double y, double w, double h, double alpha) {
    const auto glyph = EmojiFont::shared().glyph(codePoint);
    if (!glyph) return false;
    // cairo wraps the glyph's pixels in place, so glyph must stay alive while source is used;
    // source is destroyed before the function returns.
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(glyph->pixels.data())),
        CAIRO_FORMAT_ARGB32, glyph->width, glyph->height, glyph->width * 4);
    // The smaller ratio keeps the aspect ratio, and the space left in the other direction is split
    // evenly to centre the glyph.
    const double scale = std::min(w / glyph->width, h / glyph->height);
    cairo_save(cr_);
    cairo_translate(cr_, x + (w - glyph->width * scale) / 2, y + (h - glyph->height * scale) / 2);
    cairo_scale(cr_, scale, scale);
    cairo_set_source_surface(cr_, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_BEST);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
    cairo_surface_destroy(source);
    return true;
}

void Canvas::drawCanvas(const Canvas& other, double x, double y, double w, double h, double alpha) {
    // Flushing makes any pending drawing on the other canvas visible before it is read as a
    // source.
    cairo_surface_flush(other.surface_);
    cairo_save(cr_);
    cairo_translate(cr_, x, y);
    // Scaling by box size over source size stretches the other canvas to the box without keeping
    // its aspect ratio.
    cairo_scale(cr_, w / other.width_, h / other.height_);
    cairo_set_source_surface(cr_, other.surface_, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

void Canvas::releaseSharedCaches() {
    cairo_debug_reset_static_data();
    FcFini();
}

std::vector<std::uint8_t> Canvas::rgba() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    // The output is tightly packed at width*4 bytes per row, while surface rows may be padded out
    // to the stride.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        std::uint8_t* o = out.data() + static_cast<std::size_t>(y) * width_ * 4;
        for (int x = 0; x < width_; ++x) {
            // ARGB32 pixels are native-endian 32-bit words with alpha in the top byte, so the
            // shifts extract channels on any byte order.
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // cairo stores colour premultiplied, and dividing by alpha with rounding restores the
            // straight value: red 64 at alpha 128 becomes (64*255+64)/128 = 128. Alpha 0 and 255
            // need no division, and the min keeps rounding from exceeding 255.
            if (a != 0 && a != 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            o[x * 4] = static_cast<std::uint8_t>(r);
            o[x * 4 + 1] = static_cast<std::uint8_t>(g);
            o[x * 4 + 2] = static_cast<std::uint8_t>(b);
            o[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    return out;
}

bool Canvas::hasInk() const {
    cairo_surface_flush(surface_);
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            // Only alpha above 16 counts, so faint antialiasing or a barely visible glow alone is
            // not ink. The scan stops at the first pixel that counts.
            if ((row[x] >> 24) > 16) return true;
        }
    }
    return false;
}

}  // namespace Brivel::content
