// Buttons, panels, bars, plates and the other interface pieces.
#include "tools/content/Painters.h"

#include "tools/content/PainterParams.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace Brivel::content {
namespace {

// Three soft layers, each `drop` pixels lower than the last and half a pixel to the right.
void dropShadow(Canvas& c, double x, double y, double w, double h, double r, double alpha, double drop = 1.5) {
    // The farthest layer is drawn first and each has a third of alpha, so where all three overlap
    // near the body the shadow is darkest; with drop 1.5 the offsets are (1.5, 4.5), (1, 3) and
    // (0.5, 1.5).
    for (int i = 3; i >= 1; --i) {
        c.roundedRect(x + i * 0.5, y + i * drop, w, h, r);
        c.fill(Colour{0, 0, 0}, alpha / 3);
    }
    // Leaves no path behind, so the caller's next shape starts clean.
    cairo_new_path(c.cr());
}

// A glossy rounded body: gradient, top highlight, darker rim.
void glossyBody(Canvas& c, double x, double y, double w, double h, double r, const Colour& colour) {
    // At least 2 pixels, else 6% of the shorter side: a 200x60 body gets max(2, 3.6) = 3.6.
    const double rim = std::max(2.0, std::min(w, h) * 0.06);
    c.roundedRect(x, y, w, h, r);
    // The whole shape is filled dark first; the inset shape drawn over it leaves only the rim
    // showing.
    c.fill(colour.darker(0.45));
    c.roundedRect(x + rim, y + rim, w - 2 * rim, h - 2 * rim, r - rim);
    // The gradient spans the full body height even though the shape is inset by the rim.
    c.fillVertical(colour.lighter(0.25), colour.darker(0.12), y, y + h);
    // The highlight covers the top 45% of the inner height, inset two rims at the sides and 1.6
    // rims from the top.
    c.roundedRect(x + rim * 2, y + rim * 1.6, w - 4 * rim, (h - 2 * rim) * 0.45, r - rim * 1.5);
    // White at both ends at alpha 0.28, only over the upper half of the body.
    c.fillVertical(Colour{1, 1, 1}, Colour{1, 1, 1}, y, y + h * 0.5, 0.28);
    cairo_new_path(c.cr());
}

}  // namespace

// The body fills the picture but for its shadow's room at the right and below: the whole picture
// is the button's touch area, so the face a player sees reaches the picture's edges.
bool paintButton(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const std::string shape = params.text("shape", "pill");
    Colour colour = colourOf(params, "colour", "green");
    // Any value of pressed darkens it, since only presence is checked.
    if (params.has("pressed")) colour = colour.darker(0.2);
    constexpr double kEdge = 0.5, kDrop = 0.8;
    // Width leaves the 1.5 pixels the shadow's three half-pixel steps reach rightward, height the
    // 3 × 0.8 it drops: 120x48 gives a 117.5 x 44.6 body.
    const double bodyWidth = w - 2 * kEdge - 1.5, bodyHeight = h - 2 * kEdge - 3 * kDrop;
    const double side = std::min(bodyWidth, bodyHeight);
    // round takes half the shorter side, square 22% of it, and every other shape half the body
    // height; the 117.5 x 44.6 pill gets 22.3.
    const double r = shape == "round" ? side / 2 : shape == "square" ? side * 0.22 : bodyHeight / 2;
    dropShadow(c, kEdge, kEdge, bodyWidth, bodyHeight, r, 0.35, kDrop);
    glossyBody(c, kEdge, kEdge, bodyWidth, bodyHeight, r, colour);
    // Icons and words keep to the inside of the rim.
    const double pad = std::max(2.0, std::min(w, h) * 0.06);
    const char32_t icon = iconOf(params);
    const std::string label = params.text("label");
    // On a 48-high button pad is max(2, 2.88) = 2.88 and inner 36.48.
    const double inner = h - 4 * pad;
    // A lone icon is 80% of inner, centred, and raised by 0.4 pad like the text.
    if (icon != 0 && label.empty()) {
        c.emoji(icon, (w - inner * 0.8) / 2, (h - inner * 0.8) / 2 - pad * 0.4, inner * 0.8, inner * 0.8);
    } else if (icon != 0) {
        // The icon sits inside the rounded end; a short button (iconleft, iconsize) tucks a smaller
        // one closer to its end to leave the label room.
        const double iconSide = inner * params.number("iconsize", 0.72);
        // iconleft is a fraction of the height; otherwise the icon starts at the larger of three
        // pads and 28% of the height.
        const double iconLeft = params.has("iconleft") ? h * params.number("iconleft", 0) : std::max(pad * 3, h * 0.28);
        c.emoji(icon, iconLeft, (h - iconSide) / 2 - pad * 0.4, iconSide, iconSide);
        const double left = iconLeft + iconSide;
        // The label is centred between the icon's right edge and two pads in from the right, and
        // shrinks to fit w - left - 3 pad.
        c.text(label, (left + w - pad * 2) / 2, h / 2 - pad * 0.4, h * params.number("textsize", 0.42), Colour{1, 1, 1},
               colour.darker(0.6), h * 0.05, w - left - pad * 3);
    } else if (!label.empty()) {
        // With no icon the label centres on the button and fits within six pads of the full width.
        c.text(label, w / 2, h / 2 - pad * 0.4, h * params.number("textsize", 0.46), Colour{1, 1, 1},
               colour.darker(0.6), h * 0.05, w - pad * 6);
    }
    return true;
}

