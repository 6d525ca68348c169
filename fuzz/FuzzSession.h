#pragma once

#include "engine/base/CCLog.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace brivelfuzz {

// The engine set up for one run of a harness and put back after it: the settings point at a
// scratch resource and data directory (made once per process, removed at exit) and the log is
// silenced, since a harness looks for crashes, not messages. Afterwards the autoreleased
// objects are drained and the file utilities, settings and log sink are left as a test
// expects to find them.
class FuzzSession {
public:
    FuzzSession();
    FuzzSession(const FuzzSession&) = delete;
    FuzzSession& operator=(const FuzzSession&) = delete;
    ~FuzzSession();

    static const std::string& resourceDirectory();
    static const std::string& dataDirectory();
    // Writes the bytes to the named file of the data directory; returns its path.
    static std::string writeDataFile(const std::string& name, const std::uint8_t* data,
                                     std::size_t size);
    // Removes the profile's files, so that an input starts on a fresh profile.
    static void removeProfileFiles();
    // Replaces "game.res" in the resource directory with a plain archive holding one stored
    // entry of the bytes.
    static void writeArchive(const std::string& entryName, const std::uint8_t* data,
                             std::size_t size);

private:
    engine2d::LogSink previousSink_;
};

}  // namespace brivelfuzz
