// Pictures built around a shape or an emoji: icons, portraits, stars, medals, lights, titles.
#include "tools/content/Painters.h"

#include "tools/content/PainterParams.h"

#include <algorithm>
#include <cmath>

namespace Brivel::content {
namespace {

// Draws a blurred dark ellipse by scaling a unit circle, so that radius 1 spans rx by ry. The
// radial pattern fades from 0.35 alpha at the centre to clear at the edge. Save and restore undo
// the transform, so later drawing keeps pixel coordinates.
void softShadow(Canvas& c, double cx, double cy, double rx, double ry) {
    cairo_save(c.cr());
    cairo_translate(c.cr(), cx, cy);
    cairo_scale(c.cr(), rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(c.cr(), p);
    cairo_arc(c.cr(), 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(c.cr());
    cairo_pattern_destroy(p);
    cairo_restore(c.cr());
}

}  // namespace

bool paintEmoji(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const char32_t icon = iconOf(params);
    // Without an icon the painter returns false, which the caller treats as drawing nothing.
    if (icon == 0) return false;
    if (params.has("glow")) c.glow(w / 2, h / 2, std::min(w, h) / 2, colourOf(params, "glow", "white"), 0.7);
    // The margin is a fraction of the shorter side, 0.04 by default. On a 100 by 80 canvas m is
    // 3.2, so the emoji box is 93.6 by 73.6.
    const double m = std::min(w, h) * params.number("margin", 0.04);
    // The shadow's centre sits two margins plus 4% of the height above the lower edge, under the
    // emoji's bottom.
    if (params.has("shadow")) softShadow(c, w / 2, h - m * 2 - h * 0.04, w * 0.35, h * 0.06);
    // The result of emoji is passed through, so a code point the font lacks makes the whole
    // picture fail.
    return c.emoji(icon, m, m, w - 2 * m, h - 2 * m, params.number("alpha", 1));
}

bool paintBadge(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = colourOf(params, "colour", "blue");
    const double s = std::min(w, h);
    const bool square = params.text("shape") == "square";
    const double rim = s * 0.06;
    // Two nested shapes make the border. The outer one is filled with the border colour. A smaller
    // one, inset by the rim (6% of the shorter side), is then filled with the gradient, leaving a
    // rim-wide ring.
    if (square) c.roundedRect(1, 1, w - 2, h - 2, s * 0.22);
    else c.circle(w / 2, h / 2, s / 2 - 1);
    c.fill(colourOf(params, "border", "#FFFFFF"));
    if (square) c.roundedRect(rim, rim, w - 2 * rim, h - 2 * rim, s * 0.18);
    else c.circle(w / 2, h / 2, s / 2 - rim);
    // The gradient centre sits up and left of the middle, at 40% and 35%, for a lit look.
    // fillRadial keeps the path, so it is cleared next before the emoji goes on.
    c.fillRadial(colour.lighter(0.45), 1, colour.darker(0.15), 1, w * 0.4, h * 0.35, s * 0.65);
    cairo_new_path(c.cr());
    const char32_t icon = iconOf(params);
    // iconsize is a fraction of the shorter side, 0.66 by default, and the icon is centred in the
    // canvas.
    const double inner = s * params.number("iconsize", 0.66);
    if (icon != 0) c.emoji(icon, (w - inner) / 2, (h - inner) / 2, inner, inner);
    if (params.has("label")) {
        c.text(params.text("label"), w / 2, h * params.number("labely", 0.5), s * params.number("textsize", 0.4),
               Colour{1, 1, 1}, colour.darker(0.6), s * 0.04, w * 0.9);
    }
    // The HSL saturation operator takes the saturation of the flat grey source and keeps each
    // pixel's hue and lightness, so everything drawn so far turns greyscale. The operator goes
    // back to OVER afterwards, so later drawing blends normally.
    if (params.has("grey")) {
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_HSL_SATURATION);
        cairo_rectangle(c.cr(), 0, 0, w, h);
        cairo_set_source_rgba(c.cr(), 0.5, 0.5, 0.5, 1);
        cairo_fill(c.cr());
        cairo_set_operator(c.cr(), CAIRO_OPERATOR_OVER);
    }
    return true;
}

bool paintPortrait(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = colourOf(params, "colour", "purple");
    const char32_t icon = iconOf(params);
    if (icon == 0) return false;
    // frame defaults to round. Any value other than round or skill takes the large-figure branch.
    const std::string frame = params.text("frame", "round");
    if (frame == "round") {
        const double s = std::min(w, h);
        c.circle(w / 2, h / 2, s / 2 - 1);
        c.fill(Colour::hex(0xFFE7A3));
        c.circle(w / 2, h / 2, s / 2 - s * 0.06);
        c.fillRadial(colour.lighter(0.5), 1, colour.darker(0.2), 1, w * 0.45, h * 0.35, s * 0.6);
        cairo_new_path(c.cr());
        // The emoji covers 76% of the shorter side and is nudged down by 2% to sit centred in the
        // inner disc.
        const double e = s * 0.76;
        c.emoji(icon, (w - e) / 2, (h - e) / 2 + s * 0.02, e, e);
    } else if (frame == "skill") {
        const double s = std::min(w, h);
        // With 12 points and an inner radius close to the outer, the star has a scalloped rosette
        // edge rather than sharp spikes.
        c.starPath(w / 2, h / 2, s / 2 - 1, s * 0.4, 12);
        c.fillRadial(Colour::hex(0xFFF3B0), 1, colour, 1, w / 2, h / 2, s / 2);
        c.stroke(colour.darker(0.4), s * 0.03);
        cairo_new_path(c.cr());
        const double e = s * 0.62;
        c.emoji(icon, (w - e) / 2, (h - e) / 2, e, e);
    } else {
        // A full figure standing on a soft glow, for the large portraits.
        c.glow(w / 2, h * 0.5, std::min(w, h) * 0.55, colour.lighter(0.3), 0.75);
        softShadow(c, w / 2, h * 0.93, w * 0.32, h * 0.05);
        // The figure's size is bounded by the width and by 90% of the height. Its bottom is placed
        // at 90% of the height, so it stands just above the shadow at 93%.
        const double e = std::min(w, h * 0.9) * 0.94;
        c.emoji(icon, (w - e) / 2, h * 0.9 - e, e, e);
        const auto extras = params.codePoints("prop");
        // Only the first prop code point is drawn, at the lower right, and it is sized by the
        // width alone.
        if (!extras.empty()) c.emoji(extras.front(), w * 0.62, h * 0.52, w * 0.36, w * 0.36);
    }
    return true;
}

bool paintStar(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const double s = std::min(w, h);
    // Any state other than on draws the star in a fixed grey with a dimmer highlight.
    const bool on = params.text("state", "on") == "on";
    const Colour colour = on ? colourOf(params, "colour", "gold") : Colour::hex(0x6B7280);
    if (on && params.has("glow")) c.glow(w / 2, h / 2, s / 2, Colour::hex(0xFFF3B0), 0.8);
    // With the glow key the star shrinks from 48% to 36% of the shorter side, leaving room for the
    // glow around it.
    const double outer = s * (params.has("glow") ? 0.36 : 0.48);
    c.starPath(w / 2, h / 2 + s * 0.02, outer, outer * 0.48, 5);
    c.fillRadial(colour.lighter(on ? 0.6 : 0.2), 1, colour.darker(0.1), 1, w * 0.45, h * 0.38, outer * 1.2);
    // The outline is at least 1.5 pixels wide, so small stars keep a visible edge.
    c.stroke(colour.darker(0.45), std::max(1.5, s * 0.045));
    cairo_new_path(c.cr());
    // A small star offset up and left, filled with translucent white, acts as the highlight.
    c.starPath(w / 2 - outer * 0.12, h / 2 - outer * 0.12, outer * 0.35, outer * 0.17, 5);
    c.fill(Colour{1, 1, 1}, on ? 0.45 : 0.15);
    cairo_new_path(c.cr());
    return true;
}

bool paintMedal(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour metal = colourOf(params, "colour", "gold");
    const Colour ribbon = colourOf(params, "ribbon", "blue");
    // s is bounded by 80% of the height to leave room for the ribbon above the disc. cy puts the
    // medal's lower edge 2 pixels above the bottom.
    const double s = std::min(w, h * 0.8);
    const double cy = h - s * 0.5 - 2;
    // Each pass draws one ribbon tail, mirrored by side, and the right tail is darkened 20%. Both
    // tails run from the top edge down to the disc centre, so the medal drawn next covers their
    // lower ends.
    for (int side : {-1, 1}) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), w / 2 + side * s * 0.05, 2);
        cairo_line_to(c.cr(), w / 2 + side * s * 0.38, 2);
        cairo_line_to(c.cr(), w / 2 + side * s * 0.2, cy);
        cairo_line_to(c.cr(), w / 2 - side * s * 0.1, cy);
        cairo_close_path(c.cr());
        c.fill(side < 0 ? ribbon : ribbon.darker(0.2));
    }
    // With 16 points and an inner radius close to the outer, the star forms the serrated rim
    // behind the disc.
    c.starPath(w / 2, cy, s * 0.5 - 1, s * 0.43, 16);
    c.fill(metal.darker(0.3));
    c.circle(w / 2, cy, s * 0.4);
    c.fillRadial(metal.lighter(0.6), 1, metal.darker(0.1), 1, w * 0.42, cy - s * 0.15, s * 0.55);
    c.stroke(metal.darker(0.35), s * 0.03);
    cairo_new_path(c.cr());
    const char32_t icon = iconOf(params);
    if (icon != 0) {
        c.emoji(icon, w / 2 - s * 0.24, cy - s * 0.24, s * 0.48, s * 0.48);
    } else {
        c.starPath(w / 2, cy, s * 0.22, s * 0.1, 5);
        c.fill(metal.lighter(0.7));
        c.stroke(metal.darker(0.3), s * 0.02);
        cairo_new_path(c.cr());
    }
    return true;
}

