/*
 * Reads a whole file through one descriptor: it opens without blocking, checks with fstat that the
 * file is regular and within maxBytes, then reads to end of file. Descriptor closes the file on
 * every return path.
 */
#include "engine/platform/sdl/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine2d::platform {
namespace {

class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

RegularFile refused(std::string reason) {
    RegularFile file;
    file.status = RegularFile::Status::Refused;
    file.reason = std::move(reason);
    return file;
}

RegularFile cannotRead() {
    // strerror is read before any other call can change errno.
    RegularFile file = refused(std::strerror(errno));
    file.unreadable = true;
    return file;
}

std::string tooLarge(std::size_t maxBytes) {
    return "larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

RegularFile RegularFile::read(const std::string& path, std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO returns at once; plain files ignore the flag.
    const Descriptor descriptor(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (descriptor.get() < 0) {
        // Nothing at path gives the default RegularFile, which is Missing with no bytes.
        if (errno == ENOENT) return {};
        return cannotRead();
    }
    struct stat info {};
    if (fstat(descriptor.get(), &info) != 0) return refused(std::strerror(errno));
    if (S_ISDIR(info.st_mode)) return refused("a directory");
    if (!S_ISREG(info.st_mode)) return refused("not a regular file");
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) return refused(tooLarge(maxBytes));

    // Read to the end rather than to the size seen: the file may change meanwhile.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t total = 0;
    for (;;) {
        if (total == bytes.size()) {
            // Growth stops at maxBytes + 1, so a full buffer larger than maxBytes proves the file
            // has grown past the limit.
            if (bytes.size() > maxBytes) return refused(tooLarge(maxBytes));
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        }
        const ssize_t count = ::read(descriptor.get(), bytes.data() + total, bytes.size() - total);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return cannotRead();
        if (count == 0) break;
        total += static_cast<std::size_t>(count);
    }
    bytes.resize(total);
    RegularFile file;
    file.status = Status::Read;
    file.bytes = std::move(bytes);
    return file;
}

}  // namespace engine2d::platform
