/*
 * Finds, reads and removes an older round file in the Documents directory, turning the platform's
 * read status into a Found for SavedRounds. A missing file yields an empty Found that is not
 * spent; a refused one is spent only when it is a readable plain file; a file that was read is
 * spent, whatever decoding makes of it.
 */
#include "game/play/round/OlderRoundFile.h"

#include "engine/base/CCLog.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "engine/platform/sdl/RegularFile.h"

#include <filesystem>
#include <system_error>

namespace Brivel {

namespace {

constexpr const char* kLogTag = "saved round";

}  // namespace

std::string OlderRoundFile::pathOf(const char* fileName) { return engine2d::getDocumentsFilePath(fileName); }

OlderRoundFile::Found OlderRoundFile::read(const char* fileName) {
    Found found;
    const std::string path = pathOf(fileName);
    // No path: nothing read, not spent.
    if (path.empty()) return found;
    // Reading is capped at the largest sealed round record, so a larger file comes back refused
    // rather than read.
    const engine2d::platform::RegularFile file = engine2d::platform::RegularFile::read(path, RoundRecord::maxSealedBytes());
    if (file.status == engine2d::platform::RegularFile::Status::Missing) return found;
    if (file.status == engine2d::platform::RegularFile::Status::Refused) {
        engine2d::ccLog(engine2d::LogLevel::Warning, kLogTag, "'%s' is refused: %s; the round starts afresh",
                        fileName, file.reason.c_str());
        // A plain file larger than any round holds no round. What could not be read, or is no
        // plain file, is not ours to remove.
        std::error_code error;
        // The error_code overload answers false instead of throwing, so a failed check counts as
        // no plain file.
        found.spent = !file.unreadable && std::filesystem::is_regular_file(path, error);
        return found;
    }
    // From here the file was read, so it is spent even when empty or refused by decode.
    found.spent = true;
    if (!file.bytes.empty()) found.contents = RoundRecord::decode(file.bytes, fileName);
    if (found.contents.refusal != nullptr) {
        engine2d::ccLog(engine2d::LogLevel::Warning, kLogTag, "'%s' is refused: %s; the round starts afresh",
                        fileName, found.contents.refusal);
    }
    return found;
}

bool OlderRoundFile::exists(const char* fileName) {
    const std::string path = pathOf(fileName);
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool OlderRoundFile::remove(const char* fileName) {
    const std::string path = pathOf(fileName);
    std::error_code error;
    if (path.empty()) return false;
    // A missing file counts as removed, unless checking for it failed.
    if (!std::filesystem::exists(path, error)) return !error;
    return engine2d::deleteFileAtPath(path.c_str());
}

}  // namespace Brivel
