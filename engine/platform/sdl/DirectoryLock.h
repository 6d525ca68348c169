#pragma once

#include <string>

namespace engine2d::platform {

// Holds a directory for this process: an exclusive lock on the directory itself (flock on its
// descriptor), so that a second instance of the program on the same directory, by whatever path,
// can tell and stop before it writes over the first one's files. Released when destroyed, and by
// the system when the process ends however it ends.
class DirectoryLock {
public:
    explicit DirectoryLock(const std::string& directory);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    // Another holder has the directory. A lock that cannot be taken for any other reason (no
    // such directory) is logged once and not held, and lets the program run.
    bool heldElsewhere() const { return heldElsewhere_; }

private:
    int descriptor_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace engine2d::platform
