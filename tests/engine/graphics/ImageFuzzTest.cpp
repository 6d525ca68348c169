#include "engine/graphics/CCImage.h"
#include "engine/platform/sdl/ImageDecoder.h"
#include "engine/platform/sdl/JpegDecoder.h"
#include "engine/platform/sdl/PngDecoder.h"
#include "engine/platform/sdl/TiffDecoder.h"
#include "tests/support/ImageEncoders.h"

#include <png.h>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace engine2d;
using namespace testsupport;
namespace platform = engine2d::platform;

// Every decoder meets damaged input: each prefix of a valid file, random bytes (with and
// without the format's signature) and valid files with random bytes changed. Each must return
// cleanly; the sanitizer build checks that nothing reads outside the buffer.

namespace {

using Decoder = std::function<bool(const Bytes&)>;

struct Format {
    std::string name;
    Bytes file;
    Decoder decode;
};

bool throughPlatform(bool (*decode)(const unsigned char*, std::size_t, DecodedImage&),
                     const Bytes& bytes) {
    DecodedImage image;
    const bool decoded = decode(bytes.data(), bytes.size(), image);
    // A success must describe a real buffer; a failure must leave nothing behind.
    EXPECT_EQ(decoded, image.pixels != nullptr);
    EXPECT_EQ(decoded, image.width > 0 && image.height > 0);
    return decoded;
}

bool throughImage(CCImageFormat format, const Bytes& bytes) {
    CCImage image;
    const bool decoded =
        image.initWithImageData(bytes.data(), static_cast<long>(bytes.size()), format);
    EXPECT_EQ(decoded, image.getData() != nullptr);
    return decoded;
}

Bytes gradient(int width, int height, int channels) {
    Bytes samples;
    for (int i = 0; i < width * height * channels; ++i)
        samples.push_back(static_cast<unsigned char>(i * 7));
    return samples;
}

std::vector<Format> formats() {
    const Bytes rgba = gradient(6, 5, 4);
    return {
        {"PNG", encodePng(6, 5, PNG_COLOR_TYPE_RGBA, 8, rgba),
         [](const Bytes& b) { return throughPlatform(platform::decodePng, b); }},
        {"interlaced PNG",
         encodePng(6, 5, PNG_COLOR_TYPE_PALETTE, 8, gradient(6, 5, 1),
                   {std::vector<PaletteColour>(256, PaletteColour{1, 2, 3}), {0x10, 0x20}, true}),
         [](const Bytes& b) { return throughPlatform(platform::decodePng, b); }},
        {"JPEG", encodeJpeg(16, 9, 3, gradient(16, 9, 3), 90),
         [](const Bytes& b) { return throughPlatform(platform::decodeJpeg, b); }},
        {"TIFF", encodeTiff(6, 5, 4, 8, rgba, {TiffAlpha::Unassociated}),
         [](const Bytes& b) { return throughPlatform(platform::decodeTiff, b); }},
        {"WebP", encodeWebp(6, 5, rgba),
         [](const Bytes& b) { return throughImage(kCCImageFormatWEBP, b); }},
        {"any (platform)", encodePng(6, 5, PNG_COLOR_TYPE_RGBA, 8, rgba),
         [](const Bytes& b) { return throughImage(kCCImageFormatUnknown, b); }},
    };
}

}  // namespace

TEST(ImageFuzz, ValidFixturesDecode) {
    for (const Format& format : formats()) {
        ASSERT_FALSE(format.file.empty()) << format.name;
        EXPECT_TRUE(format.decode(format.file)) << format.name;
    }
}

TEST(ImageFuzz, EveryTruncatedPrefixFailsCleanly) {
    for (const Format& format : formats()) {
        for (std::size_t length = 0; length < format.file.size(); ++length) {
            // An exact-size copy, so that reading past the prefix is caught.
            const Bytes prefix(format.file.begin(), format.file.begin() + length);
            EXPECT_FALSE(format.decode(prefix)) << format.name << " cut at " << length;
        }
    }
}

TEST(ImageFuzz, RandomBytesFailCleanly) {
    std::mt19937 random(20240518);
    for (const Format& format : formats()) {
        for (int round = 0; round < 300; ++round) {
            Bytes bytes(random() % 600);
            for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(random());
            // Half the rounds keep the real header start so the decoder gets past it.
            if (round % 2 == 1) {
                const std::size_t kept = std::min<std::size_t>(format.file.size(), 16);
                bytes.insert(bytes.begin(), format.file.begin(), format.file.begin() + kept);
            }
            EXPECT_FALSE(format.decode(bytes)) << format.name << " round " << round;
        }
    }
}

TEST(ImageFuzz, DamagedFilesNeverMisbehave) {
    std::mt19937 random(7);
    for (const Format& format : formats()) {
        for (int round = 0; round < 400; ++round) {
            Bytes bytes = format.file;
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int change = 0; change < changes; ++change) {
                bytes[random() % bytes.size()] = static_cast<unsigned char>(random());
            }
            format.decode(bytes);  // may succeed when the change is harmless
        }
    }
}
