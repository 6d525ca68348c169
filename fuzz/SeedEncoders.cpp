/*
 * Builds raw seed bytes: text copied byte for byte, and an interleaved pixel buffer whose channel
 * values come from position arithmetic.
 */
#include "fuzz/SeedEncoders.h"

namespace brivelfuzz {

Seed bytesOf(const std::string& text) { return Seed(text.begin(), text.end()); }

Seed samplePixels(int width, int height, int channels) {
    Seed pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                const bool corner = c == 3 && x < width / 3 && y < height / 3;
                // Values wrap in the cast. For example x=2, y=1, c=1 gives 80+25+70=175. Only
                // channel 3 in the top-left third is zeroed, so fewer than four channels means no
                // transparent corner.
                pixels.push_back(static_cast<unsigned char>(corner ? 0 : (x * 40 + y * 25 + c * 70)));
            }
        }
    }
    return pixels;
}

}  // namespace brivelfuzz