bool paintPanel(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const std::string style = params.text("style", "board");
    // Paper defaults to cream; every other style, board included, defaults to wood.
    const Colour body = colourOf(params, "colour", style == "paper" ? "cream" : "wood");
    const Colour border = params.has("border") ? colourOf(params, "border", "brown") : body.darker(0.45);
    const double r = params.number("radius", std::min(w, h) * 0.08);
    // Frame thickness is at least 3 pixels; edge is its fraction of the shorter side.
    const double edge = std::max(3.0, std::min(w, h) * params.number("edge", 0.035));
    const double alpha = params.number("alpha", 1);
    const bool titled = params.has("title");
    // At least 40 pixels high: at h 400 the ribbon is max(68, 40) = 68.
    const double ribbonHeight = std::max(h * params.number("ribbon", 0.17), 40.0);
    // With a title the frame starts 55% of the ribbon's height down, so the ribbon overhangs its
    // top edge; 68 gives 37.4.
    const double top = titled ? ribbonHeight * 0.55 : 0;
    dropShadow(c, 2, 2 + top, w - 6, h - 6 - top, r, 0.4 * alpha);
    // Width w - 6 and height h - 6 - top leave room right and below for the shadow.
    c.roundedRect(2, top + 1, w - 6, h - 6 - top, r);
    c.fill(border, alpha);
    // The face is inset by edge, leaving the border showing as a frame.
    c.roundedRect(2 + edge, top + 1 + edge, w - 6 - 2 * edge, h - 6 - top - 2 * edge, r - edge);
    if (style == "glass") {
        // Glass is translucent at 82% of alpha and gets no inner sheet below.
        c.fillVertical(body.lighter(0.15), body.darker(0.2), top, h, 0.82 * alpha);
    } else {
        c.fillVertical(body.lighter(0.22), body.darker(0.08), top, h, alpha);
    }
    if (style == "wood") {
        // Faint wavy grain lines h/9 apart, from three edges below the top to three edges above
        // the bottom.
        for (double y = top + edge * 3; y < h - edge * 3; y += h / 9) {
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), edge * 2, y);
            cairo_curve_to(c.cr(), w * 0.3, y + 6, w * 0.6, y - 6, w - edge * 3, y + 3);
            c.stroke(body.darker(0.25), 2, 0.35 * alpha);
        }
    }
    if (style != "glass") {
        // An inner sheet, `inset` pixels in from the picture's sides.
        const double inset = params.number("inset", edge * 2.6);
        // Under a title the sheet's top moves down a further 6% of the height, clear of the
        // ribbon.
        c.roundedRect(inset + 2, top + inset + (titled ? h * 0.06 : 0), w - 6 - 2 * inset,
                      h - 6 - top - 2 * inset - (titled ? h * 0.06 : 0), r * 0.7);
        // Paper's sheet has alpha 0 unless inneralpha is given, so it shows only on request.
        c.fill(Colour::parse(params.text("inner", "#FFF8E7")), params.number("inneralpha", style == "paper" ? 0.0 : 0.55) * alpha);
    }
    cairo_new_path(c.cr());
    if (style == "board") {
        // Rivets in the corners of the frame.
        const double rivet = std::max(2.5, edge * 0.45);
        const double inset = edge * 1.3 + 2;
        // One rivet per corner; the radial fill puts a light spot up and left of each centre.
        for (double x : {inset + 2, w - 4 - inset}) {
            for (double y : {top + inset + 1, h - 5 - inset}) {
                c.circle(x, y, rivet);
                c.fillRadial(border.lighter(0.6), 1, border.darker(0.2), 1, x - rivet * 0.3, y - rivet * 0.3, rivet * 1.4);
            }
        }
        cairo_new_path(c.cr());
    }
    if (params.has("band")) {
        // A dark band across the sheet for a light title the game writes over it: its middle
        // `band` pixels below the top.
        const double middle = params.number("band", h * 0.25), height = params.number("bandheight", h * 0.16);
        const double inset = edge * 3.2;
        const Colour band = colourOf(params, "bandcolour", "brown");
        c.roundedRect(inset + 2, middle - height / 2, w - 6 - 2 * inset, height, height * 0.3);
        c.fillVertical(band.lighter(0.08), band.darker(0.18), middle - height / 2, middle + height / 2);
        c.stroke(border.lighter(0.35), std::max(1.5, height * 0.05));
        cairo_new_path(c.cr());
    }
    if (titled) {
        // The ribbon is centred unless titlex (its centre, a fraction of the width) moves it aside.
        const double rw = std::min(w * params.number("titlewidth", 0.78), w - 20), rh = ribbonHeight;
        // The clamp keeps the ribbon inside: w 300 with titlex 0.9 gives rw 234 and 270 - 117 =
        // 153, clamped to w - rw = 66.
        const double rx = std::clamp(w * params.number("titlex", 0.5) - rw / 2, 0.0, w - rw);
        const Colour ribbon = colourOf(params, "titlecolour", "red");
        // Drawn last over the frame so the ribbon sits on top of it.
        dropShadow(c, rx, 2, rw, rh, rh * 0.3, 0.3);
        glossyBody(c, rx, 1, rw, rh, rh * 0.3, ribbon);
        // Title text is 62% of the ribbon height and fits within 88% of its width.
        c.text(params.text("title"), rx + rw / 2, 1 + rh / 2, rh * 0.62, Colour{1, 1, 1}, ribbon.darker(0.6),
               rh * 0.07, rw * 0.88);
    }
    const char32_t icon = iconOf(params);
    if (icon != 0) {
        const double s = std::min(w, h) * params.number("iconsize", 0.5);
        // Shifting down by top/2 centres the icon on the body below the ribbon rather than on the
        // whole picture.
        c.emoji(icon, (w - s) / 2, (h - s) / 2 + top / 2, s, s);
    }
    if (params.has("label")) {
        // labely places the text as a fraction of the height; ink text with a zero-width white
        // outline.
        c.text(params.text("label"), w / 2, h * params.number("labely", 0.5), h * params.number("textsize", 0.14),
               colourOf(params, "textcolour", "ink"), Colour{1, 1, 1}, 0, w * 0.85);
    }
    return true;
}

