// Full-screen pictures: the theme backgrounds, the menu backgrounds and the level maps. Each
// scene is drawn on the 1024 x 768 artwork and scaled to the canvas.
#include "tools/content/Painters.h"

#include "tools/content/TextSeed.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <vector>

namespace Brivel::content {
namespace {

// Every scene is drawn in these artwork units and scaled to the canvas afterwards, so all the
// coordinates below assume a 1024 x 768 picture.
constexpr double kW = 1024;
constexpr double kH = 768;

// Holds the canvas and a random generator shared by every helper and theme. Each call to uniform
// advances the generator, so adding, removing or reordering random draws changes every random
// placement after that point.
struct Scene {
    Canvas& c;
    std::mt19937 rng;

    // A new distribution is built on each call; only the generator carries state between draws.
    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); }
    cairo_t* cr() { return c.cr(); }

    // The gradient runs to y1 and its last colour carries on to the bottom edge.
    void sky(Colour top, Colour bottom, double y1 = kH) {
        // Covers the whole artwork; the gradient's extent stops at y1 but the fill reaches the
        // bottom edge.
        cairo_rectangle(cr(), 0, 0, kW, kH);
        c.fillVertical(top, bottom, 0, y1);
        // Filling is followed by clearing the path throughout, so the next shape does not pick up
        // this one's outline.
        cairo_new_path(cr());
    }
    // A band of hills whose top wanders around y, filled down to the bottom edge.
    void hills(double y, double amplitude, double waves, Colour top, Colour bottom, double phase) {
        // The outline starts at the bottom-left corner, runs along the wavy top every 8 units (129
        // points from 0 to 1024) and returns along the bottom edge.
        cairo_new_path(cr());
        cairo_move_to(cr(), 0, kH);
        for (int x = 0; x <= 1024; x += 8) {
            const double t = x / kW;
            // A main wave of the given count of periods across the width, plus a faster ripple at
            // 0.3 of the amplitude. For waves = 1 the main wave makes one period and the ripple
            // about 2.55, so the top stays within y plus or minus 1.3 amplitude.
            const double h = std::sin(t * waves * 2 * M_PI + phase) * amplitude +
                             std::sin(t * waves * 5.1 * M_PI + phase * 1.7) * amplitude * 0.3;
            cairo_line_to(cr(), x, y + h);
        }
        cairo_line_to(cr(), kW, kH);
        cairo_close_path(cr());
        // The gradient starts at y - amplitude so the top colour sits on the crests and the bottom
        // colour reaches the picture's foot.
        c.fillVertical(top, bottom, y - amplitude, kH);
        cairo_new_path(cr());
    }
    // Each star takes four random draws: position, radius and the glow's alpha factor.
    void stars(int count, double maxY, double alpha) {
        for (int i = 0; i < count; ++i) {
            const double x = uniform(0, kW), y = uniform(0, maxY), r = uniform(0.8, 2.6);
            // The glow spreads three times the star's radius with a randomised strength; the solid
            // dot on top is only 0.6 of the radius.
            c.glow(x, y, r * 3, Colour{1, 1, 1}, alpha * uniform(0.4, 1));
            c.circle(x, y, r * 0.6);
            c.fill(Colour{1, 1, 1}, alpha);
            cairo_new_path(cr());
        }
    }
    // Six overlapping circles with offsets and radii scaled by s around (x, y). Each circle is
    // filled on its own at the given alpha, so where they overlap the cloud comes out more opaque.
    void cloud(double x, double y, double s, double alpha) {
        const double parts[][3] = {{0, 0, 40}, {45, -18, 48}, {95, 0, 38}, {48, 12, 42}, {-35, 10, 28}, {128, 12, 26}};
        for (const auto& p : parts) {
            c.circle(x + p[0] * s, y + p[1] * s, p[2] * s);
            c.fill(Colour{1, 1, 1}, alpha);
        }
        cairo_new_path(cr());
    }
    void sun(double x, double y, double r, Colour colour) {
        c.glow(x, y, r * 3.2, colour, 0.55);
        c.circle(x, y, r);
        // The highlight centre is pulled up and left by 0.3 of the radius so the disc looks lit
        // from the upper left.
        c.fillRadial(colour.lighter(0.6), 1, colour, 1, x - r * 0.3, y - r * 0.3, r * 1.3);
        cairo_new_path(cr());
    }
    void sparkles(int count, double y0, double y1, Colour colour) {
        for (int i = 0; i < count; ++i) {
            const double x = uniform(0, kW), y = uniform(y0, y1), r = uniform(4, 11);
            c.glow(x, y, r * 2.5, colour, 0.5);
            // Four-point stars whose inner radius is a quarter of the outer one, giving thin
            // pointed sparkles.
            c.starPath(x, y, r, r * 0.25, 4);
            c.fill(Colour{1, 1, 1}, 0.9);
            cairo_new_path(cr());
        }
    }
    // (x, y) is the trunk's foot: the trunk runs from y - 30s to y + 2s. It is painted first so
    // the crown covers its top.
    void tree(double x, double y, double s, Colour leaf, bool pine) {
        cairo_rectangle(cr(), x - 6 * s, y - 30 * s, 12 * s, 32 * s);
        c.fill(Colour::hex(0x6B4226));
        cairo_new_path(cr());
        if (pine) {
            for (int i = 0; i < 3; ++i) {
                // The three pine tiers each start 35s lower and are 14s wider on each side than
                // the last. At s = 1 the tops are y - 150, y - 115 and y - 80, with half-widths
                // 40, 54 and 68; each tier is 70s tall, so the last ends at y - 10, over the
                // trunk.
                const double top = y - 150 * s + i * 35 * s, half = (40 + i * 14) * s;
                cairo_new_path(cr());
                cairo_move_to(cr(), x, top);
                cairo_line_to(cr(), x + half, top + 70 * s);
                cairo_line_to(cr(), x - half, top + 70 * s);
                cairo_close_path(cr());
                c.fillVertical(leaf.lighter(0.15), leaf.darker(0.2), top, top + 70 * s);
            }
        } else {
            // Each row is an offset and radius in units of s; the radial highlight of every blob
            // is shifted up and left, so each lump looks lit from the same side.
            const double blobs[][3] = {{0, -80, 46}, {-34, -56, 34}, {34, -56, 36}, {0, -116, 32}};
            for (const auto& b : blobs) {
                c.circle(x + b[0] * s, y + b[1] * s, b[2] * s);
                c.fillRadial(leaf.lighter(0.25), 1, leaf.darker(0.15), 1, x + b[0] * s - 10 * s,
                             y + b[1] * s - 12 * s, b[2] * s * 1.3);
            }
        }
        cairo_new_path(cr());
    }
    void vignette() {
        cairo_rectangle(cr(), 0, 0, kW, kH);
        // Clear inside a radius of 0.45 of the height (345.6) and shading to 35% black at 0.75 of
        // the width (768), which darkens mainly the corners.
        cairo_pattern_t* p = cairo_pattern_create_radial(kW / 2, kH / 2, kH * 0.45, kW / 2, kH / 2, kW * 0.75);
        cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, 0);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.35);
        cairo_set_source(cr(), p);
        cairo_fill(cr());
        // cairo_set_source keeps its own reference to the pattern, so releasing ours here does not
        // disturb the fill just made.
        cairo_pattern_destroy(p);
    }
};

