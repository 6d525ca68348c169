/*
 * Implements the shared fixtures of the foundation tests. One data-directory environment,
 * registered at static initialisation, backs dataDirectory and documentsFile, and the file helpers
 * work on files there. ScopedResourceArchive and ScopedSoundFiles each own a temporary directory
 * and point the platform settings at it; on destruction both purge the file utilities and reset
 * the settings. FoundationTest removes the profile files and resets four user-default counters
 * before each test, then purges the sound manager and removes the profile files again after it.
 */
#include "tests/game/foundation/FoundationFixtures.h"

#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/foundation/SoundManager.h"
#include "game/foundation/UserDefaultCounters.h"
#include "game/foundation/UserDefaultKeys.h"
#include "tests/support/Compression.h"
#include "tests/support/DataDirectoryEnvironment.h"
#include "tests/support/ResourceFixture.h"
#include "tests/support/TestFiles.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace foundationtest {
namespace {

using testsupport::DataDirectoryEnvironment;

// In memory where possible: a test kills a save half-way many times over.
DataDirectoryEnvironment* const gEnvironment = DataDirectoryEnvironment::add(
    "brivel-foundation", DataDirectoryEnvironment::Variable::kSet, DataDirectoryEnvironment::Parent::kPreferMemory);

}  // namespace

fs::path dataDirectory() { return gEnvironment->directory(); }

fs::path documentsFile(const std::string& name) { return dataDirectory() / name; }

// The error_code overloads keep a missing directory or an unremovable file from throwing. Every
// entry whose name starts with "player." is removed.
void removeProfileFiles() {
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dataDirectory(), error)) {
        // rfind from position 0 can only match at the very start, so this is a prefix test.
        if (entry.path().filename().string().rfind("player.", 0) == 0) {
            fs::remove(entry.path(), error);
        }
    }
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as binary into one string. A file that cannot be opened yields an empty
    // string because the stream is already failed.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Each contents string goes through toBytes into a zip entry. The directory is registered as the
// resource directory before the archive is written into it.
ScopedResourceArchive::ScopedResourceArchive(std::initializer_list<Entry> entries) {
    std::vector<testsupport::ZipEntry> zipEntries;
    for (const auto& [name, contents] : entries) {
        zipEntries.push_back({name, testsupport::toBytes(contents)});
    }
    EXPECT_TRUE(testsupport::useResourceDirectories(directory_.path(), fs::path()));
    testsupport::writeResourceArchive(directory_.path(), zipEntries);
}

ScopedResourceArchive::~ScopedResourceArchive() {
    engine2d::CCFileUtils::purgeFileUtils();
    engine2d::platform::PlatformSettings::shared().reset();
}

namespace {

// Appends the low `bytes` bytes of value, least significant first. For example, 0x1234 with 2
// bytes appends 0x34 and then 0x12.
void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A tenth of a second of a 16-bit mono tone at 8 kHz.
std::string toneWave() {
    constexpr std::uint32_t kRate = 8000;
    constexpr std::uint32_t kFrames = 800;
    std::string samples;
    for (std::uint32_t i = 0; i < kFrames; ++i) {
        // Builds a square wave: the sample flips between 0x2000 and 0xE000 every 9 frames. 800
        // frames at 2 bytes each give 1600 data bytes.
        putLittleEndian(samples, (i / 9) % 2 == 0 ? 0x2000u : 0xE000u, 2);
    }
    std::string wave = "RIFF";
    // The RIFF size counts everything after this field: 36 bytes for "WAVE", the fmt chunk and the
    // data header, plus the samples. That is 1636 here.
    putLittleEndian(wave, 36 + static_cast<std::uint32_t>(samples.size()), 4);
    wave += "WAVEfmt ";
    putLittleEndian(wave, 16, 4);
    putLittleEndian(wave, 1, 2);  // PCM
    putLittleEndian(wave, 1, 2);  // mono
    putLittleEndian(wave, kRate, 4);
    // The byte rate is 8000 frames per second times 2 bytes per mono 16-bit frame. The block align
    // field that follows is 2.
    putLittleEndian(wave, kRate * 2, 4);
    putLittleEndian(wave, 2, 2);
    putLittleEndian(wave, 16, 2);
    wave += "data";
    putLittleEndian(wave, static_cast<std::uint32_t>(samples.size()), 4);
    return wave + samples;
}

}  // namespace

ScopedSoundFiles::ScopedSoundFiles(const std::vector<std::string>& names) {
    const std::string wave = toneWave();
    for (const std::string& name : names) {
        const fs::path file = directory_.path() / "sounds" / (name + ".wav");
        // Names may hold sub-folders, so each file's parent path is created before writing.
        fs::create_directories(file.parent_path());
        writeFile(file, wave);
    }
    useAsResources();
}

void ScopedSoundFiles::useAsResources() const {
    const std::string resources = directory_.str();
    const char* argv[] = {"test", "--resources", resources.c_str()};
    // The parse result is not checked. The file utilities are purged after the settings change,
    // and the header allows this method to be called again after a settings reset.
    engine2d::platform::PlatformSettings::shared().parseCommandLine(3, argv);
    engine2d::CCFileUtils::purgeFileUtils();
}

ScopedSoundFiles::~ScopedSoundFiles() {
    engine2d::CCFileUtils::purgeFileUtils();
    engine2d::platform::PlatformSettings::shared().reset();
}

void FoundationTest::SetUp() {
    removeProfileFiles();
    // These four counters start every test at their reset value, whatever an earlier test left in
    // the shared user defaults.
    for (const char* key : {Brivel::kBuyItemKey, Brivel::kCompeleMissionKey,
                            Brivel::kTurnGamblingTimesKey, Brivel::kMultyPlayKey}) {
        Brivel::resetUserDefaultInt(key);
    }
}

void FoundationTest::TearDown() {
    // The sound manager is purged before the profile files are removed. Together with SetUp, this
    // means every test starts and ends without profile files.
    Brivel::SoundManager::purgeSoundManager();
    removeProfileFiles();
}

}  // namespace foundationtest