bool paintBar(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = colourOf(params, "colour", "green");
    // Radius h/2 - 1 makes the ends fully round.
    c.roundedRect(1, 1, w - 2, h - 2, h / 2 - 1);
    // shade: how much darker the foot is (a bar text is written over wants little).
    c.fillVertical(colour.lighter(0.35), colour.darker(params.number("shade", 0.25)), 0, h);
    c.stroke(colour.darker(0.45), std::max(1.5, h * 0.06));
    // Clipping to the bar shape keeps the stripes and the shine inside its round ends; the restore
    // below drops the clip.
    cairo_save(c.cr());
    c.roundedRect(1, 1, w - 2, h - 2, h / 2 - 1);
    cairo_clip(c.cr());
    // Slanted stripes half a height wide and 1.2 heights apart, starting one height left of the
    // picture so the first one reaches the left edge.
    for (double x = -h; x < w; x += h * 1.2) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), x, h);
        cairo_line_to(c.cr(), x + h * 0.5, h);
        cairo_line_to(c.cr(), x + h, 0);
        cairo_line_to(c.cr(), x + h * 0.5, 0);
        cairo_close_path(c.cr());
        c.fill(Colour{1, 1, 1}, 0.14);
    }
    // A flat shine from 12% to 40% of the height.
    cairo_rectangle(c.cr(), 0, h * 0.12, w, h * 0.28);
    c.fill(Colour{1, 1, 1}, 0.3);
    cairo_restore(c.cr());
    cairo_new_path(c.cr());
    return true;
}