void magic(Scene& s) {
    // The gradient ends at 560, where the hills begin; below that, the pink bottom colour fills on
    // behind them.
    s.sky(Colour::hex(0x3B1E6D), Colour::hex(0xF3A6D8), 560);
    s.stars(90, 360, 0.8);
    s.c.glow(790, 140, 170, Colour::hex(0xFFF2C0), 0.5);
    // A crescent: the full disc with a smaller disc cut out of it.
    cairo_push_group(s.cr());
    s.c.circle(790, 140, 62);
    s.c.fill(Colour::hex(0xFFF6D8));
    // The second disc, offset up and right, removes its overlap with the first and leaves a
    // crescent opening toward the upper right.
    cairo_set_operator(s.cr(), CAIRO_OPERATOR_DEST_OUT);
    s.c.circle(818, 122, 56);
    s.c.fill(Colour{0, 0, 0});
    // Back to normal painting before the group is composited, or every later fill would erase
    // instead of paint.
    cairo_set_operator(s.cr(), CAIRO_OPERATOR_OVER);
    cairo_new_path(s.cr());
    cairo_pop_group_to_source(s.cr());
    cairo_paint(s.cr());
    // A castle on the far hill.
    s.hills(470, 30, 1.2, Colour::hex(0x9A6FD0), Colour::hex(0x7C55B8), 0.8);
    const Colour wall = Colour::hex(0xE9A6D6);
    const Colour outline = Colour::hex(0x7C3F8E);
    // The curtain wall spans x 190 to 400 and y 330 to 480, the line all the towers stand on.
    cairo_rectangle(s.cr(), 190, 330, 210, 150);
    s.c.fillVertical(wall, wall.darker(0.2), 330, 480);
    s.c.stroke(outline, 3);
    // Battlements every 30 units from x = 190: seven blocks, at 190, 220 and on up to 370.
    for (double x = 190; x < 400; x += 30) {
        cairo_rectangle(s.cr(), x, 316, 18, 16);
        s.c.fill(wall);
        s.c.stroke(outline, 3);
    }
    // Each row is the tower's left x, its top y and its width; every tower runs down to 480.
    const double towers[][3] = {{170, 290, 50}, {380, 290, 50}, {270, 230, 60}};
    for (const auto& t : towers) {
        const double tx = t[0], top = t[1], w = t[2];
        cairo_rectangle(s.cr(), tx, top, w, 480 - top);
        s.c.fillVertical(wall.lighter(0.15), wall.darker(0.15), top, 480);
        s.c.stroke(outline, 3);
        cairo_new_path(s.cr());
        cairo_move_to(s.cr(), tx - 10, top);
        // The roof overhangs the tower by 10 on each side and rises 75 above its top; a 25-unit
        // flagpole and a small pennant sit on the peak.
        cairo_line_to(s.cr(), tx + w / 2, top - 75);
        cairo_line_to(s.cr(), tx + w + 10, top);
        cairo_close_path(s.cr());
        s.c.fillVertical(Colour::hex(0x9B6BE0), Colour::hex(0x5B2E9E), top - 75, top);
        s.c.stroke(outline, 3);
        cairo_new_path(s.cr());
        cairo_move_to(s.cr(), tx + w / 2, top - 75);
        cairo_line_to(s.cr(), tx + w / 2, top - 100);
        s.c.stroke(outline, 3);
        cairo_new_path(s.cr());
        cairo_move_to(s.cr(), tx + w / 2, top - 100);
        cairo_line_to(s.cr(), tx + w / 2 + 22, top - 93);
        cairo_line_to(s.cr(), tx + w / 2, top - 86);
        cairo_close_path(s.cr());
        s.c.fill(Colour::hex(0xFF5C7A));
        cairo_new_path(s.cr());
    }
    for (const auto& t : towers) {
        const double cx = t[0] + t[2] / 2;
        // Windows go 30 and 90 below each tower top, and one that would start lower than 440 is
        // skipped. With tops of 230 and 290 they land between 260 and 380, so all are drawn.
        for (double wy : {t[1] + 30, t[1] + 90}) {
            if (wy > 440) continue;
            s.c.roundedRect(cx - 8, wy, 16, 24, 8);
            s.c.fill(Colour::hex(0xFFE680));
            s.c.stroke(outline, 2);
        }
    }
    cairo_new_path(s.cr());
    cairo_move_to(s.cr(), 275, 480);
    cairo_line_to(s.cr(), 275, 430);
    // In cairo's downward y, the angles π to 2π sweep over the top, so the door is a 50-wide
    // rectangle capped by a round arch centred at (300, 430).
    cairo_arc(s.cr(), 300, 430, 25, M_PI, 2 * M_PI);
    cairo_line_to(s.cr(), 325, 480);
    cairo_close_path(s.cr());
    s.c.fill(Colour::hex(0x6B3A7A));
    s.c.stroke(outline, 3);
    cairo_new_path(s.cr());
    // These nearer hills are painted after the castle, so they hide its base.
    s.hills(560, 40, 0.9, Colour::hex(0x7FD08F), Colour::hex(0x3F9E68), 2.1);
    s.hills(650, 30, 1.6, Colour::hex(0x5BBF7A), Colour::hex(0x2E7D54), 0.4);
    // Toadstools.
    for (double x : {120.0, 860.0, 720.0}) {
        // The toadstool at 720 is smaller and stands higher, at 640, so it reads as further back
        // than the two at 690.
        const double sc = x == 720.0 ? 0.7 : 1.0, base = x == 720.0 ? 640 : 690;
        cairo_rectangle(s.cr(), x - 14 * sc, base - 60 * sc, 28 * sc, 60 * sc);
        s.c.fill(Colour::hex(0xFFF1DE));
        cairo_new_path(s.cr());
        // The cap is a half disc of radius 60 units times sc over the stem top, with its gradient
        // running from its crown to its rim.
        cairo_arc(s.cr(), x, base - 60 * sc, 60 * sc, M_PI, 2 * M_PI);
        cairo_close_path(s.cr());
        s.c.fillVertical(Colour::hex(0xFF5C7A), Colour::hex(0xC81E4A), base - 120 * sc, base - 60 * sc);
        for (double d : {-30.0, 0.0, 28.0}) {
            // The outer spots sit 0.2 of their sideways offset higher (6 units at d = -30), so
            // they follow the cap's curve.
            s.c.circle(x + d * sc, base - 85 * sc - std::abs(d) * 0.2 * sc, 9 * sc);
            s.c.fill(Colour{1, 1, 1});
        }
        cairo_new_path(s.cr());
    }
    s.sparkles(26, 60, 700, Colour::hex(0xFFD1F3));
    s.vignette();
}

