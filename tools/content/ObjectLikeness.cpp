/*
 * Measures how alike the objects' emoji look, to list pairs that players could confuse in a round
 * and draw them on a sheet. likenessPrint reduces each glyph from EmojiFont to a small square
 * print holding premultiplied colour, alpha and two lightness slopes per pixel. likenessDistance
 * compares two prints both straight and mirrored and keeps the nearer result. measuredPairs prints
 * each catalogue emoji once, measures every pair a filter keeps and sorts them nearest first.
 * alikePairs, lookAlikes and nearestPairs narrow that list by a distance limit or by whether a
 * round could show both objects and a tap would count wrong, and writeLikenessSheet renders any
 * such list as a PNG. The emoji font must be open before any pair can be measured.
 */
#include "tools/content/ObjectLikeness.h"

#include "engine/base/CCLog.h"
#include "tools/content/Canvas.h"
#include "tools/content/ImageFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

using engine2d::ccLog;
using engine2d::LogLevel;

namespace Brivel::content {
namespace {

constexpr int kSide = LikenessPrint::kPrintSide;
constexpr int kChannels = LikenessPrint::kChannels;

// Where one glyph pixel falls along an axis of the print: the print pixels it overlaps and by
// how much of a print pixel.
struct Span {
    int first = 0;
    int second = 0;
    double firstShare = 0;
    double secondShare = 0;
};

// Takes the byte at the given shift as 0 to 1; for example, 0x80 gives about 0.502.
float channel(std::uint32_t pixel, int shift) { return static_cast<float>((pixel >> shift) & 0xFF) / 255.0f; }

// The mean squared difference of two prints' channels, and of the first and the second
// mirrored (whose slopes across turn round).
std::pair<double, double> squaredDistances(const LikenessPrint& a, const LikenessPrint& b) {
    // Both sums are built in one pass over the prints.
    double straight = 0;
    double mirrored = 0;
    const auto slopes = [](const float* p, const float* q, float across) {
        // Slope differences are weighted by kSlopeWeight squared against the colour channels.
        const double x = p[4] - across;
        const double y = p[5] - q[5];
        return kSlopeWeight * kSlopeWeight * (x * x + y * y);
    };
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const float* p = &a.pixels[static_cast<std::size_t>((y * kSide + x) * kChannels)];
            const float* q = &b.pixels[static_cast<std::size_t>((y * kSide + x) * kChannels)];
            // m reads b at the same row but column kSide - 1 - x, so b flipped left to right.
            const float* m = &b.pixels[static_cast<std::size_t>((y * kSide + kSide - 1 - x) * kChannels)];
            for (int c = 0; c < 4; ++c) {
                straight += (p[c] - q[c]) * (p[c] - q[c]);
                mirrored += (p[c] - m[c]) * (p[c] - m[c]);
            }
            straight += slopes(p, q, q[4]);
            // Mirroring reverses the x axis, so the mirrored print's horizontal slope changes sign
            // while its vertical slope does not.
            mirrored += slopes(p, m, -m[4]);
        }
    }
    // Dividing by every value of a print, slope channels included, makes the result a mean.
    constexpr double kValues = kSide * kSide * kChannels;
    return {straight / kValues, mirrored / kValues};
}

// Every object's print, by emoji; false with a log line when the font lacks one.
bool printsOf(const ObjectCatalogue& catalogue, std::map<char32_t, LikenessPrint>& prints) {
    for (const CatalogueObject& object : catalogue.objects()) {
        // Objects sharing an emoji are printed only once.
        if (prints.count(object.emoji) != 0) continue;
        const auto glyph = EmojiFont::shared().glyph(object.emoji);
        // glyph also returns null when the font was never opened, so the first object fails here
        // in that case too.
        if (!glyph) {
            ccLog(LogLevel::Error, "content", "object '%s': the emoji font has no U+%X", object.name().c_str(),
                  static_cast<unsigned>(object.emoji));
            return false;
        }
        prints.emplace(object.emoji, likenessPrint(*glyph));
    }
    return true;
}

