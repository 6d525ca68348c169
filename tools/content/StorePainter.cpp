// Pieces of the screens that sell items: the pause board, its fast-buy cards and the shop's rows.
// Their wells and plates sit where the screens put the counters, prices and captions on them.
#include "tools/content/Painters.h"

#include "tools/content/PainterParams.h"

#include <algorithm>

namespace Brivel::content {
namespace {

constexpr char32_t kCoin = 0x1FA99;
constexpr char32_t kScroll = 0x1F4DC;

// A rounded plate with a gold rim, for numbers drawn over it.
void plate(Canvas& c, double x, double y, double w, double h, const Colour& colour) {
    c.roundedRect(x, y, w, h, h / 2);
    c.fillVertical(colour.lighter(0.15), colour.darker(0.25), y, y + h);
    c.stroke(Colour::hex(0xF6C342), std::max(2.0, h * 0.08));
    cairo_new_path(c.cr());
}

// A glossy rounded button face.
void buttonFace(Canvas& c, double x, double y, double w, double h, const Colour& colour) {
    c.roundedRect(x, y, w, h, h / 2);
    c.fillVertical(colour.lighter(0.3), colour.darker(0.1), y, y + h);
    c.stroke(colour.darker(0.4), std::max(1.5, h * 0.07));
    c.roundedRect(x + h * 0.2, y + h * 0.1, w - h * 0.4, h * 0.35, h * 0.17);
    c.fill(Colour{1, 1, 1}, 0.3);
    cairo_new_path(c.cr());
}

// A sunken sheet on a board.
void well(Canvas& c, double x, double y, double w, double h, const Colour& colour) {
    c.roundedRect(x, y, w, h, 18);
    c.fill(colour.darker(0.35), 0.5);
    c.roundedRect(x + 3, y + 4, w - 6, h - 7, 16);
    c.fill(colour, 0.92);
    cairo_new_path(c.cr());
}

}  // namespace

// A fast-buy card around its centre: one solid face holding the icon, the count badge in its
// top-right corner, the price with its coin and a Buy button face. The pause boards place the
// counts 12 to 23 right of the centre and 87 to 90 above it, the price's foot at (-15, -25) and
// the caption at (-5, -45). The versus cards stand 105 apart and above its "give up": the face is
// narrower than that and ends 66 below the centre. The frame keeps the room around the face that
// the boards lay out against, and the button takes only taps on the face (game/ui/ButtonFaces).
bool paintBuyCard(Canvas& c, const ContentParams& params) {
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    const auto at = [&](double x, double y) { return std::pair<double, double>{cx + x, cy - y}; };
    const Colour colour = colourOf(params, "colour", "blue");
    const auto [left, top] = at(-48, 110);
    c.roundedRect(left, top, 96, 176, 18);
    c.fill(Colour::hex(0xFFFFFF));
    c.roundedRect(left + 5, top + 5, 86, 166, 14);
    c.fillRadial(colour.lighter(0.45), 1, colour.darker(0.15), 1, cx - 10, cy - 40, 120);
    cairo_new_path(c.cr());
    const auto points = params.codePoints("icon");
    if (!points.empty()) c.emoji(points.front(), cx - 33, cy - 68, 66, 66);
    const auto [priceX, priceY] = at(-42, -3);
    c.roundedRect(priceX, priceY, 84, 26, 13);
    c.fill(Colour{0, 0, 0}, 0.35);
    cairo_new_path(c.cr());
    c.emoji(kCoin, cx + 16, cy + 3, 22, 22);
    const auto [buyX, buyY] = at(-40, -32);
    buttonFace(c, buyX, buyY, 70, 28, Colour::hex(0x4CB944));
    // The digits draw a little above their cell's middle.
    const auto [badgeX, badgeY] = at(-8, 106);
    plate(c, badgeX, badgeY, 54, 34, Colour::hex(0x24486A));
    return true;
}

// A shop row bar: the picture's left holds the icon and the text; a price plate and a Buy button
// face stand at the right, where the row puts its price and caption. item=1 (rows bought with
// coins) adds a coin before the price and a count badge at the icon's lower corner.
bool paintBuyRow(Canvas& c, const ContentParams& params) {
    if (!paintPanel(c, params)) return false;
    const double h = c.height();
    const auto y = [h](double up) { return h - up; };
    const bool item = params.has("item");
    // Item prices run right from a coin; the packs' prices stand centred above their names' line,
    // on a lower plate that ends short of where the names end.
    if (item) {
        plate(c, 400, y(114), 148, 50, Colour::hex(0x7A4A22));
    } else {
        plate(c, 404, y(114), 136, 38, Colour::hex(0x7A4A22));
    }
    buttonFace(c, 420, y(58), 110, 36, Colour::hex(0xFFD75E));
    if (item) {
        c.emoji(kCoin, 406, y(93), 26, 26);
        plate(c, 98, y(42), 56, 34, Colour::hex(0x24486A));
    }
    return true;
}

// The pause board: a titled board whose frame band carries the coin plate under the title, a
// missions sheet in the middle and an item shelf below. Drawn at the board's layout size.
bool paintPauseBoard(Canvas& c, const ContentParams& params) {
    if (!paintPanel(c, params)) return false;
    const double w = c.width();
    const Colour sheet = Colour::parse(params.text("inner", "#FFF8E7"));
    plate(c, 262, 89, 208, 42, Colour::hex(0x24486A));
    c.emoji(kCoin, 268, 90, 40, 40);
    well(c, 42, 136, w - 84, 180, sheet);
    c.emoji(kScroll, 136, 150, 96, 96);
    c.text(params.text("missions", "Missions"), 184, 276, 30, Colour::hex(0x244861), Colour{1, 1, 1}, 3, 240);
    cairo_move_to(c.cr(), 330, 152);
    cairo_line_to(c.cr(), 330, 300);
    c.stroke(Colour::hex(0x244861), 2, 0.25);
    cairo_new_path(c.cr());
    well(c, 42, 326, w - 84, 222, sheet);
    return true;
}

}  // namespace Brivel::content