void ocean(Scene& s) {
    // No end row is given, so the gradient runs over the full height.
    s.sky(Colour::hex(0x5FD3F3), Colour::hex(0x0B3E78));
    for (int i = 0; i < 7; ++i) {
        // Seven slanted light shafts, about 150 apart with up to 30 of random shift, each widening
        // from 60 at the top to 140 at the bottom.
        const double x = 80 + i * 150 + s.uniform(-30, 30);
        cairo_new_path(s.cr());
        cairo_move_to(s.cr(), x, 0);
        cairo_line_to(s.cr(), x + 60, 0);
        cairo_line_to(s.cr(), x + 220, kH);
        cairo_line_to(s.cr(), x + 80, kH);
        cairo_close_path(s.cr());
        // This fillVertical takes an extra alpha argument, here 0.12, so the shafts stay faint.
        s.c.fillVertical(Colour{1, 1, 1}, Colour::hex(0x0B3E78), 0, kH, 0.12);
    }
    cairo_new_path(s.cr());
    s.hills(640, 22, 1.3, Colour::hex(0xF2D9A0), Colour::hex(0xC9A86A), 0.6);
    // Seaweed and coral.
    for (int i = 0; i < 12; ++i) {
        // Twelve seaweed strands with random feet and heights between 90 and 220, all rooted at y
        // = 700.
        const double x = s.uniform(20, 1000), h = s.uniform(90, 220);
        cairo_new_path(s.cr());
        cairo_move_to(s.cr(), x, 700);
        for (int k = 1; k <= 10; ++k) {
            // The sideways wobble is sin(k * 0.9 + x) * 14, so each strand's shape follows from
            // its own x position.
            cairo_line_to(s.cr(), x + std::sin(k * 0.9 + x) * 14, 700 - h * k / 10);
        }
        s.c.stroke(Colour::hex(0x2FA36B).mix(Colour::hex(0x1E7A4C), s.uniform(0, 1)), s.uniform(7, 12));
    }
    for (double x : {180.0, 560.0, 900.0}) {
        for (int k = 0; k < 5; ++k) {
            // Five coral arms spread 0.38 rad apart around straight up: k = 0 to 4 gives offsets
            // of -0.76 to 0.76 rad, each arm 80 long with a rounded tip.
            const double a = -M_PI / 2 + (k - 2) * 0.38;
            cairo_new_path(s.cr());
            cairo_move_to(s.cr(), x, 700);
            cairo_line_to(s.cr(), x + std::cos(a) * 80, 700 + std::sin(a) * 80);
            s.c.stroke(Colour::hex(0xFF7E79), 16);
            s.c.circle(x + std::cos(a) * 80, 700 + std::sin(a) * 80, 10);
            s.c.fill(Colour::hex(0xFF9E8F));
        }
    }
    cairo_new_path(s.cr());
    // Forty faint bubbles anywhere above the sand line at 640.
    for (int i = 0; i < 40; ++i) {
        const double x = s.uniform(0, kW), y = s.uniform(0, 640), r = s.uniform(3, 14);
        s.c.circle(x, y, r);
        s.c.fill(Colour{1, 1, 1}, 0.12);
        s.c.stroke(Colour{1, 1, 1}, 1.5, 0.5);
        cairo_new_path(s.cr());
    }
    s.vignette();
}