bool paintBarFrame(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = colourOf(params, "colour", "brown");
    // The frame is at least 2 pixels, else 14% of the height; the track is inset by it.
    const double edge = std::max(2.0, h * 0.14);
    c.roundedRect(1, 1, w - 2, h - 2, h / 2 - 1);
    c.fillVertical(colour.lighter(0.2), colour.darker(0.3), 0, h);
    c.roundedRect(edge, edge, w - 2 * edge, h - 2 * edge, h / 2 - edge);
    c.fill(Colour::parse(params.text("track", "#1D1A2A")), params.number("trackalpha", 0.85));
    cairo_new_path(c.cr());
    const char32_t icon = iconOf(params);
    // The icon is 1.2 heights square at the left end, starting 0.1h above the top so it overhangs
    // the frame.
    if (icon != 0) c.emoji(icon, 0, -h * 0.1, h * 1.2, h * 1.2);
    return true;
}

bool paintPlate(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = colourOf(params, "colour", "navy");
    // round is a fraction of the height; the default 0.5 gives pill ends.
    c.roundedRect(1, 1, w - 2, h - 2, h * params.number("round", 0.5) - 1);
    c.fillVertical(colour.lighter(0.15), colour.darker(0.25), 0, h, params.number("alpha", 0.9));
    c.stroke(colourOf(params, "border", "gold"), std::max(2.0, h * 0.07));
    cairo_new_path(c.cr());
    const char32_t icon = iconOf(params);
    if (icon != 0) c.emoji(icon, h * 0.1, h * 0.1, h * 0.8, h * 0.8);
    if (params.has("label")) {
        // The icon fills 0.1h to 0.9h, so with one the label centres between h and the right edge.
        const double left = icon != 0 ? h : 0;
        c.text(params.text("label"), (left + w) / 2, h / 2, h * 0.45, Colour{1, 1, 1}, colour.darker(0.6),
               h * 0.05, w - left - h * 0.3);
    }
    return true;
}

