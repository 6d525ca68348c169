/*
 * Times decoding, pixel conversion and GPU upload of one 2048 x 2048 picture, as an RGBA PNG and
 * as an RGB JPEG at quality 90. makePixels generates the pixels deterministically. pngFile and
 * jpegFile encode them once, on first use, and every benchmark shares the result. decode times
 * CCImage alone. upload decodes once, outside the loop, and times only texture creation under a
 * chosen default alpha format. decodeAndUpload times both steps together. Both GL paths call
 * prepareGL first.
 */
#include "engine/base/CCConfiguration.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCTexture2D.h"
#include "tests/support/GLTestContext.h"
#include "tools/writers/ImageWriters.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <vector>

using namespace engine2d;

namespace {

using Bytes = std::vector<unsigned char>;

constexpr int kSide = 2048;

// Smooth gradients with a little noise: compresses like a painted sprite sheet rather than a
// flat colour or pure noise.
Bytes makePixels(int channels) {
    // One byte per channel, so the RGBA buffer is 2048 * 2048 * 4 = 16,777,216 bytes.
    Bytes pixels(static_cast<std::size_t>(kSide) * kSide * channels);
    std::uint32_t noise = 12345;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // A linear congruential step from the fixed seed 12345, so every run makes the same
            // pixels and the same file sizes; the top three bits give noise n from 0 to 7.
            noise = noise * 1664525u + 1013904223u;
            const int n = static_cast<int>(noise >> 29);
            unsigned char* p = pixels.data() + (static_cast<std::size_t>(y) * kSide + x) * channels;
            // Red ramps 0 to 255 across a row (x / 8) and green down the columns; blue follows the
            // diagonal with no noise. Alpha is 255 where bit 6 of x ^ y is set, which gives
            // 64-pixel blocks, and 128 to 135 elsewhere.
            p[0] = static_cast<unsigned char>((x / 8 + n) & 0xFF);
            p[1] = static_cast<unsigned char>((y / 8 + n) & 0xFF);
            p[2] = static_cast<unsigned char>(((x + y) / 16) & 0xFF);
            if (channels == 4) p[3] = static_cast<unsigned char>(((x ^ y) & 0x40) ? 255 : 128 + n);
        }
    }
    return pixels;
}

Bytes encodePNG() { return Brivel::writers::encodeRgbaPng(kSide, kSide, makePixels(4)); }

Bytes encodeJPEG() { return Brivel::writers::encodeJpeg(kSide, kSide, 3, makePixels(3), 90); }

// Made once, the first time a benchmark asks.
const Bytes& pngFile() {
    // A function-local static, so the encoding happens on the first call. That call evaluates the
    // argument to decode or upload, so it runs before that benchmark's timing loop starts.
    static const Bytes file = encodePNG();
    return file;
}

const Bytes& jpegFile() {
    static const Bytes file = encodeJPEG();
    return file;
}

void prepareGL() {
    testsupport::GLTestContext::shared();
    CCConfiguration::sharedConfiguration()->gatherGPUInfo();
}

void decode(benchmark::State& state, const Bytes& file) {
    for (auto _ : state) {
        CCImage image;
        // A failed decode marks the benchmark as an error and leaves it; no later iteration runs.
        if (!image.initWithImageData(file.data(), static_cast<long>(file.size()))) {
            state.SkipWithError("decoding failed");
            return;
        }
        // Keeps the decoded pixel buffer observable, so the decode cannot be dropped as unused.
        benchmark::DoNotOptimize(image.getData());
    }
    // Items are pixels: each iteration counts 2048 * 2048 = 4,194,304.
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
    // Reports the compressed input size, so PNG and JPEG times can be read against their file
    // sizes.
    state.counters["file_bytes"] = static_cast<double>(file.size());
}

// glFinish makes the driver's copy part of the measured time.
void upload(benchmark::State& state, const Bytes& file, CCTexturePixelFormat format) {
    prepareGL();
    CCImage image;
    if (!image.initWithImageData(file.data(), static_cast<long>(file.size()))) {
        state.SkipWithError("decoding failed");
        return;
    }
    // The default format is set before the loop and put back to RGBA8888 after it, so the
    // benchmarks that follow start from RGBA8888.
    CCTexture2D::setDefaultAlphaPixelFormat(format);
    for (auto _ : state) {
        CCTexture2D texture;
        if (!texture.initWithImage(&image)) {
            state.SkipWithError("upload failed");
            break;
        }
        glFinish();
    }
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA8888);
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

// Converts the already-decoded RGBA pixels to RGBA4444 on the CPU with no GL call, separating the
// conversion cost from the upload measured in BM_UploadPNG2048RGBA4444.
void BM_ConvertPNG2048ToRGBA4444(benchmark::State& state) {
    CCImage image;
    if (!image.initWithImageData(pngFile().data(), static_cast<long>(pngFile().size()))) {
        state.SkipWithError("decoding failed");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(CCTexture2D::convertImagePixels(
            image.getData(), std::size_t{kSide} * kSide, true, kCCTexture2DPixelFormat_RGBA4444));
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

// Unlike upload, the decode happens inside the loop, so each iteration pays for both the decode
// and the texture creation.
void decodeAndUpload(benchmark::State& state, const Bytes& file) {
    prepareGL();
    for (auto _ : state) {
        CCImage image;
        CCTexture2D texture;
        if (!image.initWithImageData(file.data(), static_cast<long>(file.size())) ||
            !texture.initWithImage(&image)) {
            state.SkipWithError("decoding or upload failed");
            return;
        }
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_DecodePNG2048(benchmark::State& state) { decode(state, pngFile()); }
void BM_DecodeJPEG2048(benchmark::State& state) { decode(state, jpegFile()); }
void BM_UploadPNG2048RGBA8888(benchmark::State& state) {
    upload(state, pngFile(), kCCTexture2DPixelFormat_RGBA8888);
}
void BM_UploadPNG2048RGBA4444(benchmark::State& state) {
    upload(state, pngFile(), kCCTexture2DPixelFormat_RGBA4444);
}
void BM_UploadJPEG2048RGBA8888(benchmark::State& state) {
    upload(state, jpegFile(), kCCTexture2DPixelFormat_RGBA8888);
}
void BM_DecodeAndUploadPNG2048(benchmark::State& state) { decodeAndUpload(state, pngFile()); }
void BM_DecodeAndUploadJPEG2048(benchmark::State& state) { decodeAndUpload(state, jpegFile()); }

// Google Benchmark runs these in registration order, so this order sets the sequence of runs.
BENCHMARK(BM_DecodePNG2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeJPEG2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadPNG2048RGBA8888)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadPNG2048RGBA4444)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertPNG2048ToRGBA4444)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UploadJPEG2048RGBA8888)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndUploadPNG2048)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeAndUploadJPEG2048)->Unit(benchmark::kMillisecond);

}  // namespace
