// Particle textures: pale pieces that the particle colours tint.
#include "tools/content/Painters.h"

#include <algorithm>
#include <cmath>

namespace Brivel::content {

// A soft, lumpy cloud of smoke or dust.
bool paintPuff(Canvas& c, const ContentParams& params) {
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

// A scrap of paper confetti with a fold across it.
bool paintConfetti(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = Colour::parse(params.text("colour", "white"));
    c.roundedRect(w * 0.1, h * 0.1, w * 0.8, h * 0.8, std::min(w, h) * 0.08);
    c.fillVertical(colour, colour.darker(0.12), 0, h);
    cairo_new_path(c.cr());
    cairo_move_to(c.cr(), w * 0.1, h * 0.55);
    cairo_line_to(c.cr(), w * 0.9, h * 0.4);
    cairo_line_to(c.cr(), w * 0.9, h * 0.9);
    cairo_line_to(c.cr(), w * 0.1, h * 0.9);
    cairo_close_path(c.cr());
    c.fill(Colour{0, 0, 0}, 0.14);
    cairo_new_path(c.cr());
    return true;
}

}  // namespace Brivel::content