// Pictures players took for each other though their prints lie apart: two drawings of one kind
// of thing, which the prints do not see.
constexpr std::pair<char32_t, char32_t> kSeenAlike[] = {
    {0x2615, 0x1F375},  // a cup of coffee and a teacup, both steaming
};

// The order of the pair does not matter.
bool seenAlike(char32_t a, char32_t b) {
    return std::any_of(std::begin(kSeenAlike), std::end(kSeenAlike), [a, b](const auto& pair) {
        return (pair.first == a && pair.second == b) || (pair.first == b && pair.second == a);
    });
}

// Every pair of objects the filter lets through, with the distance of their prints, nearest
// first; empty when the font lacks an emoji.
template <typename Filter>
std::vector<LikenessPair> measuredPairs(const ObjectCatalogue& catalogue, Filter keep) {
    std::map<char32_t, LikenessPrint> prints;
    if (!printsOf(catalogue, prints)) return {};
    const auto& objects = catalogue.objects();
    std::vector<LikenessPair> pairs;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Starting j after i measures each unordered pair once and never an object against itself.
        // Two objects with the same emoji measure 0.
        for (std::size_t j = i + 1; j < objects.size(); ++j) {
            const CatalogueObject& a = objects[i];
            const CatalogueObject& b = objects[j];
            if (!keep(a, b)) continue;
            // at cannot miss, because printsOf gave every emoji a print.
            const double distance = likenessDistance(prints.at(a.emoji), prints.at(b.emoji));
            pairs.push_back(LikenessPair{&a, &b, distance, seenAlike(a.emoji, b.emoji)});
        }
    }
    // A stable sort keeps catalogue order among equal distances. The pointers point into
    // catalogue.objects() and stay valid while the catalogue is unchanged.
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const LikenessPair& x, const LikenessPair& y) { return x.distance < y.distance; });
    return pairs;
}

// Whether a round can show both objects and a tap on one can count wrong for the other.
bool confusableInARound(const ObjectCatalogue& catalogue, const CatalogueObject& a, const CatalogueObject& b) {
    // A pair is confusable unless each object answers the other's board tags, that is, unless a
    // tap on either would count for both.
    return catalogue.canShareRound(a, b) && !(a.answers(b) && b.answers(a));
}

}  // namespace

