#include "engine/platform/sdl/DirectoryLock.h"

#include "engine/base/CCLog.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine2d::platform {

DirectoryLock::DirectoryLock(const std::string& directory) {
    const std::string path = directory + "/.lock";
    descriptor_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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
