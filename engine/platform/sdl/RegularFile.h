#pragma once

#include <cstddef>
#include <string>

namespace engine2d::platform {

// A whole file read from disk, but only a plain file of bounded size: a FIFO would block the
// reader, a device (a link to /dev/zero) never end, a directory fail half-way through a stream.
struct RegularFile {
    enum class Status { Read, Missing, Refused };

    // Missing when nothing is at path; Refused, with the reason, for anything that is not a
    // regular file, holds more than maxBytes, or cannot be opened or read.
    static RegularFile read(const std::string& path, std::size_t maxBytes);

    Status status = Status::Missing;
    std::string bytes;   // when Read
    std::string reason;  // when Refused: one short phrase for a log line ("a directory")
    // When Refused: a regular file, or something at path, that could not be opened or read
    // (permission denied, an I/O error) rather than something that is no plain file at all.
    bool unreadable = false;
};

}  // namespace engine2d::platform
