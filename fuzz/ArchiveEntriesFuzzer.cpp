/*
 * Writes the input as a ZIP file in the data directory, lists up to eight entry names through
 * minizip, and reads each listed entry through readZipEntry twice: first with the configured
 * archive password, then with none. The property checked is the reader's contract that a null
 * result leaves the size at 0. The listing and the reads share only the file's path, since each
 * read opens the archive afresh.
 */
#include "fuzz/FuzzSession.h"
#include "fuzz/Harnesses.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "engine/platform/sdl/ZipEntryReader.h"

#include <minizip/unzip.h>

#include <memory>
#include <string>
#include <vector>

namespace brivelfuzz {
namespace {

// Caps the entries read per input, so one archive costs at most 16 reads.
constexpr int kMaxEntriesRead = 8;

// The names in the archive's central directory, as minizip lists them.
std::vector<std::string> entryNames(const std::string& path) {
    std::vector<std::string> names;
    unzFile archive = unzOpen64(path.c_str());
    if (archive == nullptr) return names;
    // The walk ends at the first status other than UNZ_OK, as at the end of the directory.
    for (int status = unzGoToFirstFile(archive);
         status == UNZ_OK && static_cast<int>(names.size()) < kMaxEntriesRead;
         status = unzGoToNextFile(archive)) {
        char name[260] = {};
        if (unzGetCurrentFileInfo64(archive, nullptr, name, sizeof name, nullptr, 0, nullptr, 0) ==
            UNZ_OK) {
            names.emplace_back(name);
        }
    }
    unzClose(archive);
    return names;
}

}  // namespace

int fuzzArchiveEntries(const std::uint8_t* data, std::size_t size) {
    const FuzzSession session;
    const std::string path = FuzzSession::writeDataFile("archive.zip", data, size);
    const std::string password =
        engine2d::platform::PlatformSettings::shared().getString("archive-password");
    for (const std::string& name : entryNames(path)) {
        for (const char* key : {password.c_str(), static_cast<const char*>(nullptr)}) {
            unsigned long length = 0;
            const std::unique_ptr<unsigned char[]> bytes(
                engine2d::platform::readZipEntry(path.c_str(), name.c_str(), &length, key));
            if (bytes == nullptr && length != 0) __builtin_trap();
        }
    }
    return 0;
}

}  // namespace brivelfuzz
