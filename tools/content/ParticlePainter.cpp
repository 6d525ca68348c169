// Particle textures: pale pieces that the particle colours tint.
#include "tools/content/Painters.h"

#include <algorithm>
#include <cmath>

namespace Brivel::content {

// A soft, lumpy cloud of smoke or dust, pale for the particle colours to tint.
bool paintSmoke(Canvas& c, const ContentParams& params) {
    const double s = std::min(c.width(), c.height());
    const Colour colour = Colour::parse(params.text("colour", "white"));
    const double alpha = params.number("alpha", 0.55);
    struct Lump {
        double x, y, r;
    };
    const Lump lumps[] = {{0.5, 0.56, 0.3}, {0.34, 0.5, 0.2}, {0.66, 0.48, 0.22}, {0.46, 0.36, 0.2}, {0.6, 0.66, 0.17}};
    for (const Lump& lump : lumps) c.glow(lump.x * c.width(), lump.y * c.height(), lump.r * s * 1.6, colour, alpha);
    return true;
}

// A strip of paper confetti with a fold across it, upright in the middle of a square picture
// (particles are drawn square).
bool paintConfetti(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = Colour::parse(params.text("colour", "white"));
    const double left = w * 0.3, right = w * 0.7, top = h * 0.06, bottom = h * 0.94;
    c.roundedRect(left, top, right - left, bottom - top, w * 0.05);
    c.fillVertical(colour, colour.darker(0.1), 0, h);
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), left, h * 0.58);
    cairo_line_to(c.cr(), right, h * 0.42);
    cairo_line_to(c.cr(), right, bottom);
    cairo_line_to(c.cr(), left, bottom);
    cairo_close_path(c.cr());
    c.fill(Colour{0, 0, 0}, 0.16);
    cairo_new_path(c.cr());
    return true;
}

}  // namespace Brivel::content
