/*
 * Sets up, once per run, a temporary resource directory whose archive holds a generated 500-frame
 * sprite sheet, points the platform settings at it, and puts 65 small textures built from raw
 * pixels into the texture cache under file names, so no picture is ever decoded. The benchmarks
 * then time texture lookups by name, repeated addImage calls for cached names, loading and parsing
 * the sheet from the archive, building frames from an already parsed dictionary, and frame lookups
 * by name. Each benchmark first touches SheetResources::shared(), because that sets everything up.
 * The loading benchmarks empty the frame cache and drain the pool outside the timing after each
 * iteration.
 */
#include "benchmarks/BenchStage.h"
#include "engine/base/CCAutoreleasePool.h"
#include "engine/base/CCConfiguration.h"
#include "engine/base/CCDictionary.h"
#include "engine/graphics/CCImage.h"
#include "engine/graphics/CCSpriteFrameCache.h"
#include "engine/graphics/CCTexture2D.h"
#include "engine/graphics/CCTextureCache.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/support/GLTestContext.h"
#include "tools/writers/ArchiveWriters.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine2d;

namespace {

namespace fs = std::filesystem;

// Also the multiplier for items processed. The last frame, frame499.png, is the name the load
// benchmark checks for.
constexpr int kSheetFrames = 500;
// The 64 names are cycled in order by the lookup benchmarks, so consecutive iterations ask for
// different keys.
constexpr int kCachedTextures = 64;

// A format 2 sheet of kSheetFrames frames of 16 x 16 pixels on a 32-column grid, every third
// one rotated.
std::string sheetPlist() {
    std::string frames;
    for (int i = 0; i < kSheetFrames; ++i) {
        // Frame 499 lands at column 499 % 32 = 19 and row 499 / 32 = 15, giving
        // {{304,240},{14,15}}.
        const int x = (i % 32) * 16;
        const int y = (i / 32) * 16;
        frames += "<key>frame" + std::to_string(i) + ".png</key><dict>";
        frames += "<key>frame</key><string>{{" + std::to_string(x) + "," + std::to_string(y) +
                  "},{14,15}}</string>";
        frames += "<key>offset</key><string>{1,-0.5}</string>";
        frames += "<key>rotated</key>" + std::string(i % 3 == 0 ? "<true/>" : "<false/>");
        frames += "<key>sourceSize</key><string>{16,16}</string></dict>";
    }
    // The metadata names sheet.png, the same key under which the constructor caches a texture.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>frames</key><dict>" +
           frames +
           "</dict>"
           "<key>metadata</key><dict><key>format</key><integer>2</integer>"
           "<key>textureFileName</key><string>sheet.png</string></dict></dict></plist>\n";
}

// Raw 2 x 2 pixels made into a texture through the cache under the name.
void addSheetTexture(const std::string& name) {
    // 16 bytes are 2 x 2 pixels of 4 bytes each. Only the first pixel is given values; the rest
    // are zero.
    const unsigned char pixels[16] = {255, 255, 255, 255};
    auto* image = new CCImage();
    image->initWithRawData(pixels, 2, 2);
    // The texture is registered under the given name, so later requests by that name find it in
    // the cache rather than on disk. This function's own reference to the image is dropped right
    // after.
    CCTextureCache::sharedTextureCache()->addImageWithKey(image, name.c_str());
    image->release();
}

// A resource directory whose archive holds the sheet, made current once for the whole run.
// The sheet's texture is made from raw pixels under its name, so loading the sheet reads the
// property list and builds frames without decoding a picture.
class SheetResources {
public:
    static SheetResources& shared() {
        static SheetResources resources;
        return resources;
    }
    // Runs at process exit, as the instance is a function-local static. The error_code overload
    // keeps a failed removal from throwing.
    ~SheetResources() {
        std::error_code error;
        fs::remove_all(directory_, error);
    }

    const std::vector<std::string>& textureNames() const { return textureNames_; }

private:
    SheetResources() {
        // mkdtemp rewrites the six X's in place and creates the directory, hence a writable copy
        // of the pattern passed through data().
        std::string pattern = (fs::temp_directory_path() / "brivel-bench-XXXXXX").string();
        directory_ = mkdtemp(pattern.data());
        // The archive has to exist before the settings below point the resources at this
        // directory.
        writeArchive(directory_ / "game.res", {{"sheet.plist", sheetPlist()}});

        // The shared GL context is brought up before GPU info is gathered and before any texture
        // is made.
        testsupport::GLTestContext::shared();
        const std::string resources = directory_.string();
        const std::string data = (directory_ / "data").string();
        // Five entries, matching the count passed to parseCommandLine.
        const char* argv[] = {"bench", "--resources", resources.c_str(), "--data-dir", data.c_str()};
        platform::PlatformSettings::shared().parseCommandLine(5, argv);
        CCConfiguration::sharedConfiguration()->gatherGPUInfo();
        CCPoolManager::sharedPoolManager()->push();

        addSheetTexture("sheet.png");
        for (int i = 0; i < kCachedTextures; ++i) {
            textureNames_.push_back("textures/picture" + std::to_string(i) + ".png");
            addSheetTexture(textureNames_.back());
        }
    }