bool paintGlow(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    cairo_save(c.cr());
    cairo_translate(c.cr(), w / 2, h / 2);
    // Scaling by width and by height over the shorter side stretches the round glow into an
    // ellipse that fills the canvas. For 200 by 100, x is scaled by 2 and y by 1, so a radius of
    // 50 reaches 100 across and 50 down.
    cairo_scale(c.cr(), w / std::min(w, h), h / std::min(w, h));
    c.glow(0, 0, std::min(w, h) / 2, colourOf(params, "colour", "white"), params.number("alpha", 0.9));
    cairo_restore(c.cr());
    return true;
}

bool paintRays(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = colourOf(params, "colour", "yellow");
    const int count = params.integer("count", 16);
    // The rays are half the diagonal long, so each one reaches past the corners.
    const double r = std::hypot(w, h) / 2;
    cairo_save(c.cr());
    cairo_new_path(c.cr());
    // Each ray is a wedge of half the angular step, so rays and gaps alternate evenly. With 16
    // rays, each wedge spans 11.25 degrees.
    for (int i = 0; i < count; ++i) {
        const double a0 = i * 2 * M_PI / count, a1 = a0 + M_PI / count;
        cairo_move_to(c.cr(), w / 2, h / 2);
        cairo_line_to(c.cr(), w / 2 + std::cos(a0) * r, h / 2 + std::sin(a0) * r);
        cairo_line_to(c.cr(), w / 2 + std::cos(a1) * r, h / 2 + std::sin(a1) * r);
        cairo_close_path(c.cr());
    }
    // All wedges are filled at once with one pattern that fades to clear at half the shorter side,
    // so the rays vanish before the corners.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, std::min(w, h) / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, params.number("alpha", 0.8));
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(c.cr(), p);
    cairo_fill(c.cr());
    cairo_pattern_destroy(p);
    cairo_restore(c.cr());
    c.glow(w / 2, h / 2, std::min(w, h) * 0.3, Colour{1, 1, 1}, 0.6);
    return true;
}

