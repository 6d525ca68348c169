/*
 * PackReads is a single file source placed between the engine and the platform's source, which it
 * forwards to. Each read first works out a key, then tries the in-process map, then the memo
 * files, and only then the platform's read. A successful platform read is stored in both the map
 * and the memo files. memoizePackReads installs PackReads' provider and hands the provider it
 * replaced to the wrapper.
 */
#include "tests/support/PackReadMemo.h"

#include "engine/base/FileSource.h"
#include "engine/platform/sdl/PlatformSettings.h"
#include "tests/support/ForwardingFileSource.h"
#include "tests/support/MemoFiles.h"

#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>

namespace testsupport {
namespace {

using engine2d::FileSource;

// Copies a kept file into a buffer of the kind the source hands out (delete[]).
unsigned char* copyOf(const std::string& bytes, unsigned long* size) {
    // One zero byte is added after the data and is not counted in size, so a caller that treats
    // the buffer as text finds an end.
    auto* copy = new unsigned char[bytes.size() + 1];
    std::memcpy(copy, bytes.data(), bytes.size());
    copy[bytes.size()] = 0;
    if (size != nullptr) *size = static_cast<unsigned long>(bytes.size());
    return copy;
}

class PackReads final : public ForwardingFileSource {
public:
    static FileSource* provide() { return &shared(); }
    static PackReads& shared() {
        static PackReads reads;
        return reads;
    }

    void wrap(Provider platform, std::filesystem::path archive) {
        forwardTo(platform);
        archive_ = std::move(archive);
    }

    unsigned char* getFileData(const char* name, const char* mode, unsigned long* size) override {
        const std::string key = keyOf(name);
        // An empty key means the read does not go to the build's pack, so it passes through
        // untouched.
        if (key.empty()) return forwarded()->getFileData(name, mode, size);
        if (unsigned char* kept = copyKept(key, size)) return kept;
        unsigned char* bytes = forwarded()->getFileData(name, mode, size);
        // Only a non-null result with a size to go by is kept, so failed reads and reads whose
        // size the caller did not ask for are never kept.
        if (bytes != nullptr && size != nullptr) keep(key, bytes, *size);
        return bytes;
    }
    BackgroundRead backgroundReader(const char* name) override {
        const std::string key = keyOf(name);
        // The platform's reader is made at once, even when a kept copy will serve the read. The
        // lambda captures this, which points at the function-local static singleton.
        BackgroundRead read = forwarded()->backgroundReader(name);
        if (key.empty()) return read;
        return [this, key, read = std::move(read)] {
            FileRead kept;
            kept.bytes.reset(copyKept(key, &kept.size));
            if (kept.bytes) return kept;
            FileRead fresh = read();
            if (fresh.bytes) keep(key, fresh.bytes.get(), fresh.size);
            return fresh;
        };
    }

private:
    // The file's key while the read goes to the build's pack: its name, the pack's time of writing
    // and the password it is read with; empty for any other read.
    std::string keyOf(const char* name) {
        if (name == nullptr) return {};
        // A key exists only when the platform resolves "game.res" to exactly the path given to
        // wrap.
        const std::filesystem::path archive = forwarded()->fullPathForFilename("game.res");
        if (archive != archive_) return {};
        std::error_code failure;
        // The write time is part of the key, so rewriting the pack changes every key and the files
        // kept for the old pack are no longer found.
        const auto written = std::filesystem::last_write_time(archive, failure);
        if (failure) return {};
        const std::string password =
            engine2d::platform::PlatformSettings::shared().getString("archive-password");
        // Zero characters separate the parts, so name "a" with time "12" and name "a1" with time
        // "2" give different keys.
        return std::string(name) + '\0' + std::to_string(written.time_since_epoch().count()) + '\0' + password;
    }

    // A file this process read, or one before it in the run.
    unsigned char* copyKept(const std::string& key, unsigned long* size) {
        {
            // The lock is held only for the map lookup; the disk read below runs without it.
            const std::lock_guard<std::mutex> lock(mutex_);
            const auto kept = kept_.find(key);
            if (kept != kept_.end()) return copyOf(kept->second, size);
        }
        std::optional<std::string> kept = readMemoFile(fileKey(key));
        if (!kept) return nullptr;
        unsigned char* copy = copyOf(*kept, size);
        const std::lock_guard<std::mutex> lock(mutex_);
        // emplace leaves an entry alone if another thread stored the same key in the meantime; the
        // copy returned is already made either way.
        kept_.emplace(key, std::move(*kept));
        return copy;
    }
    void keep(const std::string& key, const unsigned char* bytes, unsigned long size) {
        std::string kept(reinterpret_cast<const char*>(bytes), size);
        writeMemoFile(fileKey(key), kept);
        const std::lock_guard<std::mutex> lock(mutex_);
        kept_.emplace(key, std::move(kept));
    }
    // The file keeping it for the processes after this one.
    static std::string fileKey(const std::string& key) {
        // The key holds zero bytes and arbitrary name characters, so the file name is built from
        // its length and its hash instead. Two keys share a file only when both match.
        return "pack-" + std::to_string(key.size()) + "-" + std::to_string(std::hash<std::string>{}(key));
    }

    std::filesystem::path archive_;
    std::mutex mutex_;
    std::unordered_map<std::string, std::string> kept_;
};

}  // namespace

void memoizePackReads(const std::filesystem::path& archive) {
    // install returns the provider it replaced. A null one, or this wrapper's own, is put back
    // unchanged, so a second call never wraps the wrapper.
    const FileSource::Provider platform = FileSource::install(&PackReads::provide);
    if (platform == nullptr || platform == &PackReads::provide) {
        FileSource::install(platform);
        return;
    }
    PackReads::shared().wrap(platform, archive);
}

}  // namespace testsupport