    static void writeArchive(const fs::path& path,
                             const std::vector<std::pair<std::string, std::string>>& entries) {
        std::vector<Brivel::writers::ZipEntry> archive;
        // Each entry's text is copied into the byte vector the zip writer takes.
        for (const auto& [name, contents] : entries) archive.push_back({name, {contents.begin(), contents.end()}});
        Brivel::writers::writeFile(path, Brivel::writers::zipArchive(archive));
    }

    fs::path directory_;
    std::vector<std::string> textureNames_;
};

void BM_TextureCacheLookupByName(benchmark::State& state) {
    const auto& names = SheetResources::shared().textureNames();
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    std::size_t next = 0;
    for (auto _ : state) {
        // next wraps modulo the name count, so every name is asked for in turn. DoNotOptimize
        // keeps the lookup from being discarded.
        benchmark::DoNotOptimize(cache->getTextureForKey(names[next].c_str()));
        next = (next + 1) % names.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextureCacheLookupByName);

// A second request for a cached picture, as every sprite made from a file name does.
void BM_TextureCacheAddImageHit(benchmark::State& state) {
    const auto& names = SheetResources::shared().textureNames();
    CCTextureCache* cache = CCTextureCache::sharedTextureCache();
    std::size_t next = 0;
    for (auto _ : state) {
        // The constructor already cached every name, so each call finds an existing texture.
        benchmark::DoNotOptimize(cache->addImage(names[next].c_str()));
        next = (next + 1) % names.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextureCacheAddImageHit);

// Reading, parsing and building all frames of the sheet (its texture is already cached).
void BM_SpriteSheetLoad500Frames(benchmark::State& state) {
    SheetResources::shared();
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    for (auto _ : state) {
        frames->addSpriteFramesFromPlist("sheet.plist");
        // Only reading, parsing and building are timed. The check, emptying the cache and draining
        // the pool are paused. Emptying the cache makes each iteration build all frames again
        // instead of finding them from the last one.
        state.PauseTiming();
        if (!frames->getSpriteFrameByName("frame499.png")) state.SkipWithError("the sheet did not load");
        frames->removeAllSpriteFrames();
        benchstage::drainPool();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kSheetFrames);
}
BENCHMARK(BM_SpriteSheetLoad500Frames)->Unit(benchmark::kMicrosecond);

// Building the frames from a sheet dictionary already in memory.
void BM_SpriteFramesFromDictionary500(benchmark::State& state) {
    SheetResources::shared();
    // Parsed once before the loop, so file reading and parsing stay out of the timing. The sheet
    // is released after the loop.
    CCDictionary* sheet = CCDictionary::newWithContentsOfFile("sheet.plist");
    CCTexture2D* texture = CCTextureCache::sharedTextureCache()->getTextureForKey("sheet.png");
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    for (auto _ : state) {
        frames->addSpriteFramesFromDictionary(sheet, texture);
        state.PauseTiming();
        frames->removeAllSpriteFrames();
        benchstage::drainPool();
        state.ResumeTiming();
    }
    sheet->release();
    state.SetItemsProcessed(state.iterations() * kSheetFrames);
}
BENCHMARK(BM_SpriteFramesFromDictionary500)->Unit(benchmark::kMicrosecond);

void BM_SpriteFrameLookupByName(benchmark::State& state) {
    SheetResources::shared();
    CCSpriteFrameCache* frames = CCSpriteFrameCache::sharedSpriteFrameCache();
    // The sheet is loaded and the names are built before timing, so only the lookups are measured.
    frames->addSpriteFramesFromPlist("sheet.plist");
    std::vector<std::string> names;
    for (int i = 0; i < kSheetFrames; ++i) names.push_back("frame" + std::to_string(i) + ".png");
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(frames->getSpriteFrameByName(names[next].c_str()));
        next = (next + 1) % names.size();
    }
    // The frame cache is emptied so later benchmarks start without this sheet's frames.
    frames->removeAllSpriteFrames();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpriteFrameLookupByName);

}  // namespace
