// The pieces of the selling screens carry their plates where the screens draw numbers and captions.
#include "tools/content/Painters.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

using namespace Brivel::content;

namespace {

struct Pixel {
    std::uint8_t r, g, b, a;
};

Pixel pixelAt(const Canvas& canvas, int x, int y) {
    const std::vector<std::uint8_t> bytes = canvas.rgba();
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(canvas.width()) +
                            static_cast<std::size_t>(x)) * 4;
    return Pixel{bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
}

bool dark(const Pixel& p) { return p.a == 255 && p.r < 130 && p.g < 130 && p.b < 130; }

}  // namespace

TEST(StorePainters, PlatesStandWhereTheScreensPutTheirNumbers) {
    struct Case {
        const char* recipe;
        int width, height;
        std::vector<std::pair<std::string, std::string>> params;
        std::array<int, 2> darkPoint;  // picture pixels, rows from the top
        std::array<int, 2> clearPoint;
    };
    const Case cases[] = {
        // The card's count badge at (20, 89) from its centre; nothing below the card's foot.
        {"buycard", 128, 228, {{"icon", "1F441"}, {"colour", "#3A8DDE"}}, {84, 25}, {64, 222}},
        // The row's price plate at (435, 80) from its lower-left corner; the corner itself is clear.
        {"buyrow", 560, 120, {{"item", "1"}, {"style", "paper"}}, {470, 40}, {0, 0}},
        // The board's coin plate under the title, where the counter stands at (380, 529).
        {"pauseboard", 710, 640, {{"style", "board"}, {"title", "Paused"}, {"ribbon", "0.12"}, {"inneralpha", "0"}},
         {400, 111}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        ContentParams params;
        for (const auto& [key, value] : c.params) params.set(key, value);
        const Painter painter = findPainter(c.recipe);
        ASSERT_NE(painter, nullptr);
        Canvas canvas(c.width, c.height);
        ASSERT_TRUE(painter(canvas, params));
        EXPECT_TRUE(dark(pixelAt(canvas, c.darkPoint[0], c.darkPoint[1])));
        EXPECT_EQ(pixelAt(canvas, c.clearPoint[0], c.clearPoint[1]).a, 0);
    }
    Canvas::releaseSharedCaches();
}
