/*
 * Sets the engine up around one harness run and builds the files it reads. One scratch workspace,
 * with a resource and a data directory, is made on first use and removed at process exit. Each
 * session points the settings at it and silences the log; on destruction it drains autoreleased
 * objects and resets file utilities, settings and log sink. Inputs reach the engine as plain files
 * in the data directory or as the one stored entry of a hand-built ZIP written as game.res.
 */
#include "fuzz/FuzzSession.h"

#include "engine/base/CCAutoreleasePool.h"
#include "engine/platform/sdl/CCFileUtils.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "game/foundation/PlayerRecordFile.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace brivelfuzz {
namespace {

namespace fs = std::filesystem;

// The scratch directories of this process, removed when it ends. In memory where the system
// has such a file system: harnesses rewrite their files on every run.
fs::path scratchParent() {
    std::error_code error;
    // /dev/shm is used only when it is a directory this process can write; the error code keeps a
    // failed check from throwing.
    if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return fs::temp_directory_path();
}

class Workspace {
public:
    Workspace() {
        std::string pattern = (scratchParent() / "brivel-fuzz-XXXXXX").string();
        // mkdtemp replaces the X characters in place with a unique name; with no directory, no
        // harness could run, hence the abort.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        root_ = pattern;
        resources_ = (root_ / "resources").string();
        data_ = (root_ / "data").string();
        fs::create_directories(resources_);
        fs::create_directories(data_);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;
    // Runs at process exit, since the workspace is a function-local static; removal errors are
    // ignored.
    ~Workspace() {
        std::error_code error;
        fs::remove_all(root_, error);
    }

    const std::string& resources() const { return resources_; }
    const std::string& data() const { return data_; }

private:
    fs::path root_;
    std::string resources_;
    std::string data_;
};

const Workspace& workspace() {
    static const Workspace instance;
    return instance;
}

// An empty input may come with a null pointer, which must not reach the string constructor.
std::string bytesOf(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? std::string() : std::string(reinterpret_cast<const char*>(data), size);
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A ZIP file of one stored entry: local header and data, central directory, end record.
std::string storedZip(const std::string& name, const std::uint8_t* data, std::size_t size) {
    // Sizes and offsets go out as 32-bit little-endian fields. The file is a 30-byte local header
    // plus name and data, a 46-byte central header plus name, and a 22-byte end record. For an
    // 8-byte name and 100 data bytes, the directory starts at 138 and is 54 bytes long, and the
    // file is 214 bytes.
    const auto length = static_cast<std::uint32_t>(size);
    // With no bytes the CRC is 0, because zlib returns the initial value for an empty buffer.
    const auto crc = static_cast<std::uint32_t>(crc32(0, data, static_cast<uInt>(size)));
    const auto nameLength = static_cast<std::uint32_t>(name.size());
    // Shared by the local and central headers, so both declare the same method, CRC and sizes.
    const auto common = [&](std::string& out) {
        appendLittleEndian(out, 20, 2);    // version needed
        appendLittleEndian(out, 0, 2);     // flags
        appendLittleEndian(out, 0, 2);     // stored
        appendLittleEndian(out, 0, 2);     // time
        appendLittleEndian(out, 0x21, 2);  // date: 1980-01-01
        appendLittleEndian(out, crc, 4);
        appendLittleEndian(out, length, 4);
        appendLittleEndian(out, length, 4);
        appendLittleEndian(out, nameLength, 2);
        appendLittleEndian(out, 0, 2);  // extra field
    };
    std::string zip;
    appendLittleEndian(zip, 0x04034b50, 4);
    common(zip);
    zip += name;
    zip += bytesOf(data, size);

    const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
    appendLittleEndian(zip, 0x02014b50, 4);
    appendLittleEndian(zip, 20, 2);  // made by
    common(zip);
    appendLittleEndian(zip, 0, 2);  // comment
    appendLittleEndian(zip, 0, 2);  // disk
    appendLittleEndian(zip, 0, 2);  // internal attributes
    appendLittleEndian(zip, 0, 4);  // external attributes
    appendLittleEndian(zip, 0, 4);  // local header offset
    zip += name;
    const auto directorySize = static_cast<std::uint32_t>(zip.size()) - directoryOffset;

    appendLittleEndian(zip, 0x06054b50, 4);
    // Disk numbers 0, one entry on this disk and one in all, then the directory's size and offset,
    // and an empty comment.
    appendLittleEndian(zip, 0, 2);
    appendLittleEndian(zip, 0, 2);
    appendLittleEndian(zip, 1, 2);
    appendLittleEndian(zip, 1, 2);
    appendLittleEndian(zip, directorySize, 4);
    appendLittleEndian(zip, directoryOffset, 4);
    appendLittleEndian(zip, 0, 2);
    return zip;
}

}  // namespace

// The sink is swapped in the initializer so the previous one is held from the start; the
// destructor puts it back.
FuzzSession::FuzzSession()
    : previousSink_(engine2d::ccSetLogSink([](engine2d::LogLevel, const char*, const char*) {})) {
    const Workspace& scratch = workspace();
    const char* arguments[] = {"fuzz", "--resources", scratch.resources().c_str(), "--data-dir",
                               scratch.data().c_str()};
    engine2d::platform::PlatformSettings::shared().parseCommandLine(5, arguments);
    // Drops file utilities set up under earlier settings.
    engine2d::CCFileUtils::purgeFileUtils();
}

FuzzSession::~FuzzSession() {
    // Drains the autoreleased objects before the file utilities and settings are reset.
    engine2d::CCPoolManager::sharedPoolManager()->pop();
    engine2d::CCFileUtils::purgeFileUtils();
    engine2d::platform::PlatformSettings::shared().reset();
    engine2d::ccSetLogSink(std::move(previousSink_));
}

const std::string& FuzzSession::resourceDirectory() { return workspace().resources(); }

const std::string& FuzzSession::dataDirectory() { return workspace().data(); }

std::string FuzzSession::writeDataFile(const std::string& name, const std::uint8_t* data,
                                       std::size_t size) {
    const std::string path = dataDirectory() + "/" + name;
    writeFile(path, bytesOf(data, size));
    return path;
}

// A file that does not exist is passed over, since the result of std::remove is ignored.
void FuzzSession::removeProfileFiles() {
    for (const char* name : {Brivel::PlayerRecordFile::kSaveFileName, Brivel::PlayerRecordFile::kBackupFileName}) {
        std::remove(engine2d::getDocumentsFilePath(name));
    }
}

void FuzzSession::writeArchive(const std::string& entryName, const std::uint8_t* data,
                               std::size_t size) {
    writeFile(resourceDirectory() + "/game.res", storedZip(entryName, data, size));
}

}  // namespace brivelfuzz