bool paintRing(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const double s = std::min(w, h);
    const Colour colour = colourOf(params, "colour", "yellow");
    // Six concentric strokes from 30% to 45% of the shorter side, with alpha cycling 0.12, 0.24
    // and 0.36, build a soft halo. A bright thin ring at 38% is drawn on top.
    for (int i = 0; i < 6; ++i) {
        c.circle(w / 2, h / 2, s * (0.3 + i * 0.03));
        c.stroke(colour, s * 0.05, 0.12 + 0.12 * (i % 3));
    }
    cairo_new_path(c.cr());
    c.circle(w / 2, h / 2, s * 0.38);
    c.stroke(colour.lighter(0.6), s * 0.025, 0.9);
    cairo_new_path(c.cr());
    return true;
}

bool paintBubble(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const double s = std::min(w, h);
    const Colour tint = colourOf(params, "colour", "sky");
    c.circle(w / 2, h / 2, s / 2 - 1);
    // The body is nearly clear at the centre (0.08 alpha) and more opaque at the edge (0.5), so
    // the bubble reads as a thin film.
    c.fillRadial(tint, 0.08, tint.lighter(0.3), 0.5, w * 0.5, h * 0.5, s / 2);
    c.stroke(Colour{1, 1, 1}, s * 0.03, 0.8);
    cairo_new_path(c.cr());
    cairo_new_path(c.cr());
    // The arc from 1.1π to 1.45π lies on the upper left, because cairo's angles run clockwise with
    // y pointing down. It is the shine, and the small dot at the lower right is a second
    // reflection.
    cairo_arc(c.cr(), w / 2, h / 2, s * 0.36, M_PI * 1.1, M_PI * 1.45);
    c.stroke(Colour{1, 1, 1}, s * 0.06, 0.85);
    cairo_new_path(c.cr());
    c.circle(w * 0.66, h * 0.7, s * 0.05);
    c.fill(Colour{1, 1, 1}, 0.6);
    cairo_new_path(c.cr());
    return true;
}

