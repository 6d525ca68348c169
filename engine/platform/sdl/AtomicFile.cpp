#include "engine/platform/sdl/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace engine2d::platform {
namespace {

// Closes the descriptor and removes the temporary file unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& target) : name_(target + ".XXXXXX") {
        std::vector<char> pattern(name_.begin(), name_.end());
        pattern.push_back('\0');
        descriptor_ = mkstemp(pattern.data());
        name_ = pattern.data();
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (descriptor_ >= 0) ::close(descriptor_);
        if (!committed_) std::remove(name_.c_str());
    }

    bool open() const { return descriptor_ >= 0; }

    bool write(std::string_view bytes) const {
        while (!bytes.empty()) {
            const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

    bool commit(const std::string& target) {
        // The file keeps mkstemp's owner-only permissions: these are the user's private data.
        if (fsync(descriptor_) != 0) return false;
        const int descriptor = descriptor_;
        descriptor_ = -1;
        if (::close(descriptor) != 0) return false;
        if (std::rename(name_.c_str(), target.c_str()) != 0) return false;
        committed_ = true;
        return true;
    }

private:
    std::string name_;
    int descriptor_ = -1;
    bool committed_ = false;
};

// Makes the rename itself durable.
void syncDirectory(const std::string& path) {
    std::string directory = std::filesystem::path(path).parent_path().string();
    if (directory.empty()) directory = ".";
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

bool writeFileAtomically(const std::string& path, std::string_view bytes) {
    if (path.empty()) return false;
    TemporaryFile file(path);
    if (!file.open() || !file.write(bytes) || !file.commit(path)) return false;
    syncDirectory(path);
    return true;
}

}  // namespace engine2d::platform
