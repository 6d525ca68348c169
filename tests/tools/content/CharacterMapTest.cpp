#include "tools/content/Canvas.h"
#include "tools/content/FontMaker.h"
#include "tools/content/InventoryFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace Brivel::content;

namespace {

// The caption atlas's symbol cells, as the game's texts use them: ':' the times sign of "x3",
// ';' the plus sign of "+1" and ";600:2". Each is told by where its ink is around the centre of
// its cell: a plus on both axes, a cross on both diagonals.
TEST(CharacterMap, TheCaptionAtlasDrawsTimesForColonAndPlusForSemicolon) {
    InventoryFile inventory;
    ASSERT_TRUE(inventory.load((std::filesystem::path(BRIVEL_TEST_CONTENT_DIR) / "inventory.txt").string()));
    const InventoryEntry* atlas = nullptr;
    for (const InventoryEntry& entry : inventory.entries()) {
        if (entry.path == "UI/labelatlas_1.png") atlas = &entry;
    }
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->params.text("chars"), "0123456789:;");
    {
        Canvas canvas(atlas->width, atlas->height);
        ASSERT_TRUE(paintCharMap(canvas, atlas->params));
        const std::vector<std::uint8_t> pixels = canvas.rgba();
        const int cell = atlas->width / 12;
        const auto inked = [&](int index, int dx, int dy) {
            const int x = index * cell + cell / 2 + dx;
            const int y = atlas->height / 2 + dy;
            return pixels[static_cast<std::size_t>((y * atlas->width + x) * 4 + 3)] > 128;
        };
        constexpr int d = 16;  // pixels from the centre
        const int times = 10, plus = 11;
        for (int sx : {-1, 1}) {
            EXPECT_TRUE(inked(plus, sx * d, 0));
            EXPECT_TRUE(inked(plus, 0, sx * d));
            EXPECT_FALSE(inked(plus, sx * d, d));
            EXPECT_FALSE(inked(plus, sx * d, -d));
            EXPECT_TRUE(inked(times, sx * d / 2 + sx * 4, d / 2 + 4));
            EXPECT_TRUE(inked(times, sx * d / 2 + sx * 4, -d / 2 - 4));
            EXPECT_FALSE(inked(times, sx * d, 0));
        }
    }
    Canvas::releaseSharedCaches();
}

}  // namespace
