/*
 * Runs the fuzz harnesses and their seeds as ordinary tests. Seeds of each format must be accepted
 * by that format's reader. Each harness must return 0 on its seeds and on empty input, and on
 * every saved regression input filed under its name.
 */
#include "fuzz/FuzzTarget.h"
#include "fuzz/SeedCorpus.h"
#include "engine/base/ZipUtils.h"
#include "engine/graphics/CCImage.h"
#include "engine/platform/sdl/ImageDecoder.h"
#include "engine/platform/sdl/PropertyListReader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using brivelfuzz::FuzzTarget;

// Inputs a harness once failed on, kept as tests/fixtures/fuzz/<harness>/<name>.
const fs::path kRegressions = BRIVEL_FUZZ_REGRESSIONS;

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<unsigned char> readInput(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Fuzzing starts from sound files: each seed is what its format's reader accepts.
TEST(FuzzSeeds, AreValidFilesOfTheirFormats) {
    // Not const because the lookups below use operator[].
    auto corpus = brivelfuzz::seedCorpus();
    for (const char* format : {"png", "jpeg", "tiff"}) {
        for (const auto& seed : corpus[format]) {
            engine2d::DecodedImage image;
            EXPECT_TRUE(engine2d::platform::decodeImage(seed.data(), seed.size(), image)) << format;
        }
    }
    for (const auto& seed : corpus["webp"]) {
        auto* image = new engine2d::CCImage();
        EXPECT_TRUE(image->initWithImageData(seed.data(), static_cast<long>(seed.size()),
                                             engine2d::kCCImageFormatWEBP));
        image->release();
    }
    for (const char* format : {"xml-plist", "binary-plist", "dictionary", "sprite-sheet", "particles"}) {
        for (const auto& seed : corpus[format]) {
            EXPECT_TRUE(engine2d::platform::readPropertyList(seed.data(), seed.size())) << format;
        }
    }
    // Four inflate seeds are expected: 0 and 1 go through ccInflateMemory and 2 through
    // ccInflateCCZBuffer, each needing a positive result; 3 is not checked here.
    const auto& inflate = corpus["inflate"];
    ASSERT_EQ(inflate.size(), 4u);
    for (std::size_t i : {0, 1}) {
        unsigned char* out = nullptr;
        EXPECT_GT(engine2d::ccInflateMemory(inflate[i].data(), static_cast<unsigned int>(inflate[i].size()), &out), 0);
        delete[] out;
    }
    unsigned char* out = nullptr;
    EXPECT_GT(engine2d::ccInflateCCZBuffer(inflate[2].data(), inflate[2].size(), &out), 0);
    std::free(out);
}

// Every harness runs its seeds (and nothing): the harnesses stay working between fuzzing runs.
TEST(FuzzHarnesses, RunTheirSeedsAndAnEmptyInput) {
    const auto corpus = brivelfuzz::seedCorpus();
    // Each harness needs a non-empty seed set under its own name.
    for (const FuzzTarget& target : brivelfuzz::fuzzTargets()) {
        SCOPED_TRACE(target.name);
        const auto seeds = corpus.find(target.name);
        ASSERT_NE(seeds, corpus.end());
        EXPECT_FALSE(seeds->second.empty());
        for (const auto& seed : seeds->second) EXPECT_EQ(target.run(seed.data(), seed.size()), 0);
        EXPECT_EQ(target.run(nullptr, 0), 0);
    }
    // With the lookup above, equal sizes mean no seed set lacks a harness, as long as target names
    // are distinct.
    EXPECT_EQ(corpus.size(), brivelfuzz::fuzzTargets().size());
}

// Each input that once made a harness fail now passes through it cleanly (the sanitizer build
// checks for reports).
TEST(FuzzHarnesses, EveryRegressionInputRunsClean) {
    ASSERT_TRUE(fs::is_directory(kRegressions));
    int inputs = 0;
    // Each folder is named after a harness, and a folder with no matching harness fails the test.
    for (const auto& folder : fs::directory_iterator(kRegressions)) {
        const std::string name = folder.path().filename().string();
        const FuzzTarget* target = brivelfuzz::findFuzzTarget(name);
        ASSERT_NE(target, nullptr) << "no harness named " << name;
        for (const auto& file : fs::directory_iterator(folder.path())) {
            SCOPED_TRACE(file.path().string());
            const std::vector<unsigned char> input = readInput(file.path());
            EXPECT_EQ(target->run(input.data(), input.size()), 0);
            ++inputs;
        }
    }
    // Makes sure the regressions directory actually held inputs, so the test cannot pass on
    // nothing.
    EXPECT_GT(inputs, 0);
}
