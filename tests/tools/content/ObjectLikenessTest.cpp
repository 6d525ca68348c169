// Objects a player cannot tell apart at a glance never meet in one round.
#include "tools/content/ContentBuilder.h"
#include "tools/content/EmojiFont.h"
#include "tools/content/ObjectCatalogue.h"
#include "tools/content/ObjectLikeness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Brivel::content;

namespace {

std::shared_ptr<const EmojiBitmap> glyphOf(char32_t emoji) {
    EXPECT_TRUE(EmojiFont::shared().open(BuildOptions().emojiFont));
    return EmojiFont::shared().glyph(emoji);
}

std::string describe(const LikenessPair& pair) {
    char distance[32];
    std::snprintf(distance, sizeof distance, "%.3f", pair.distance);
    return pair.first->name() + " and " + pair.second->name() + " (" + distance +
           (pair.seenAlike ? ", taken for each other by players)" : ")");
}

// The glyph with each pixel's colour and cover changed.
template <typename Change>
EmojiBitmap changed(const EmojiBitmap& glyph, Change change) {
    EmojiBitmap out = glyph;
    for (std::uint32_t& pixel : out.pixels) pixel = change(pixel);
    return out;
}

}  // namespace

TEST(ObjectLikeness, PrintsKeepColourAndLinesAndForgetMirrorAndSize) {
    const auto apple = glyphOf(0x1F34E);
    ASSERT_NE(apple, nullptr);
    EmojiBitmap mirrored = *apple;
    for (int y = 0; y < mirrored.height; ++y) {
        const auto row = mirrored.pixels.begin() + static_cast<std::ptrdiff_t>(y) * mirrored.width;
        std::reverse(row, row + mirrored.width);
    }
    EmojiBitmap doubled;
    doubled.width = apple->width * 2;
    doubled.height = apple->height * 2;
    for (int y = 0; y < doubled.height; ++y) {
        for (int x = 0; x < doubled.width; ++x) {
            doubled.pixels.push_back(apple->pixels[static_cast<std::size_t>(y / 2 * apple->width + x / 2)]);
        }
    }
    // The same shape and lines in other colours, and the same shape in one colour without lines.
    const EmojiBitmap blue = changed(*apple, [](std::uint32_t p) {
        return (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
    });
    const EmojiBitmap flat = changed(*apple, [](std::uint32_t p) {
        const std::uint32_t a = p >> 24;
        return a << 24 | (a * 200 / 255) << 16 | (a * 40 / 255) << 8 | (a * 40 / 255);
    });
    const struct {
        const char* name;
        const EmojiBitmap& picture;
        bool alike;
    } cases[] = {
        {"the apple", *apple, true},
        {"the apple mirrored", mirrored, true},
        {"the apple twice the size", doubled, true},
        {"a blue apple", blue, false},
        {"an apple of one flat red", flat, false},
    };
    const LikenessPrint print = likenessPrint(*apple);
    for (const auto& c : cases) {
        const double distance = likenessDistance(print, likenessPrint(c.picture));
        if (c.alike) {
            EXPECT_LT(distance, kLookAlikeDistance / 4) << c.name;
        } else {
            EXPECT_GT(distance, kLookAlikeDistance) << c.name;
        }
    }
}

// A round lays out the general packs and its theme's pack; a tap on a look-alike counts as
// wrong unless both answer the same tags. Such a pair needs a picture of its own, or a line in
// the pack lists that keeps it out of one round.
TEST(ObjectLikeness, ObjectsThatCanShareARoundDoNotLookAlike) {
    const fs::path content = BRIVEL_TEST_CONTENT_DIR;
    ObjectCatalogue catalogue;
    ASSERT_TRUE(catalogue.load((content / "art/objects.txt").string(), (content / "data/ios/info.txt").string(),
                               (content / "data/ios/special.txt").string()));
    for (const CatalogueObject& object : catalogue.objects()) {
        ASSERT_NE(glyphOf(object.emoji), nullptr) << object.name();
    }
    const std::vector<LikenessPair> all = alikePairs(catalogue);
    std::ostringstream alike;
    for (const LikenessPair& pair : lookAlikes(catalogue, all)) alike << "\n  " << describe(pair);
    EXPECT_TRUE(alike.str().empty()) << "objects that can share a round look alike:" << alike.str();

    // A pair kept apart that no longer looks alike needs no line.
    for (const auto& kept : catalogue.keptApart()) {
        const bool found = std::any_of(all.begin(), all.end(), [&kept](const LikenessPair& pair) {
            return (pair.first->name() == kept.first && pair.second->name() == kept.second) ||
                   (pair.first->name() == kept.second && pair.second->name() == kept.first);
        });
        EXPECT_TRUE(found) << kept.first << " and " << kept.second << " are kept apart but no longer look alike";
    }
}
