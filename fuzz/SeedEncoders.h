#pragma once

#include "fuzz/SeedCorpus.h"
#include "tools/writers/ArchiveWriters.h"
#include "tools/writers/ImageWriters.h"

#include <string>

// The seed files' makers: the shared writers, and the seeds' own sample data.
namespace brivelfuzz {

using Brivel::writers::base64Encode;
using Brivel::writers::cczFile;
using Brivel::writers::encodeJpeg;
using Brivel::writers::encodePng;
using Brivel::writers::encodeTiff;
using Brivel::writers::encodeWebp;
using Brivel::writers::gzipBytes;
using Brivel::writers::PngOptions;
using Brivel::writers::zipArchive;
using Brivel::writers::zlibBytes;

Seed bytesOf(const std::string& text);

// rgba pixels of a small picture with a gradient and a transparent corner.
Seed samplePixels(int width, int height, int channels);

}  // namespace brivelfuzz
