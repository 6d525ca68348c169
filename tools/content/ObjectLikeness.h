#pragma once

#include "tools/content/EmojiFont.h"
#include "tools/content/ObjectCatalogue.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace Brivel::content {

// An object's picture as a searching eye takes it in on the playfield: shrunk until its longer
// side is kPrintSide pixels and centred in a square of that side. Each pixel holds the
// premultiplied colour and cover (0-1) and the slope of its lightness over a mid-grey field,
// which carries the drawing's lines where two colours agree.
struct LikenessPrint {
    static constexpr int kPrintSide = 16;
    static constexpr int kChannels = 6;  // red, green, blue, cover, slope across, slope down
    std::array<float, kPrintSide * kPrintSide * kChannels> pixels{};
};

LikenessPrint likenessPrint(const EmojiBitmap& glyph);

// How far apart two prints look: the root mean square of their channel differences, slopes
// counting kSlopeWeight times, and the smaller of the two with one print mirrored (a round
// mirrors objects). 0 is the same picture; closer than kLookAlikeDistance, two objects pass
// for each other at a glance. Two drawings of one kind of thing can lie far apart all the
// same: the pairs players took for each other are listed beside the measure.
double likenessDistance(const LikenessPrint& a, const LikenessPrint& b);
constexpr double kSlopeWeight = 3;
constexpr double kLookAlikeDistance = 0.18;

struct LikenessPair {
    const CatalogueObject* first = nullptr;
    const CatalogueObject* second = nullptr;
    double distance = 0;
    bool seenAlike = false;  // listed as taken for each other, whatever the distance

    bool passesFor(double limit) const { return seenAlike || distance < limit; }
};

// The pairs of objects whose pictures pass for each other, nearest first, wherever they lie.
// An emoji the shared emoji font lacks is logged and leaves no pairs at all.
std::vector<LikenessPair> alikePairs(const ObjectCatalogue& catalogue, double limit = kLookAlikeDistance);
// Of those, the pairs a round can show together where a tap on one may count wrong for the
// other: what the catalogue must not hold.
std::vector<LikenessPair> lookAlikes(const ObjectCatalogue& catalogue, double limit = kLookAlikeDistance);
std::vector<LikenessPair> lookAlikes(const ObjectCatalogue& catalogue, std::vector<LikenessPair> alike);
// The closest pairs that a round can show together and a tap cannot stand in for, nearest
// first, for looking at: at most count.
std::vector<LikenessPair> nearestPairs(const ObjectCatalogue& catalogue, std::size_t count);

// A PNG of the pairs side by side at a round's size, with their distances; false when it
// cannot be written.
bool writeLikenessSheet(const std::vector<LikenessPair>& pairs, const std::string& path);

}  // namespace Brivel::content
