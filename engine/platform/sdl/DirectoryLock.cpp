#include "engine/platform/sdl/DirectoryLock.h"

#include "engine/base/CCLog.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine2d::platform {

DirectoryLock::DirectoryLock(const std::string& directory) {
    // The directory itself is locked rather than a file in it: nothing lying at a name inside
    // it (a directory, a link) can turn the lock off, and a read-only directory locks as well.
    descriptor_ = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ >= 0 && flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
    heldElsewhere_ = descriptor_ >= 0 && errno == EWOULDBLOCK;
    if (!heldElsewhere_) {
        ccLog(LogLevel::Warning, "files", "cannot lock '%s': %s; running without the lock",
              directory.c_str(), std::strerror(errno));
    }
    if (descriptor_ >= 0) ::close(descriptor_);
    descriptor_ = -1;
}

DirectoryLock::~DirectoryLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace engine2d::platform
