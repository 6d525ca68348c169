// Pieces of animated effects: smoke, lightning, beams, waves, holes and streaks.
#include "tools/content/Painters.h"

#include "tools/content/PainterParams.h"

#include <algorithm>
#include <cmath>

namespace Brivel::content {

// A soft cloud of overlapping puffs.
bool paintPuff(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = colourOf(params, "colour", "#E6E8EC");
    const double alpha = params.number("alpha", 0.9);
    // Each row holds the centre x and y as fractions of width and height, then the radius as a
    // fraction of the smaller side.
    static const double kPuffs[][3] = {{0.3, 0.6, 0.24}, {0.5, 0.45, 0.3}, {0.7, 0.6, 0.24},
                                       {0.5, 0.66, 0.26}, {0.36, 0.42, 0.18}, {0.66, 0.4, 0.18}};
    for (const auto& puff : kPuffs) {
        const double cx = puff[0] * w, cy = puff[1] * h, r = puff[2] * std::min(w, h);
        c.circle(cx, cy, r);
        // The gradient centre sits 0.3r left of and 0.4r above the puff centre and reaches 1.3r,
        // so one side of each puff is lit.
        c.fillRadial(colour.lighter(0.35), alpha, colour.darker(0.12), alpha * 0.85, cx - r * 0.3, cy - r * 0.4, r * 1.3);
        // Clears the current path so the next circle is filled on its own.
        cairo_new_path(c.cr());
    }
    return true;
}

// A zig-zag bolt from the top to the bottom, glowing.
bool paintBolt(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = colourOf(params, "colour", "#9FE8FF");
    // Fractions of width and height: the outline runs down to the tip at (0.35, 1) and back up to
    // the top.
    static const double kPoints[][2] = {{0.55, 0}, {0.3, 0.42}, {0.52, 0.45}, {0.35, 1}, {0.75, 0.36}, {0.52, 0.34}, {0.7, 0}};
    cairo_new_path(c.cr());
    for (const auto& p : kPoints) cairo_line_to(c.cr(), p[0] * w, p[1] * h);
    cairo_close_path(c.cr());
    // Three passes on one outline: a wide faint glow, then the white body, then a thin coloured
    // edge over it.
    c.stroke(colour, std::min(w, h) * 0.12, 0.35);
    c.fill(Colour{1, 1, 1});
    c.stroke(colour, std::min(w, h) * 0.04);
    cairo_new_path(c.cr());
    return true;
}

// A vertical beam: a white core in a coloured glow, softened at both ends.
bool paintLaser(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = colourOf(params, "colour", "red");
    for (int layer = 0; layer < 3; ++layer) {
        // Half-widths shrink per layer: for w = 60 they are 30, 19.8 and 9.6, so layer 0 spans the
        // full width.
        const double half = w * (0.5 - layer * 0.17);
        cairo_rectangle(c.cr(), w / 2 - half, 0, half * 2, h);
        cairo_pattern_t* p = cairo_pattern_create_linear(w / 2 - half, 0, w / 2 + half, 0);
        // The outer layer uses the plain colour, the middle one is lightened by 0.3 and the core
        // is white.
        const Colour tone = layer == 2 ? Colour{1, 1, 1} : colour.lighter(layer * 0.3);
        cairo_pattern_add_color_stop_rgba(p, 0, tone.r, tone.g, tone.b, 0);
        // Each layer is transparent at its edges and most opaque along the centre line.
        cairo_pattern_add_color_stop_rgba(p, 0.5, tone.r, tone.g, tone.b, layer == 0 ? 0.55 : 0.95);
        cairo_pattern_add_color_stop_rgba(p, 1, tone.r, tone.g, tone.b, 0);
        cairo_set_source(c.cr(), p);
        cairo_fill(c.cr());
        cairo_pattern_destroy(p);
    }
    // Fade the two ends.
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_DEST_IN);
    // DEST_IN keeps the drawn pixels scaled by this source's alpha, so the top and bottom 8% of
    // the height fade out.
    cairo_pattern_t* ends = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(ends, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(ends, 0.08, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(ends, 0.92, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(ends, 1, 0, 0, 0, 0);
    cairo_set_source(c.cr(), ends);
    cairo_paint(c.cr());
    cairo_pattern_destroy(ends);
    // Restores the default operator so later drawing on this canvas blends normally.
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
    return true;
}

// Concentric arcs opening to the right: a sound or shock wave.
bool paintArc(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = colourOf(params, "colour", "sky");
    const int count = params.integer("count", 3);
    for (int i = 0; i < count; ++i) {
        // Radii are spread evenly from 0.2h to 0.48h: count 3 gives 0.2h, 0.34h and 0.48h. The max
        // keeps count 1 from dividing by zero, giving one arc at 0.2h.
        const double r = h * (0.2 + 0.28 * i / std::max(1, count - 1));
        cairo_new_path(c.cr());
        // Centred near the left edge and spanning -60° to +60°, so the arcs open to the right.
        cairo_arc(c.cr(), w * 0.12, h / 2, r, -M_PI / 3, M_PI / 3);
        c.stroke(colour, h * 0.07, 0.35);
        c.stroke(colour.lighter(0.6), h * 0.025, 0.95);
    }
    cairo_new_path(c.cr());
    return true;
}

// A hole punched into a surface, with cracks around it.
bool paintHole(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height(), s = std::min(w, h);
    const Colour rim = colourOf(params, "colour", "#6B4A2A");
    cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
    // Seven cracks 2π/7 apart, turned by 0.3 rad; each bends on its way out from 0.16s to 0.47s.
    // They are drawn first so the rim disc, of radius 0.2s, covers their inner ends.
    for (int i = 0; i < 7; ++i) {
        const double a = i * 2 * M_PI / 7 + 0.3;
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), w / 2 + std::cos(a) * s * 0.16, h / 2 + std::sin(a) * s * 0.16);
        cairo_line_to(c.cr(), w / 2 + std::cos(a + 0.15) * s * 0.32, h / 2 + std::sin(a + 0.15) * s * 0.32);
        cairo_line_to(c.cr(), w / 2 + std::cos(a - 0.05) * s * 0.47, h / 2 + std::sin(a - 0.05) * s * 0.47);
        c.stroke(rim.darker(0.3), s * 0.03);
    }
    c.circle(w / 2, h / 2, s * 0.2);
    c.fill(rim);
    c.circle(w / 2, h / 2, s * 0.14);
    // The dark centre has radius 0.14s, which leaves a rim ring 0.06s wide.
    c.fillRadial(Colour{0, 0, 0}, 1, rim.darker(0.6), 1, w / 2, h / 2, s * 0.14);
    cairo_new_path(c.cr());
    return true;
}

// A tapered streak along the width: wind, water or a glint passing by.
bool paintStreak(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = colourOf(params, "colour", "white");
    const int count = params.integer("count", 1);
    for (int i = 0; i < count; ++i) {
        // Each streak is centred in its own band of height h/count. With h = 40 and count 2, y is
        // 10 and 30 and thick is 8, so each streak bulges 6 each side, which is 0.75·thick. A
        // count of 0 draws nothing.
        const double y = h * (i + 0.5) / count;
        const double thick = h / count * 0.4;
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), 0, y);
        cairo_curve_to(c.cr(), w * 0.3, y - thick, w * 0.7, y - thick, w, y);
        cairo_curve_to(c.cr(), w * 0.7, y + thick, w * 0.3, y + thick, 0, y);
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, 0);
        cairo_pattern_add_color_stop_rgba(p, 0.5, colour.r, colour.g, colour.b, params.number("alpha", 0.9));
        cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
        cairo_set_source(c.cr(), p);
        cairo_fill(c.cr());
        cairo_pattern_destroy(p);
    }
    return true;
}

}  // namespace Brivel::content
