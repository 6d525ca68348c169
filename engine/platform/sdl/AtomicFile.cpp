#include "engine/platform/sdl/AtomicFile.h"

#include "engine/base/CCLog.h"
#include "engine/platform/sdl/PlatformPaths.h"
#include "engine/platform/sdl/RegularFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine2d::platform {
namespace {

namespace fs = std::filesystem;

// A temporary is named after its target: "<target>.tmp-" and mkstemp's six characters.
constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::size_t kUniqueLength = 6;
// A file kept by copying where links are refused is a small save file, never a large one.
constexpr std::size_t kMaxBackupCopyBytes = 1024 * 1024;

std::error_code lastError() { return {errno, std::generic_category()}; }

bool isTemporaryName(const std::string& name) {
    if (name.size() <= kTemporaryMarker.size() + kUniqueLength) return false;
    const std::size_t unique = name.size() - kUniqueLength;
    return name.compare(unique - kTemporaryMarker.size(), kTemporaryMarker.size(),
                        kTemporaryMarker) == 0 &&
           std::all_of(name.begin() + static_cast<std::ptrdiff_t>(unique), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Closes the descriptor and removes the temporary file unless it was renamed into place. The
// file is locked while open, which tells a live writer's temporary from a dead one's.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target)
        : name_(target + std::string(kTemporaryMarker) + std::string(kUniqueLength, 'X')) {
        std::vector<char> pattern(name_.begin(), name_.end());
        pattern.push_back('\0');
        descriptor_ = mkstemp(pattern.data());
        if (descriptor_ < 0) {
            error_ = lastError();
            return;
        }
        name_ = pattern.data();
        flock(descriptor_, LOCK_EX | LOCK_NB);
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (!committed_) std::remove(name_.c_str());
    }

    const std::error_code& error() const { return error_; }

    bool write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) return fail(lastError());
            if (written == 0) return fail(std::make_error_code(std::errc::no_space_on_device));
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

    bool commit(const std::string& target) {
        // The file keeps mkstemp's owner-only permissions: these are the user's private data.
        if (fsync(descriptor_) != 0) return fail(lastError());
        // Renamed while still open and locked, so no cleaner takes it for a dead one's.
        if (std::rename(name_.c_str(), target.c_str()) != 0) return fail(lastError());
        committed_ = true;
        return true;
    }

private:
    bool fail(std::error_code error) {
        error_ = error;
        return false;
    }

    std::string name_;
    int descriptor_ = -1;
    bool committed_ = false;
    std::error_code error_;
};

// Makes the rename itself durable.
void syncDirectory(const std::string& path) {
    std::string directory = fs::path(path).parent_path().string();
    if (directory.empty()) directory = ".";
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    ::close(descriptor);
}

// The name under which the backup's next contents are linked before they are renamed over it.
std::string stagedBackupName(const std::string& backupPath) { return backupPath + ".new"; }

// Makes backupPath hold what path holds, replacing it in one rename.
void keepBackup(const std::string& path, const std::string& backupPath) {
    const std::string staged = stagedBackupName(backupPath);
    ::unlink(staged.c_str());
    if (::link(path.c_str(), staged.c_str()) == 0) {
        if (std::rename(staged.c_str(), backupPath.c_str()) != 0) ::unlink(staged.c_str());
        return;
    }
    if (errno == ENOENT) return;
    const RegularFile file = RegularFile::read(path, kMaxBackupCopyBytes);
    std::error_code error;
    if (file.status == RegularFile::Status::Read && !file.bytes.empty() &&
        !writeFileAtomically(backupPath, file.bytes, error)) {
        ccLog(LogLevel::Warning, "files", "cannot keep '%s' as '%s': %s", path.c_str(),
              backupPath.c_str(), error.message().c_str());
    }
}

// Whether the file's folder is the data directory, gone and now made again (with its line).
bool remakeRemovedDataDirectory(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    std::error_code error;
    return !fs::exists(folder, error) && folder == fs::path(dataDirectory()) && fs::is_directory(folder, error);
}

// Removes the file when no live writer holds its lock.
bool removeIfAbandoned(const fs::path& path) {
    const int descriptor =
        ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return false;
    const bool abandoned = flock(descriptor, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.c_str()) == 0;
    ::close(descriptor);
    return abandoned;
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::error_code& error) {
    error.clear();
    if (path.empty()) {
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    std::optional<TemporaryFile> made(std::in_place, path);
    if (made->error() == std::errc::no_such_file_or_directory && remakeRemovedDataDirectory(path)) made.emplace(path);
    TemporaryFile& file = *made;
    const bool written = !file.error() && file.write(bytes) && file.commit(path);
    if (!written) {
        error = file.error();
        return false;
    }
    syncDirectory(path);
    return true;
}

bool replaceFileKeepingBackup(const std::string& path, const std::string& backupPath,
                              std::string_view bytes, std::error_code& error) {
    if (!path.empty() && !backupPath.empty()) keepBackup(path, backupPath);
    return writeFileAtomically(path, bytes, error);
}

bool removeStagedBackup(const std::string& backupPath) {
    const std::string staged = stagedBackupName(backupPath);
    if (backupPath.empty() || ::unlink(staged.c_str()) != 0) return false;
    ccLog(LogLevel::Info, "files", "removed '%s', left by a save that did not finish",
          staged.c_str());
    return true;
}

int removeStaleTemporaries(const std::string& directory) {
    int removed = 0;
    std::error_code error;
    for (fs::directory_iterator entry(directory, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code statusError;
        if (!entry->is_regular_file(statusError) || entry->is_symlink(statusError)) continue;
        if (isTemporaryName(entry->path().filename().string()) && removeIfAbandoned(entry->path())) {
            ++removed;
        }
    }
    if (removed > 0) {
        ccLog(LogLevel::Info, "files", "removed %d unfinished temporary files from '%s'", removed,
              directory.c_str());
    }
    return removed;
}

}  // namespace engine2d::platform