void space(Scene& s) {
    s.sky(Colour::hex(0x05061A), Colour::hex(0x2A1553));
    s.c.glow(300, 260, 380, Colour::hex(0x7A3CC8), 0.35);
    s.c.glow(760, 420, 320, Colour::hex(0x2A7BD6), 0.3);
    s.stars(260, kH, 0.9);
    // A ringed planet and a small moon.
    s.c.circle(780, 190, 95);
    s.c.fillRadial(Colour::hex(0xFFCB7A), 1, Colour::hex(0xC8553D), 1, 750, 160, 130);
    cairo_new_path(s.cr());
    // The ring path is built under a vertical squash of 0.28 so the circle becomes a flat ellipse;
    // restoring before the stroke keeps the 12-unit pen round rather than squashed.
    cairo_save(s.cr());
    cairo_translate(s.cr(), 780, 190);
    cairo_scale(s.cr(), 1, 0.28);
    cairo_arc(s.cr(), 0, 0, 170, 0, 2 * M_PI);
    cairo_restore(s.cr());
    s.c.stroke(Colour::hex(0xF6E1B2), 12, 0.85);
    cairo_new_path(s.cr());
    s.c.circle(200, 150, 40);
    s.c.fillRadial(Colour::hex(0xD9F0FF), 1, Colour::hex(0x6A8FB5), 1, 190, 140, 50);
    cairo_new_path(s.cr());
    s.hills(660, 26, 0.8, Colour::hex(0x8D8FA8), Colour::hex(0x4B4D66), 1.1);
    // Nine craters, flattened to 0.4 of their height in the same way so they lie on the ground.
    for (int i = 0; i < 9; ++i) {
        const double x = s.uniform(30, 1000), y = s.uniform(680, 750), r = s.uniform(12, 32);
        cairo_save(s.cr());
        cairo_translate(s.cr(), x, y);
        cairo_scale(s.cr(), 1, 0.4);
        cairo_new_path(s.cr());
        cairo_arc(s.cr(), 0, 0, r, 0, 2 * M_PI);
        cairo_restore(s.cr());
        s.c.fill(Colour::hex(0x3E3F57));
        cairo_new_path(s.cr());
    }
    s.vignette();
}

void egypt(Scene& s) {
    s.sky(Colour::hex(0x4FA3E0), Colour::hex(0xFFE0A3), 520);
    s.sun(820, 130, 60, Colour::hex(0xFFD54A));
    s.hills(520, 12, 0.7, Colour::hex(0xF0C77A), Colour::hex(0xE2AE5C), 0.2);
    // Each row is the apex x, the base y and the height; every face spreads 1.15 of the height
    // sideways.
    const double pyramids[][3] = {{300, 520, 230}, {560, 530, 170}, {720, 520, 110}};
    for (const auto& p : pyramids) {
        const double x = p[0], base = p[1], h = p[2];
        cairo_new_path(s.cr());
        // The right half is filled darker first, then the left half lighter, so each pyramid shows
        // a lit face and a shaded face meeting along its vertical centre line.
        cairo_move_to(s.cr(), x, base - h);
        cairo_line_to(s.cr(), x + h * 1.15, base);
        cairo_line_to(s.cr(), x, base);
        cairo_close_path(s.cr());
        s.c.fill(Colour::hex(0xC98B3E));
        cairo_new_path(s.cr());
        cairo_move_to(s.cr(), x, base - h);
        cairo_line_to(s.cr(), x, base);
        cairo_line_to(s.cr(), x - h * 1.15, base);
        cairo_close_path(s.cr());
        s.c.fill(Colour::hex(0xEDB660));
        cairo_new_path(s.cr());
    }
    s.hills(600, 28, 1.1, Colour::hex(0xF6D28A), Colour::hex(0xE0A85A), 1.4);
    s.hills(690, 22, 1.7, Colour::hex(0xEFC170), Colour::hex(0xD39447), 2.8);
    for (double x : {110.0, 930.0}) {
        cairo_new_path(s.cr());
        cairo_move_to(s.cr(), x, 720);
        cairo_curve_to(s.cr(), x + 10, 640, x - 10, 580, x + 14, 520);
        s.c.stroke(Colour::hex(0x8A5A35), 16);
        for (int k = 0; k < 6; ++k) {
            // k = 0 to 5 gives angles from -π to 0 in steps of π/5, so the six fronds fan over the
            // top of the trunk from left to right.
            const double a = -M_PI + k * M_PI / 5;
            cairo_new_path(s.cr());
            cairo_move_to(s.cr(), x + 14, 520);
            cairo_curve_to(s.cr(), x + 14 + std::cos(a) * 50, 500 + std::sin(a) * 40,
                           x + 14 + std::cos(a) * 90, 530 + std::sin(a) * 30,
                           x + 14 + std::cos(a) * 110, 560 + std::sin(a) * 20);
            s.c.stroke(Colour::hex(0x3E9B4F), 14);
        }
    }
    cairo_new_path(s.cr());
    s.vignette();
}

