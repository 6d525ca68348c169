/*
 * Appends JSON records as single lines to files in the data directory. recordSent resolves the
 * file name, stamps the record with the local time and writes it compactly with UTF-8 kept.
 * appendLine then opens the file, writes the line once and closes it for every record. A failure
 * is logged and the record is dropped.
 */
#include "game/platform/local/SentRecords.h"

#include "engine/base/CCLog.h"
#include "engine/platform/sdl/PlatformPaths.h"

#include <json/writer.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace Brivel::local {
namespace {

std::string localTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    // Local date and time followed by the numeric UTC offset; the 64-byte buffer holds it.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local);
    return text;
}

// One write of the whole line, so lines of two writers never interleave.
bool appendLine(const std::string& path, const std::string& line) {
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0) return false;
    const ssize_t written = write(file, line.data(), line.size());
    const bool closed = close(file) == 0;
    // A short write also counts as a failure, as does a failed close.
    return written == static_cast<ssize_t>(line.size()) && closed;
}

}  // namespace

void recordSent(const char* fileName, Json::Value record) {
    const auto path = engine2d::platform::dataFilePath(fileName);
    if (!path) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "services", "refused the record file '%s'",
                        fileName);
        return;
    }
    record["time"] = localTimeText();
    Json::StreamWriterBuilder writer;
    // Without indentation the whole object stays on one line, which the one-record-per-line file
    // needs.
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    if (!appendLine(*path, Json::writeString(writer, record) + "\n")) {
        engine2d::ccLog(engine2d::LogLevel::Warning, "services", "cannot append to '%s': %s",
                        path->c_str(), std::strerror(errno));
    }
}

}  // namespace Brivel::local
