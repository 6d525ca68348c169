// Opening the content pack and reading entries through the file utilities, as the game reads
// its tables and pictures.
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformSettings.h"

#include <benchmark/benchmark.h>
#include <minizip/unzip.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lists every entry name in the zip archive by walking it with minizip, and returns an empty list
// if the archive will not open, which the benchmark turns into a skip.
std::vector<std::string> entryNames(const fs::path& archive) {
    std::vector<std::string> names;
    unzFile zip = unzOpen64(archive.string().c_str());
    if (zip == nullptr) return names;
    for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
        char name[512];
        unz_file_info64 info{};
        // An entry whose info cannot be read is left out, and the walk goes on to the next entry.
        if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK) names.push_back(name);
    }
    unzClose(zip);
    return names;
}

// 1,000 reads cycling through the entries of the pack: every entry (argument 0), or only the
// text tables and image sets (argument 1), which shows the cost of opening and finding an entry.
void BM_ContentPackRead1000Entries(benchmark::State& state) {
    const fs::path resources = BRIVEL_BENCH_RESOURCE_DIR;
    std::vector<std::string> names = entryNames(resources / "game.res");
    // Argument 1 drops any name that contains .png or .jpg anywhere in it, not only at the end.
    if (state.range(0) == 1) {
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [](const std::string& name) { return name.find(".png") != std::string::npos ||
                                                                        name.find(".jpg") != std::string::npos; }),
                    names.end());
    }
    if (names.empty()) {
        state.SkipWithError("no content pack; build brivel_content_pack first");
        return;
    }
    const std::string data = (fs::temp_directory_path() / "brivel-bench-data").string();
    const std::string resourceText = resources.string();
    const char* argv[] = {"bench", "--resources", resourceText.c_str(), "--data-dir", data.c_str()};
    // The platform settings must point at the bench resource directory before the file utilities
    // are created, so that they look for game.res there.
    engine2d::platform::PlatformSettings::shared().parseCommandLine(5, argv);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The file utilities are purged and made again in each iteration, so nothing they hold
        // carries over from one iteration to the next.
        engine2d::CCFileUtils::purgeFileUtils();
        auto* files = engine2d::CCFileUtils::sharedFileUtils();
        for (int i = 0; i < 1000; ++i) {
            unsigned long size = 0;
            std::unique_ptr<unsigned char[]> entry(
                files->getFileData(names[static_cast<std::size_t>(i) % names.size()].c_str(), "rb", &size));
            bytes += size;
            benchmark::DoNotOptimize(entry.get());
        }
    }
    // bytes adds up over all iterations, so the byte rate covers the whole run.
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    engine2d::CCFileUtils::purgeFileUtils();
    // Resets the settings so that benchmarks run later do not inherit these paths.
    engine2d::platform::PlatformSettings::shared().reset();
}
BENCHMARK(BM_ContentPackRead1000Entries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