void city(Scene& s) {
    s.sky(Colour::hex(0x27295E), Colour::hex(0xF08A6A), 600);
    s.stars(50, 250, 0.6);
    // Layer 0 is the back row, taller (200-380) on a base of 620; layer 1 is the front row, lower
    // (120-260), darker and on a base of 680.
    for (int layer = 0; layer < 2; ++layer) {
        // Starting at -20 lets the first building run off the left edge, and the loop runs until
        // the row passes the right edge.
        double x = -20;
        while (x < kW) {
            const double w = s.uniform(60, 120), h = layer == 0 ? s.uniform(200, 380) : s.uniform(120, 260);
            const double base = layer == 0 ? 620 : 680;
            const Colour body = layer == 0 ? Colour::hex(0x3C3F78) : Colour::hex(0x23244A);
            // Each block is 6 narrower than its step, leaving a gap between buildings, and runs
            // 100 below its base so it reaches behind the ground.
            cairo_rectangle(s.cr(), x, base - h, w - 6, h + 100);
            s.c.fillVertical(body.lighter(0.1), body.darker(0.2), base - h, base);
            cairo_new_path(s.cr());
            for (double wy = base - h + 14; wy < base - 10; wy += 22) {
                for (double wx = x + 8; wx < x + w - 18; wx += 18) {
                    // About 55% of the window slots are lit. The number of random draws depends on
                    // each building's size, so every later placement in this theme depends on
                    // these sizes.
                    if (s.uniform(0, 1) < 0.55) {
                        cairo_rectangle(s.cr(), wx, wy, 9, 12);
                        s.c.fill(Colour::hex(0xFFE39A), layer == 0 ? 0.7 : 0.95);
                        cairo_new_path(s.cr());
                    }
                }
            }
            x += w;
        }
    }
    // The road fills the bottom 68 units, with lane dashes 60 long every 120.
    cairo_rectangle(s.cr(), 0, 700, kW, 68);
    s.c.fill(Colour::hex(0x2B2B33));
    cairo_new_path(s.cr());
    for (double x = 20; x < kW; x += 120) {
        cairo_rectangle(s.cr(), x, 730, 60, 8);
        s.c.fill(Colour::hex(0xF2D15C));
        cairo_new_path(s.cr());
    }
    s.vignette();
}

void forest(Scene& s) {
    s.sky(Colour::hex(0x9BE0F5), Colour::hex(0xE8F7D0), 500);
    // Six pale light shafts, 170 apart, leaning right as they fall.
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(s.cr());
        const double x = 120 + i * 170;
        cairo_move_to(s.cr(), x, 0);
        cairo_line_to(s.cr(), x + 50, 0);
        cairo_line_to(s.cr(), x + 170, kH);
        cairo_line_to(s.cr(), x + 70, kH);
        cairo_close_path(s.cr());
        s.c.fill(Colour::hex(0xFFFBD0), 0.12);
    }
    cairo_new_path(s.cr());
    s.hills(460, 30, 1.0, Colour::hex(0x8FCB8A), Colour::hex(0x6FAE6E), 0.5);
    // Fourteen small pines on the far hill, then eight larger trees on the middle hill,
    // alternating pine and round; each later hill band covers the feet of the trees behind it.
    for (int i = 0; i < 14; ++i) s.tree(s.uniform(0, kW), s.uniform(470, 520), s.uniform(0.7, 1.0), Colour::hex(0x3E8E53), true);
    s.hills(590, 26, 1.4, Colour::hex(0x6CC15A), Colour::hex(0x3F9140), 1.9);
    for (int i = 0; i < 8; ++i) s.tree(s.uniform(0, kW), s.uniform(600, 660), s.uniform(1.0, 1.4), Colour::hex(0x2F8F3F), i % 2 == 0);
    s.hills(700, 18, 2.3, Colour::hex(0x5DB34A), Colour::hex(0x2F7A2F), 0.3);
    for (int i = 0; i < 24; ++i) {
        const double x = s.uniform(0, kW), y = s.uniform(700, 760);
        s.c.circle(x, y, 5);
        // Every third flower is yellow and the rest are pink.
        s.c.fill(i % 3 == 0 ? Colour::hex(0xFFD94A) : Colour::hex(0xFF8FB1));
        cairo_new_path(s.cr());
    }
    s.vignette();
}

