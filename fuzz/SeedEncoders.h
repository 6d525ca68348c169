#pragma once

#include "fuzz/SeedCorpus.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Encoders of the seed files: images through their libraries, containers by hand.
namespace brivelfuzz {

Seed bytesOf(const std::string& text);

// rows: samples of every row, packed, top row first.
Seed encodePng(int width, int height, int colourType, int bitDepth, const Seed& rows,
               bool interlaced = false, bool withTransparency = false);
// components 1 (grey), 3 (RGB) or 4 (CMYK).
Seed encodeJpeg(int width, int height, int components, const Seed& samples, bool progressive);
Seed encodeTiff(int width, int height, int samplesPerPixel, int bitsPerSample, int compression,
                const Seed& samples);
Seed encodeWebp(int width, int height, const Seed& rgba, bool lossless);

Seed zlibStream(const Seed& data);
Seed gzipStream(const Seed& data);
Seed cczFile(const Seed& data);
std::string base64(const Seed& data);

struct SeedEntry {
    std::string name;
    Seed data;
    bool deflate;
    const char* password;  // null: stored in clear
};
Seed zipArchive(const std::vector<SeedEntry>& entries);

// rgba pixels of a small picture with a gradient and a transparent corner.
Seed samplePixels(int width, int height, int channels);

}  // namespace brivelfuzz