bool paintWaypoint(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const double s = std::min(w, h);
    const Colour colour = colourOf(params, "colour", "red");
    softShadow(c, w / 2, h * 0.82, s * 0.4, s * 0.12);
    // A white disc with a smaller coloured disc inside leaves a white ring. Both sit at 45% of the
    // height, above the shadow at 82%.
    c.circle(w / 2, h * 0.45, s * 0.4);
    c.fill(Colour{1, 1, 1});
    c.circle(w / 2, h * 0.45, s * 0.33);
    c.fillRadial(colour.lighter(0.45), 1, colour.darker(0.2), 1, w * 0.42, h * 0.35, s * 0.45);
    cairo_new_path(c.cr());
    const char32_t icon = iconOf(params);
    if (icon != 0) c.emoji(icon, w / 2 - s * 0.22, h * 0.45 - s * 0.22, s * 0.44, s * 0.44);
    return true;
}

bool paintTitle(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = colourOf(params, "colour", "gold");
    if (params.has("ribbon")) {
        const Colour ribbon = colourOf(params, "ribbon", "red");
        cairo_new_path(c.cr());
        // Traces a banner across the middle with notched ends; the notches point inward at 55% of
        // the height on each side.
        cairo_move_to(c.cr(), 0, h * 0.25);
        cairo_line_to(c.cr(), w * 0.12, h * 0.15);
        cairo_line_to(c.cr(), w * 0.88, h * 0.15);
        cairo_line_to(c.cr(), w, h * 0.25);
        cairo_line_to(c.cr(), w * 0.95, h * 0.55);
        cairo_line_to(c.cr(), w, h * 0.85);
        cairo_line_to(c.cr(), w * 0.88, h * 0.8);
        cairo_line_to(c.cr(), w * 0.12, h * 0.8);
        cairo_line_to(c.cr(), 0, h * 0.85);
        cairo_line_to(c.cr(), w * 0.05, h * 0.55);
        cairo_close_path(c.cr());
        c.fillVertical(ribbon.lighter(0.25), ribbon.darker(0.2), 0, h);
        c.stroke(ribbon.darker(0.5), h * 0.03);
        cairo_new_path(c.cr());
    }
    const char32_t icon = iconOf(params);
    double left = 0;
    // An icon takes a square at the left, 80% of the height on a side. The text then centres in
    // the space to its right, and its width limit shrinks to match.
    if (icon != 0) {
        c.emoji(icon, 4, h * 0.1, h * 0.8, h * 0.8);
        left = h * 0.85;
    }
    c.text(params.text("label"), (left + w) / 2, h * 0.48, h * params.number("textsize", 0.62), colour,
           colourOf(params, "outline", "#5A2A0A"), h * 0.06, (w - left) * 0.92);
    return true;
}

bool paintSparkle(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const double s = std::min(w, h);
    const Colour colour = colourOf(params, "colour", "white");
    const int points = params.integer("points", 4);
    c.glow(w / 2, h / 2, s / 2, colour, 0.6);
    // The thin inner radius, 8% of the shorter side, gives needle-like points; points defaults to
    // 4.
    c.starPath(w / 2, h / 2, s * 0.48, s * 0.08, points);
    c.fill(Colour{1, 1, 1}, 0.95);
    cairo_new_path(c.cr());
    return true;
}

bool paintBeam(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = colourOf(params, "colour", "yellow");
    // A light shining up: narrow and bright at the bottom edge (where the game anchors it),
    // widening and fading towards the top.
    cairo_new_path(c.cr());
    // The trapezoid's narrow edge spans 42% to 58% of the width at the bottom and widens to the
    // full width at the top. The linear pattern runs from 0.9 alpha at the bottom to clear at the
    // top.
    cairo_move_to(c.cr(), w * 0.42, h);
    cairo_line_to(c.cr(), w * 0.58, h);
    cairo_line_to(c.cr(), w, 0);
    cairo_line_to(c.cr(), 0, 0);
    cairo_close_path(c.cr());
    cairo_pattern_t* p = cairo_pattern_create_linear(0, h, 0, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, colour.r, colour.g, colour.b, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, colour.r, colour.g, colour.b, 0);
    cairo_set_source(c.cr(), p);
    cairo_fill(c.cr());
    cairo_pattern_destroy(p);
    return true;
}

}  // namespace Brivel::content