// A round pedestal seen from the front: its top for a figure to stand on, a plaque on its front
// whose centre is `plaque` pixels above the bottom edge.
bool paintPodium(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = colourOf(params, "colour", "cream");
    const Colour border = colourOf(params, "border", "gold");
    const double line = std::max(2.0, h * 0.035);
    // Side radius reaches the edges less the line width; the top ellipse is 20% of the height
    // deep, the bottom curve 12%.
    const double rx = w / 2 - line, topRy = h * 0.2, bottomRy = h * 0.12;
    const double top = topRy + line, bottom = h - bottomRy - line;
    // The arc is built in a scaled space and the transform restored before any stroke, so the path
    // keeps its ellipse shape while line widths stay unscaled.
    auto ellipse = [&c](double cx, double cy, double ex, double ey) {
        cairo_save(c.cr());
        cairo_translate(c.cr(), cx, cy);
        cairo_scale(c.cr(), ex, ey);
        cairo_new_path(c.cr());
        cairo_arc(c.cr(), 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(c.cr());
    };
    // The body: the front of a short cylinder.
    cairo_new_path(c.cr());
    // Left side down, the lower half-ellipse from left to right through its lowest point, right
    // side up, then a straight top that the top ellipse later covers.
    cairo_move_to(c.cr(), w / 2 - rx, top);
    cairo_line_to(c.cr(), w / 2 - rx, bottom);
    cairo_save(c.cr());
    cairo_translate(c.cr(), w / 2, bottom);
    cairo_scale(c.cr(), rx, bottomRy);
    cairo_arc_negative(c.cr(), 0, 0, 1, M_PI, 0);
    cairo_restore(c.cr());
    cairo_line_to(c.cr(), w / 2 + rx, top);
    cairo_close_path(c.cr());
    // Horizontal shading dark at both sides and lightest at 35% across gives a rounded look.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, 0, w, 0);
    const Colour dark = colour.darker(0.3), light = colour.lighter(0.25);
    cairo_pattern_add_color_stop_rgb(shade, 0, dark.r, dark.g, dark.b);
    cairo_pattern_add_color_stop_rgb(shade, 0.35, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(shade, 1, dark.r, dark.g, dark.b);
    cairo_set_source(c.cr(), shade);
    // The path is kept so the outline can be stroked after the fill.
    cairo_fill_preserve(c.cr());
    cairo_pattern_destroy(shade);
    c.stroke(border.darker(0.2), line);
    // The top it is stood on.
    ellipse(w / 2, top, rx, topRy);
    c.fillRadial(colour.lighter(0.45), 1, colour.darker(0.05), 1, w / 2, top - topRy * 0.3, rx);
    c.stroke(border, line);
    // The plaque for a name.
    const double plaqueY = h - params.number("plaque", h * 0.35);
    // The plaque is 62% of the width by default and no taller than the body's straight part.
    const double pw = w * params.number("plaquewidth", 0.62), ph = std::min(h * 0.36, bottom - top);
    c.roundedRect((w - pw) / 2, plaqueY - ph / 2, pw, ph, ph * 0.3);
    c.fillVertical(Colour::hex(0xFFF8E7), colour.lighter(0.2), plaqueY - ph / 2, plaqueY + ph / 2);
    c.stroke(border.darker(0.1), line * 0.8);
    cairo_new_path(c.cr());
    return true;
}

bool paintThemeBar(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = colourOf(params, "colour", "navy");
    c.roundedRect(0, 0, w, h, h * 0.35);
    c.fillVertical(colour.lighter(0.3), colour.darker(0.3), 0, h, 0.92);
    c.stroke(colour.darker(0.5), 3);
    cairo_rectangle(c.cr(), 6, h * 0.12, w - 12, h * 0.18);
    c.fill(Colour{1, 1, 1}, 0.18);
    cairo_new_path(c.cr());
    const auto icons = params.codePoints("icon");
    if (!icons.empty()) {
        const double s = h * 0.7;
        // As many icons as fit at 2.5 sizes each: 600 x 40 gives s 28 and 600 / 70 = 8; a bar
        // narrower than 2.5s gets none.
        const int count = static_cast<int>(w / (s * 2.5));
        for (int i = 0; i < count; ++i) {
            // Icons cycle through the listed ones and are spread evenly, each centred in its share
            // of the width, at alpha 0.35.
            const char32_t icon = icons[static_cast<std::size_t>(i) % icons.size()];
            c.emoji(icon, (i + 0.5) * w / count - s / 2, (h - s) / 2, s, s, 0.35);
        }
    }
    return true;
}

bool paintSlot(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = colourOf(params, "colour", "navy");
    // Only the state "target" lights the slot; any other or none gives the dim, darker one.
    const bool filled = params.text("state") == "target";
    c.roundedRect(2, 2, w - 4, h - 4, h * 0.25);
    c.fillVertical(filled ? colour.lighter(0.5) : colour.darker(0.2), filled ? colour.lighter(0.2) : colour.darker(0.45), 0, h,
                   filled ? 0.95 : 0.75);
    c.stroke(filled ? Colour::hex(0xFFD43B) : colour.lighter(0.3), std::max(2.0, h * 0.05));
    cairo_new_path(c.cr());
    if (filled) {
        c.roundedRect(8, 8, w - 16, h * 0.35, h * 0.15);
        c.fill(Colour{1, 1, 1}, 0.25);
        cairo_new_path(c.cr());
    }
    return true;
}

namespace {

// A framed picture on a card, as a story card carries its big level's over it: window=x,y,w,h
// (pixels from the top left), a card of windowcolour with the windowtop to windowbottom gradient
// and the emoji windowicon.
void paintCardWindow(Canvas& c, const ContentParams& params) {
    std::vector<double> box;
    std::stringstream words(params.text("window"));
    // The window is split on commas and each piece read as a number; a piece that is not a number
    // reads as 0.
    for (std::string word; std::getline(words, word, ',');) box.push_back(std::atof(word.c_str()));
    // Skipped unless exactly four values are given and the window is at least 8 pixels each way.
    if (box.size() != 4 || box[2] < 8 || box[3] < 8) return;
    ContentParams picture;
    picture.set("colour", params.text("windowcolour", "gold"));
    picture.set("top", params.text("windowtop", "sky"));
    picture.set("bottom", params.text("windowbottom", "blue"));
    if (params.has("windowicon")) picture.set("icon", params.text("windowicon"));
    Canvas window(static_cast<int>(box[2]), static_cast<int>(box[3]));
    // The inner card gets only the window keys as its own, so it has no window of its own and the
    // nesting stops at one level.
    paintCard(window, picture);
    c.drawCanvas(window, box[0], box[1], box[2], box[3]);
}

}  // namespace

bool paintCard(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const bool locked = params.has("locked");
    // Radius and frame thickness both scale with the width only.
    const double r = w * 0.08, edge = w * 0.035;
    dropShadow(c, 3, 3, w - 8, h - 8, r, 0.45);
    const Colour frame = colourOf(params, "colour", "gold");
    c.roundedRect(2, 2, w - 8, h - 8, r);
    c.fillVertical(frame.lighter(0.3), frame.darker(0.25), 0, h);
    cairo_new_path(c.cr());
    // The artwork inside: a theme scene, or a plain gradient with an emoji.
    Canvas art(static_cast<int>(w - 8 - 2 * edge), static_cast<int>(h - 8 - 2 * edge));
    if (params.has("theme")) {
        // With a theme the scene is painted from the card's own params.
        paintScene(art, params);
    } else {
        cairo_rectangle(art.cr(), 0, 0, art.width(), art.height());
        art.fillVertical(colourOf(params, "top", "sky"), colourOf(params, "bottom", "blue"), 0, art.height());
        cairo_new_path(art.cr());
    }
    const char32_t icon = iconOf(params);
    if (icon != 0) {
        const double s = art.width() * 0.55;
        // A soft glow behind the icon, centred at 45% of the art's height.
        art.glow(art.width() / 2.0, art.height() * 0.45, s * 0.9, Colour{1, 1, 1}, 0.6);
        art.emoji(icon, (art.width() - s) / 2, art.height() * 0.45 - s / 2, s, s);
    }
    // Clipping to the frame's inner rounded shape makes both the art and the full-picture lock
    // shade follow its corners.
    cairo_save(c.cr());
    c.roundedRect(2 + edge, 2 + edge, art.width(), art.height(), r - edge);
    cairo_clip(c.cr());
    c.drawCanvas(art, 2 + edge, 2 + edge, art.width(), art.height());
    if (locked) {
        cairo_rectangle(c.cr(), 0, 0, w, h);
        c.fill(Colour::hex(0x30343F), 0.62);
    }
    cairo_restore(c.cr());
    cairo_new_path(c.cr());
    if (params.has("label")) {
        const double bh = h * 0.15;
        // A dark strip near the bottom of the art, 15% of the card's height tall, with the label
        // over it.
        c.roundedRect(w * 0.08, h - 8 - edge - bh * 1.2, w * 0.84 - 6, bh, bh * 0.4);
        c.fill(Colour{0, 0, 0}, 0.45);
        cairo_new_path(c.cr());
        c.text(params.text("label"), w / 2 - 3, h - 8 - edge - bh * 0.7, bh * 0.62, Colour{1, 1, 1},
               Colour{0, 0, 0}, bh * 0.05, w * 0.78);
    }
    // Drawn after the label so it sits on top; 36% of the width square, starting at 0.32w, so it
    // is centred across.
    if (locked) c.emoji(0x1F512, w * 0.32, h * 0.28, w * 0.36, w * 0.36);
    // The window is painted last, over the art, the label and any lock.
    if (params.has("window")) paintCardWindow(c, params);
    return true;
}

bool paintCooldown(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    // square gives a rounded square; any other shape gives a circle.
    if (params.text("shape") == "square") c.roundedRect(1, 1, w - 2, h - 2, std::min(w, h) * 0.22);
    else c.circle(w / 2, h / 2, std::min(w, h) / 2 - 1);
    c.fill(Colour{0, 0, 0}, params.number("alpha", 0.6));
    cairo_new_path(c.cr());
    return true;
}

bool paintSpeech(Canvas& c, const ContentParams& params) {
    const double w = c.width(), h = c.height();
    const Colour colour = colourOf(params, "colour", "cream");
    dropShadow(c, 4, 4, w - 10, h - 10, h * 0.2, 0.4);
    c.roundedRect(3, 3, w - 10, h - 10, h * 0.2);
    c.fillVertical(colour.lighter(0.4), colour, 0, h);
    c.stroke(colourOf(params, "border", "brown"), std::max(3.0, h * 0.035));
    cairo_new_path(c.cr());
    // Dots 0.8w/3 apart from 0.1w, each radius 4 at 18 pixels above the foot, inside the bubble's
    // lower edge, at half alpha.
    for (double x = w * 0.1; x < w * 0.9; x += w * 0.8 / 3) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), x, h - 14);
        c.circle(x, h - 18, 4);
        c.fill(colourOf(params, "border", "brown"), 0.5);
    }
    cairo_new_path(c.cr());
    return true;
}

}  // namespace Brivel::content
