#include "engine/platform/sdl/CCFileUtils.h"
#include "game/foundation/MissionManager.h"
#include "game/foundation/PlayerRecord.h"
#include "game/foundation/PlayerRecordManager.h"
#include "game/foundation/SaveCodec.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace Brivel;

namespace {

namespace fs = std::filesystem;

// A profile as a player has it after weeks of play, in a data directory of its own on the
// machine's temporary disk (so saves pay for real flushes), made once for the run.
PlayerRecord& playedProfile() {
    static PlayerRecord* record = [] {
        std::string pattern = (fs::temp_directory_path() / "brivel-bench-XXXXXX").string();
        setenv("BRIVEL_DATA_DIR", mkdtemp(pattern.data()), 0);
        MissionManager::createSharedManager();
        PlayerRecordManager::createSharedManager();
        PlayerRecord& r = *PlayerRecord::sharedPlayerRecord();
        r.name = "A player with a longer name";
        r.level = 42;
        r.coins = 123456;
        for (int type = 0; type < 15; ++type) r.skills.push_back({type, 1 + type % 8});
        r.unlockedCharacters = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        r.bigLevelProgress = {7, 7, 7, 5, 3, 2, 1};
        r.crowns = {2, 2, 1, 0, 3, 3, 3};
        r.roundsPlayed = 1500;
        r.save();
        r.save();  // a backup exists from now on
        // The benchmarks that read the archive resolve its path afresh.
        engine2d::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
        return &r;
    }();
    return *record;
}

// Building the sections and encoding them: what a save does before it touches the disk.
void BM_ProfileEncode(benchmark::State& state) {
    PlayerRecord& record = playedProfile();
    for (auto _ : state) {
        const Protocol::ByteBuffer buffer = record.buildSaveBuffer();
        std::vector<unsigned char> encoded(encodedSaveSizeBound(buffer.data(), buffer.length()));
        std::size_t count = 0;
        encodeSaveData(buffer.data(), buffer.length(), encoded.data(), &count);
        benchmark::DoNotOptimize(encoded.data());
    }
}
BENCHMARK(BM_ProfileEncode);

// A whole save: encode, keep the backup, write a temporary file, flush it and rename it.
void BM_ProfileSave(benchmark::State& state) {
    PlayerRecord& record = playedProfile();
    for (auto _ : state) {
        ++record.playSeconds;
        benchmark::DoNotOptimize(record.save());
    }
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

// A whole load: read the file, decode it and read every section.
void BM_ProfileLoad(benchmark::State& state) {
    PlayerRecord& record = playedProfile();
    for (auto _ : state) {
        record.load();
        benchmark::DoNotOptimize(record.coins);
    }
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