void west(Scene& s) {
    s.sky(Colour::hex(0x6FB6E8), Colour::hex(0xFFC98A), 520);
    s.sun(180, 150, 55, Colour::hex(0xFFE08A));
    s.cloud(620, 120, 0.9, 0.7);
    // Mesas.
    const double mesas[][4] = {{520, 300, 260, 540}, {800, 360, 200, 540}, {80, 380, 180, 540}};
    for (const auto& m : mesas) {
        cairo_new_path(s.cr());
        cairo_move_to(s.cr(), m[0] - 30, m[3]);
        cairo_line_to(s.cr(), m[0], m[1]);
        cairo_line_to(s.cr(), m[0] + m[2], m[1]);
        cairo_line_to(s.cr(), m[0] + m[2] + 30, m[3]);
        cairo_close_path(s.cr());
        s.c.fillVertical(Colour::hex(0xD9733F), Colour::hex(0xA94A2B), m[1], m[3]);
        // Darker strata lines every 50, starting 40 below the top and stopping before the base.
        for (double y = m[1] + 40; y < m[3]; y += 50) {
            cairo_new_path(s.cr());
            cairo_move_to(s.cr(), m[0] - 10, y);
            cairo_line_to(s.cr(), m[0] + m[2] + 10, y);
            s.c.stroke(Colour::hex(0x8E3B22), 3, 0.4);
        }
    }
    cairo_new_path(s.cr());
    s.hills(600, 16, 0.9, Colour::hex(0xE8B56E), Colour::hex(0xC98A4A), 0.7);
    s.hills(690, 12, 1.6, Colour::hex(0xDDA25C), Colour::hex(0xB97A3C), 2.2);
    for (double x : {140.0, 690.0, 930.0}) {
        const double sc = x == 690.0 ? 0.8 : 1.0, base = 700;
        // Draws one arm as an elbow: out sideways by 40 times sc in direction dir, then up 50
        // times sc, at a thinner width than the trunk.
        auto arm = [&](double ax, double ay, double dir) {
            cairo_new_path(s.cr());
            cairo_move_to(s.cr(), ax, ay);
            cairo_line_to(s.cr(), ax + dir * 40 * sc, ay);
            cairo_line_to(s.cr(), ax + dir * 40 * sc, ay - 50 * sc);
            s.c.stroke(Colour::hex(0x3C8F45), 22 * sc);
        };
        cairo_new_path(s.cr());
        cairo_move_to(s.cr(), x, base);
        cairo_line_to(s.cr(), x, base - 150 * sc);
        s.c.stroke(Colour::hex(0x3C8F45), 34 * sc);
        arm(x, base - 70 * sc, -1);
        arm(x, base - 95 * sc, 1);
    }
    cairo_new_path(s.cr());
    s.vignette();
}

// This scene, unlike most of the others, adds no vignette.
void menu(Scene& s) {
    s.sky(Colour::hex(0x58B8F0), Colour::hex(0xCDEFFF), 560);
    s.sun(860, 110, 52, Colour::hex(0xFFE066));
    // A rainbow over the hills.
    const unsigned bands[] = {0xFF6B6B, 0xFFA94D, 0xFFE066, 0x8CE99A, 0x74C0FC, 0xB197FC};
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(s.cr());
        // Six half-circle bands over the centre at (512, 640), each 16 smaller in radius (420 down
        // to 340) and stroked 16 wide, so the bands touch without gaps.
        cairo_arc(s.cr(), 512, 640, 420 - i * 16, M_PI, 2 * M_PI);
        s.c.stroke(Colour::hex(bands[i]), 16, 0.55);
    }
    cairo_new_path(s.cr());
    s.cloud(140, 150, 1.0, 0.9);
    s.cloud(560, 90, 0.7, 0.85);
    s.cloud(760, 250, 0.8, 0.8);
    s.hills(560, 36, 1.0, Colour::hex(0x9BE07A), Colour::hex(0x5DB34A), 0.9);
    s.hills(660, 30, 1.5, Colour::hex(0x7ED06A), Colour::hex(0x3F9140), 2.4);
    // Five round trees about 230 apart, each shifted up to 30 either way and set up to 30 lower.
    for (int i = 0; i < 5; ++i) s.tree(60 + i * 230 + s.uniform(-30, 30), 640 + s.uniform(0, 30), 0.9, Colour::hex(0x43A047), false);
    for (int i = 0; i < 30; ++i) {
        s.c.circle(s.uniform(0, kW), s.uniform(690, 765), 4);
        s.c.fill(i % 2 ? Colour::hex(0xFFFFFF) : Colour::hex(0xFFD43B));
        cairo_new_path(s.cr());
    }
}

