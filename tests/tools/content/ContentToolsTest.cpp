// The generator's parts on small inputs.
#include "engine/base/CCLog.h"
#include "tests/support/TestFiles.h"
#include "tools/content/InventoryFile.h"
#include "tools/content/Painters.h"
#include "tools/content/SheetPacker.h"
#include "tools/content/SoundRecipes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace Brivel::content;

TEST(SheetPacker, PlacesEveryRectangleInsideTheSheetWithoutOverlap) {
    std::vector<PackedRect> rects;
    // Example: i = 1 gives a 57×68 rectangle. Widths range over 20–109 and heights over 15–84, so
    // sizes vary widely.
    for (int i = 0; i < 60; ++i) rects.push_back(PackedRect{0, 0, 20 + (i * 37) % 90, 15 + (i * 53) % 70});
    int width = 0, height = 0;
    ASSERT_TRUE(packRectangles(rects, 2, 2048, width, height));
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const PackedRect& a = rects[i];
        EXPECT_GE(a.x, 0);
        EXPECT_LE(a.x + a.width, width);
        EXPECT_LE(a.y + a.height, height);
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            const PackedRect& b = rects[j];
            // Two rectangles are apart when one lies wholly to the left of, right of, above or
            // below the other. Touching edges count as apart.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
    std::vector<PackedRect> tooWide = {PackedRect{0, 0, 3000, 10}};
    // A rectangle 3000 wide cannot fit within the 2048 limit, so packing must fail.
    EXPECT_FALSE(packRectangles(tooWide, 2, 2048, width, height));
}

TEST(InventoryFile, ReadsLinesWithQuotedValuesAndRejectsBadOnes) {
    const testsupport::TempDirectory folder(fs::path(), "brivel-tools-test");
    const struct {
        const char* text;
        bool ok;
    } cases[] = {
        {"sheet UI/A\nframe a.png button 10x20 label=\"Two words\" colour=red\n", true},
        {"frame a.png button 10x20\n", false},                   // a frame outside a sheet
        {"image b.png scene 10\n", false},                       // a size without height
        {"image b.png scene 10x10 label=\"open\n", false},       // an unterminated quote
        {"wrong b.png scene 10x10\n", false},                    // an unknown line kind
        {"# a comment\n\nlater animation/A.ExportJson armature\n", true},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file before it is loaded.
        std::ofstream(folder.file("inventory.txt")) << c.text;
        int logged = 0;
        // The sink counts log messages during the load and is restored afterwards, so a bad file
        // must log exactly one message and a good file none.
        const auto previous = engine2d::ccSetLogSink([&](engine2d::LogLevel, const char*, const char*) { ++logged; });
        InventoryFile file;
        EXPECT_EQ(file.load(folder.file("inventory.txt")), c.ok) << c.text;
        engine2d::ccSetLogSink(previous);
        EXPECT_EQ(logged, c.ok ? 0 : 1) << "one line names the bad line: " << c.text;
    }
    // Reloads the first case to check its values: the quoted label keeps its blank, and "10x20"
    // splits into width and height.
    std::ofstream(folder.file("inventory.txt")) << cases[0].text;
    InventoryFile file;
    ASSERT_TRUE(file.load(folder.file("inventory.txt")));
    ASSERT_EQ(file.framesOf(0).size(), 1u);
    const InventoryEntry& frame = *file.framesOf(0)[0];
    EXPECT_EQ(frame.params.text("label"), "Two words");
    EXPECT_EQ(frame.width, 10);
    EXPECT_EQ(frame.height, 20);
}

TEST(SoundRecipes, TunesFoldTheirTailSoTheLoopHasNoJump) {
    ContentParams params;
    params.set("key", "C4");
    params.set("tempo", "120");
    params.set("bars", "4");
    SoundBuffer tune;
    ASSERT_TRUE(makeTune("tune", params, tune));
    const auto& s = tune.samples;
    // At tempo 120 a beat lasts 0.5 s, so 4 bars of 4 beats last 8 s.
    EXPECT_NEAR(static_cast<double>(s.size()) / tune.sampleRate, 8.0, 0.01);  // four bars of four beats
    double largestStep = 0;
    for (std::size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(double(s[i]) - s[i - 1]));
    // The jump from the last sample back to the first is no larger than any step inside the tune,
    // so looping adds no click.
    EXPECT_LE(std::abs(double(s.front()) - s.back()), largestStep);
}

TEST(SoundRecipes, UnknownRecipesMakeNothing) {
    SoundBuffer sound;
    EXPECT_FALSE(makeEffect("no-such-effect", ContentParams(), sound));
    EXPECT_FALSE(makeTune("tune-x", ContentParams(), sound));
    ContentParams badScale;
    badScale.set("scale", "klingon");
    // A known recipe still fails when a parameter names a scale it does not know.
    EXPECT_FALSE(makeTune("tune", badScale, sound));
    EXPECT_TRUE(makeEffect("chime", ContentParams(), sound));
    float peak = 0;
    for (float v : sound.samples) peak = std::max(peak, std::abs(v));
    // The chime is expected to peak near 0.8.
    EXPECT_NEAR(peak, 0.8f, 0.01f);
}

TEST(Painters, UnknownRecipesAndMissingEmojiDrawNothing) {
    EXPECT_EQ(findPainter("no-such-recipe"), nullptr);
    {
        Canvas canvas(32, 32);
        EXPECT_FALSE(paintEmoji(canvas, ContentParams()));
    }
    ContentParams button;
    button.set("label", "OK");
    ASSERT_NE(findPainter("button"), nullptr);
    {
        Canvas canvas(64, 32);
        EXPECT_TRUE(findPainter("button")(canvas, button));
        EXPECT_TRUE(canvas.hasInk());
    }
    Canvas::releaseSharedCaches();
}