LikenessPrint likenessPrint(const EmojiBitmap& glyph) {
    LikenessPrint print;
    // An empty glyph leaves the print as default-constructed.
    if (glyph.width <= 0 || glyph.height <= 0) return print;
    // An area average: each glyph pixel, a square of scale print pixels, adds to the one or two
    // print pixels it overlaps along each axis by the overlap. The shorter side is centred.
    const double scale = static_cast<double>(kSide) / std::max(glyph.width, glyph.height);
    const auto spans = [scale](int length) {
        const double start = (kSide - length * scale) / 2;
        std::vector<Span> out(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i) {
            const double from = start + i * scale;
            const double to = from + scale;
            Span& span = out[static_cast<std::size_t>(i)];
            // The clamps keep the last glyph pixel inside: its end lands on kSide exactly, which
            // would floor to one past the last print pixel.
            span.first = std::clamp(static_cast<int>(std::floor(from)), 0, kSide - 1);
            span.second = std::clamp(static_cast<int>(std::floor(to)), 0, kSide - 1);
            // When both ends fall in one print pixel, that pixel takes the whole scale; otherwise
            // the overlap splits at the pixel boundary.
            span.firstShare = span.first == span.second ? scale : span.first + 1 - from;
            span.secondShare = span.first == span.second ? 0 : to - (span.first + 1);
        }
        return out;
    };
    const std::vector<Span> columns = spans(glyph.width);
    const std::vector<Span> rows = spans(glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
        const Span& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < glyph.width; ++x) {
            const Span& column = columns[static_cast<std::size_t>(x)];
            const std::uint32_t pixel = glyph.pixels[static_cast<std::size_t>(y) * glyph.width + x];
            // Stored as red, green, blue and alpha, with the colours still premultiplied as in the
            // bitmap.
            const float values[4] = {channel(pixel, 16), channel(pixel, 8), channel(pixel, 0), channel(pixel, 24)};
            const int ys[2] = {row.first, row.second};
            const double yShares[2] = {row.firstShare, row.secondShare};
            const int xs[2] = {column.first, column.second};
            const double xShares[2] = {column.firstShare, column.secondShare};
            for (int j = 0; j < 2; ++j) {
                for (int i = 0; i < 2; ++i) {
                    // The product of the two axis shares is the overlap area, so a print pixel
                    // fully covered by glyph pixels (each adding at most scale squared) sums to a
                    // weight of 1, and its values stay averages.
                    const float share = static_cast<float>(yShares[j] * xShares[i]);
                    if (share <= 0) continue;
                    float* out = &print.pixels[static_cast<std::size_t>((ys[j] * kSide + xs[i]) * kChannels)];
                    for (int c = 0; c < 4; ++c) out[c] += values[c] * share;
                }
            }
        }
    }
    // Lightness over mid grey, then its slopes; outside the square is the grey field.
    std::array<float, kSide * kSide> lightness{};
    for (int i = 0; i < kSide * kSide; ++i) {
        float* pixel = &print.pixels[static_cast<std::size_t>(i * kChannels)];
        // The clamp caps sums that rounding pushed past 1.
        for (int c = 0; c < 4; ++c) pixel[c] = std::min(pixel[c], 1.0f);
        // Adding (1 - alpha) * 0.5 to premultiplied colour composites it over mid grey, so a
        // transparent pixel has lightness 0.5; the weights are the usual luma weights.
        const float field = 0.5f * (1 - pixel[3]);
        lightness[static_cast<std::size_t>(i)] =
            0.299f * (pixel[0] + field) + 0.587f * (pixel[1] + field) + 0.114f * (pixel[2] + field);
    }
    const auto at = [&lightness](int x, int y) {
        // Outside the print counts as 0.5, the same as transparent, so a glyph touching the border
        // slopes there as it does inside.
        return x < 0 || y < 0 || x >= kSide || y >= kSide ? 0.5f : lightness[static_cast<std::size_t>(y * kSide + x)];
    };
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            float* pixel = &print.pixels[static_cast<std::size_t>((y * kSide + x) * kChannels)];
            // Central differences between the neighbours on either side, so each slope lies
            // between -1 and 1.
            pixel[4] = at(x + 1, y) - at(x - 1, y);
            pixel[5] = at(x, y + 1) - at(x, y - 1);
        }
    }
    return print;
}

double likenessDistance(const LikenessPrint& a, const LikenessPrint& b) {
    const auto [straight, mirrored] = squaredDistances(a, b);
    // Taking the smaller distance makes a picture and its mirror image count as alike; the square
    // root turns the mean square into a root mean square.
    return std::sqrt(std::min(straight, mirrored));
}

std::vector<LikenessPair> alikePairs(const ObjectCatalogue& catalogue, double limit) {
    // Every pair is measured, including pairs that could never share a round.
    std::vector<LikenessPair> pairs =
        measuredPairs(catalogue, [](const CatalogueObject&, const CatalogueObject&) { return true; });
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                               [limit](const LikenessPair& pair) { return !pair.passesFor(limit); }),
                pairs.end());
    return pairs;
}

std::vector<LikenessPair> lookAlikes(const ObjectCatalogue& catalogue, double limit) {
    // The distance filter runs first, then the round filter.
    return lookAlikes(catalogue, alikePairs(catalogue, limit));
}

// Takes the list by value and returns it filtered, in its original order.
std::vector<LikenessPair> lookAlikes(const ObjectCatalogue& catalogue, std::vector<LikenessPair> pairs) {
    pairs.erase(std::remove_if(pairs.begin(), pairs.end(),
                               [&catalogue](const LikenessPair& pair) {
                                   return !confusableInARound(catalogue, *pair.first, *pair.second);
                               }),
                pairs.end());
    return pairs;
}

// Confusable pairs are filtered before sorting, so this returns the count nearest among them; a
// count of 0 gives an empty list.
std::vector<LikenessPair> nearestPairs(const ObjectCatalogue& catalogue, std::size_t count) {
    std::vector<LikenessPair> pairs =
        measuredPairs(catalogue, [&catalogue](const CatalogueObject& a, const CatalogueObject& b) {
            return confusableInARound(catalogue, a, b);
        });
    if (pairs.size() > count) pairs.resize(count);
    return pairs;
}