// Soft pattern backgrounds for the panels behind menus and results.
void pattern(Scene& s, Colour top, Colour bottom, Colour dots) {
    // No end row is given, so the gradient covers the full height.
    s.sky(top, bottom);
    for (int i = 0; i < 40; ++i) {
        const double x = s.uniform(0, kW), y = s.uniform(0, kH), r = s.uniform(20, 90);
        s.c.glow(x, y, r, dots, 0.25);
    }
    // Diagonal stripes from (x, 768) to (x + 768, 0), 64 apart. Starting at x = -768 lets stripes
    // that begin left of the picture still cross its lower left.
    for (double x = -kH; x < kW; x += 64) {
        cairo_new_path(s.cr());
        cairo_move_to(s.cr(), x, kH);
        cairo_line_to(s.cr(), x + kH, 0);
        s.c.stroke(Colour{1, 1, 1}, 18, 0.05);
    }
    cairo_new_path(s.cr());
    s.vignette();
}

void sunburst(Scene& s, Colour centre, Colour edge, Colour rays) {
    // The background is the edge colour, darkening toward the bottom.
    s.sky(edge, edge.darker(0.25));
    for (int i = 0; i < 24; ++i) {
        // Wedges start every 2π/24 but are only π/24 wide, so rays and gaps alternate at equal
        // widths.
        const double a0 = i * 2 * M_PI / 24, a1 = a0 + M_PI / 24;
        cairo_new_path(s.cr());
        cairo_move_to(s.cr(), kW / 2, kH / 2);
        // A length of 1400 goes well past the half-diagonal of 640, so every wedge reaches beyond
        // the corners.
        cairo_line_to(s.cr(), kW / 2 + std::cos(a0) * 1400, kH / 2 + std::sin(a0) * 1400);
        cairo_line_to(s.cr(), kW / 2 + std::cos(a1) * 1400, kH / 2 + std::sin(a1) * 1400);
        cairo_close_path(s.cr());
        s.c.fill(rays, 0.18);
    }
    cairo_new_path(s.cr());
    s.c.glow(kW / 2, kH / 2, 520, centre, 0.85);
    s.vignette();
}

void versus(Scene& s) {
    cairo_rectangle(s.cr(), 0, 0, kW, kH);
    s.c.fill(Colour::hex(0x2356B8));
    cairo_new_path(s.cr());
    // The red part is a slanted quadrilateral. Its edge from (620, 0) to (404, 768) passes through
    // the centre at (512, 384), where the glow sits.
    cairo_move_to(s.cr(), 0, 0);
    cairo_line_to(s.cr(), 620, 0);
    cairo_line_to(s.cr(), 404, kH);
    cairo_line_to(s.cr(), 0, kH);
    cairo_close_path(s.cr());
    s.c.fillVertical(Colour::hex(0xF0524F), Colour::hex(0xA3222A), 0, kH);
    cairo_new_path(s.cr());
    cairo_move_to(s.cr(), 620, 0);
    cairo_line_to(s.cr(), 404, kH);
    s.c.stroke(Colour{1, 1, 1}, 14, 0.9);
    cairo_new_path(s.cr());
    s.c.glow(512, 384, 300, Colour::hex(0xFFE680), 0.6);
    s.sparkles(30, 0, kH, Colour::hex(0xFFFFFF));
    s.vignette();
}

// Sixty translucent bubbles, each with a small highlight up and to the left; no vignette is added.
void bubbles(Scene& s) {
    s.sky(Colour::hex(0x7FE0FF), Colour::hex(0x2F6FD6));
    for (int i = 0; i < 60; ++i) {
        const double x = s.uniform(0, kW), y = s.uniform(0, kH), r = s.uniform(6, 40);
        s.c.circle(x, y, r);
        s.c.fillRadial(Colour{1, 1, 1}, 0.05, Colour::hex(0xBFF3FF), 0.3, x, y, r);
        s.c.stroke(Colour{1, 1, 1}, 2, 0.5);
        cairo_new_path(s.cr());
        s.c.circle(x - r * 0.35, y - r * 0.35, r * 0.18);
        s.c.fill(Colour{1, 1, 1}, 0.7);
        cairo_new_path(s.cr());
    }
}

using ThemePainter = std::function<void(Scene&)>;

// Maps each theme word to the function that paints it. The lambdas fix the colours for the shared
// pattern and sunburst painters, and "share" draws the same picture as "menu".
const std::map<std::string, ThemePainter>& themes() {
    static const std::map<std::string, ThemePainter> table = {
        {"magic", magic},
        {"ocean", ocean},
        {"space", space},
        {"egypt", egypt},
        {"city", city},
        {"forest", forest},
        {"west", west},
        {"menu", menu},
        {"settings", [](Scene& s) { pattern(s, Colour::hex(0x6A5ACD), Colour::hex(0x2E2A6B), Colour::hex(0xB8A8FF)); }},
        {"versus", versus},
        {"common", [](Scene& s) { sunburst(s, Colour::hex(0xFFF3B0), Colour::hex(0x3B78C7), Colour::hex(0xFFFFFF)); }},
        {"gold", [](Scene& s) { sunburst(s, Colour::hex(0xFFF1A8), Colour::hex(0xD9822B), Colour::hex(0xFFE27A)); }},
        {"bubbles", bubbles},
        {"share", [](Scene& s) { menu(s); }},
    };
    return table;
}

}  // namespace

bool paintScene(Canvas& canvas, const ContentParams& params) {
    // With no fallback given, a missing "theme" reads as the function's default text and fails the
    // lookup unless a theme has that name.
    const std::string theme = params.text("theme");
    const auto it = themes().find(theme);
    // An unknown theme draws nothing and returns false, which fails the build.
    if (it == themes().end()) return false;
    // The generator is seeded from the theme word alone, not from the canvas size, so a theme's
    // random placements are the same at every output size.
    Scene scene{canvas, std::mt19937(textSeed(theme))};
    cairo_save(canvas.cr());
    // Maps artwork units onto the canvas. A canvas of 512 x 384 scales both axes by 0.5; a canvas
    // with another aspect ratio stretches the scene unevenly.
    cairo_scale(canvas.cr(), canvas.width() / kW, canvas.height() / kH);
    it->second(scene);
    // Restoring before the title puts the title back in canvas pixels.
    cairo_restore(canvas.cr());
    if (params.has("title")) {
        // The title is scaled by the width alone: on a 1024-wide canvas it sits at y = 110, 120
        // high, with a 9-wide outline.
        const double u = canvas.width() / kW;
        canvas.text(params.text("title"), canvas.width() / 2.0, 110 * u, 120 * u, Colour::hex(0xFFD43B),
                    Colour::hex(0x7A2E0E), 9 * u);
    }
    return true;
}

bool paintMap(Canvas& canvas, const ContentParams& params) {
    if (!paintScene(canvas, params)) return false;
    // Table points become map points as the level map places them: 480 x 320 over the whole
    // picture, y lifted by 20 and scaled by 0.8888889. The road joins every point; each
    // waypoint gets a stepping stone for its icon to stand on.
    const double sx = canvas.width() / 480.0, sy = canvas.height() / 320.0;
    // A trail point in canvas pixels; waypoint marks whether it gets a stepping stone.
    struct TrailPoint {
        double x, y;
        bool waypoint;
    };
    std::vector<TrailPoint> points;
    std::istringstream trail(params.text("trail"));
    std::string item;
    // Items are whitespace-separated "x,y,kind" triples; the road joins them in the order given.
    while (trail >> item) {
        double x = 0, y = 0;
        int kind = 0;
        // An item that does not give all three numbers is skipped without an error.
        if (std::sscanf(item.c_str(), "%lf,%lf,%d", &x, &y, &kind) != 3) continue;
        // Worked example on a 960 x 640 canvas (sx = sy = 2): the table point (240, 160) gives x =
        // 480 and y = 640 - 180 * 0.8888889 * 2 = 320. Kind 4 is the only kind that gets no stone.
        points.push_back({x * sx, canvas.height() - (y + 20) * 0.8888889 * sy, kind != 4});
    }
    cairo_t* cr = canvas.cr();
    // A road needs at least two points; with fewer, only stones are drawn.
    if (points.size() > 1) {
        cairo_new_path(cr);
        cairo_move_to(cr, points[0].x, points[0].y);
        for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
        // The same path is stroked three times, narrowing each time: a dark 26-wide shadow, a pale
        // 16-wide road and a dashed 4-wide centre line, so the later strokes sit inside the
        // earlier ones.
        canvas.stroke(Colour::hex(0x5A3A1E), 26, 0.35);
        canvas.stroke(Colour::hex(0xF7E3B5), 16, 0.9);
        const double dash[] = {14, 16};
        cairo_set_dash(cr, dash, 2, 0);
        canvas.stroke(Colour::hex(0xC08A4A), 4, 0.9);
        // Clearing the dash here keeps the stone outlines below solid.
        cairo_set_dash(cr, nullptr, 0, 0);
        cairo_new_path(cr);
    }
    // The stone radius follows the horizontal scale alone: 15 pixels at sx = 2.
    const double stone = 7.5 * sx;
    for (const TrailPoint& point : points) {
        if (!point.waypoint) continue;
        // The shadow disc is drawn 2 times sy lower before the stone, so it shows only below the
        // stone.
        canvas.circle(point.x, point.y + 2 * sy, stone);
        canvas.fill(Colour::hex(0x5A3A1E), 0.45);
        cairo_new_path(cr);
        canvas.circle(point.x, point.y, stone);
        canvas.fillRadial(Colour::hex(0xFFF8E6), 1, Colour::hex(0xE9C98F), 1, point.x, point.y - stone / 3, stone);
        canvas.stroke(Colour::hex(0x8A5A2B), 2.5, 0.9);
        cairo_new_path(cr);
    }
    return true;
}

bool paintFill(Canvas& canvas, const ContentParams& params) {
    // The path covers the whole canvas, so any alpha below 1 leaves the canvas's existing content
    // showing through.
    cairo_rectangle(canvas.cr(), 0, 0, canvas.width(), canvas.height());
    const Colour colour = Colour::parse(params.text("colour", "black"));
    if (params.has("edge")) {
        // The radial blend runs from the centre out to half the diagonal, so the edge colour is
        // reached exactly at the corners; the two alphas apply to the centre and edge colours.
        canvas.fillRadial(colour, params.number("alpha", 1), Colour::parse(params.text("edge")),
                          params.number("edgealpha", 1), canvas.width() / 2.0, canvas.height() / 2.0,
                          std::hypot(canvas.width(), canvas.height()) / 2);
    } else {
        canvas.fill(colour, params.number("alpha", 1));
    }
    cairo_new_path(canvas.cr());
    return true;
}

}  // namespace Brivel::content