bool writeLikenessSheet(const std::vector<LikenessPair>& pairs, const std::string& path) {
    // Each pair on a field-coloured cell: both pictures at a round's size (60 points on a phone,
    // 120 pixels), their prints enlarged beneath, names and distance.
    constexpr int kColumns = 4, kCellWidth = 300, kCellHeight = 250, kShown = 120, kPrintShown = 60;
    // Rows are found by ceiling division, with at least one, so 9 pairs take 3 rows and an empty
    // list still gives one blank row, 1200 by 250.
    const int rows = std::max(1, static_cast<int>((pairs.size() + kColumns - 1) / kColumns));
    Canvas sheet(kColumns * kCellWidth, rows * kCellHeight);
    cairo_rectangle(sheet.cr(), 0, 0, sheet.width(), sheet.height());
    sheet.fill(Colour::hex(0x3A3F4B));
    // The path is cleared after each fill so the next rectangle starts on its own.
    cairo_new_path(sheet.cr());
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const double x = static_cast<double>(i % kColumns) * kCellWidth;
        const double y = static_cast<double>(i / kColumns) * kCellHeight;
        cairo_rectangle(sheet.cr(), x + 4, y + 4, kCellWidth - 8, kCellHeight - 8);
        // The cell colour tells pairs that pass kLookAlikeDistance from those that do not.
        sheet.fill(pairs[i].passesFor(kLookAlikeDistance) ? Colour::hex(0xC9B28A) : Colour::hex(0x9DB38A));
        cairo_new_path(sheet.cr());
        const CatalogueObject* objects[2] = {pairs[i].first, pairs[i].second};
        for (int k = 0; k < 2; ++k) {
            // The two pictures sit at x + 20 and x + 160, with each print drawn 30 px in from its
            // picture.
            const double ox = x + 20 + k * (kShown + 20);
            sheet.emoji(objects[k]->emoji, ox, y + 12, kShown, kShown);
            // The glyph comes from the shared cache, but its print is computed again for drawing.
            const auto glyph = EmojiFont::shared().glyph(objects[k]->emoji);
            if (!glyph) continue;
            const LikenessPrint print = likenessPrint(*glyph);
            constexpr double cell = static_cast<double>(kPrintShown) / kSide;
            for (int py = 0; py < kSide; ++py) {
                for (int px = 0; px < kSide; ++px) {
                    const float* p = &print.pixels[static_cast<std::size_t>((py * kSide + px) * kChannels)];
                    // Transparent print cells are skipped, which also keeps the division below
                    // from dividing by zero.
                    if (p[3] <= 0) continue;
                    cairo_rectangle(sheet.cr(), ox + 30 + px * cell, y + 140 + py * cell, cell, cell);
                    // Print colours are premultiplied, so dividing by alpha gives the straight
                    // colour that cairo's rgba source expects.
                    cairo_set_source_rgba(sheet.cr(), p[0] / p[3], p[1] / p[3], p[2] / p[3], p[3]);
                    cairo_fill(sheet.cr());
                }
            }
        }
        // snprintf cuts a long label to 159 bytes.
        char label[160];
        std::snprintf(label, sizeof label, "%s  %s  %.3f%s", objects[0]->name().c_str(),
                      objects[1]->name().c_str(), pairs[i].distance, pairs[i].seenAlike ? " seen" : "");
        cairo_select_font_face(sheet.cr(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(sheet.cr(), 13);
        cairo_set_source_rgb(sheet.cr(), 0, 0, 0);
        cairo_move_to(sheet.cr(), x + 12, y + kCellHeight - 18);
        cairo_show_text(sheet.cr(), label);
    }
    // The PNG is encoded in memory first. The stream state then covers both the open and the
    // write, so one check reports either failure.
    const std::vector<std::uint8_t> bytes = encodePng(sheet);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) ccLog(LogLevel::Error, "content", "cannot write '%s'", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace Brivel::content
