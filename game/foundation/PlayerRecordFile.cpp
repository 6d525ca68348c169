/*
 * Reads and writes the player profile's save file and its backup in the Documents directory. load
 * clears its three flags and removes what a killed save left, then tries the save file and,
 * failing that, the backup. Each try goes through readFile, which sorts the file into missing,
 * unreadable, unused or decoded, and then through the caller's Reader. save refuses once an
 * unreadable file was seen, checks both size bounds and seals the sections with the trailer tag.
 * It then writes either by replacing the file while keeping a backup, but only after a whole read
 * or an earlier write, or atomically. The flags shared by load and save decide whether the backup
 * is replaced and keep failure logs to one line per run of failures.
 */
#include "game/foundation/PlayerRecordFile.h"

#include "engine/base/CCLog.h"
#include "engine/platform/sdl/AtomicFile.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "engine/platform/sdl/RegularFile.h"
#include "game/foundation/SaveFileSeal.h"

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace Brivel {
namespace {

using engine2d::LogLevel;
using engine2d::platform::RegularFile;
using Protocol::ByteBuffer;

constexpr const char* kProfileLogTag = "profile";
// Seal and open must be given the same tag, so files written with one tag are checked against that
// same tag when read back.
constexpr std::string_view kTrailerTag = "PRc1";

// The bytes of a record beside the notes kept for the rounds.
std::size_t bytesBesideKeptRounds(std::size_t recordBytes, std::size_t keptRoundBytes) {
    // The min keeps the unsigned subtraction from wrapping: a record of 1,000 bytes with 300 kept
    // gives 700, and with 1,500 kept gives 0 rather than a huge value.
    return recordBytes - std::min(keptRoundBytes, recordBytes);
}

// The file's path in the Documents directory; empty when there is none.
std::string documentsPath(const char* fileName) {
    // Callers treat an empty path as no file: readFile answers Missing and save returns false.
    return engine2d::getDocumentsFilePath(fileName);
}

}  // namespace

bool PlayerRecordFile::withinBudget(std::size_t recordBytes, std::size_t keptRoundBytes) {
    // For example, a record of 400,000 bytes holding 350,000 of kept-round notes leaves 50,000
    // beside them, which is within the 65,536 budget.
    return bytesBesideKeptRounds(recordBytes, keptRoundBytes) <= kMostBytesBesideKeptRounds;
}

std::string PlayerRecordFile::encode(const ByteBuffer& sections) { return SaveFileSeal::seal(sections, kTrailerTag); }

PlayerRecordFile::Read PlayerRecordFile::readFile(const char* fileName, ByteBuffer& sections) {
    const std::string path = documentsPath(fileName);
    if (path.empty()) return Read::Missing;
    // The read is bounded by the largest file the seal can make for a record of the profile bound,
    // so a larger file comes back refused rather than read.
    const RegularFile file = RegularFile::read(path, SaveFileSeal::maxFileBytes(kMostProfileRecordBytes));
    std::error_code error;
    if (file.status == RegularFile::Status::Missing) {
        // A path that reads as missing but is still a symlink is a dangling link: it is logged and
        // counted as Unused rather than silently treated as absent. The error_code overload
        // answers false instead of throwing.
        if (!std::filesystem::is_symlink(path, error)) return Read::Missing;
        engine2d::ccLog(LogLevel::Warning, kProfileLogTag, "'%s' is a link to nothing; not used", fileName);
        return Read::Unused;
    }
    // Unreadable makes loadFile set unreadableFile_, which blocks every later save of this run so
    // a file that exists is not overwritten.
    if (file.status == RegularFile::Status::Refused && file.unreadable) {
        engine2d::ccLog(LogLevel::Error, kProfileLogTag,
                        "cannot read '%s': %s; the profile will not be saved over it", fileName,
                        file.reason.c_str());
        return Read::Unreadable;
    }
    // Only the save file is checked for being a directory; setting saveFailureSaid_ here keeps
    // save from logging its own failure line for the same cause.
    if (file.status == RegularFile::Status::Refused && fileName == std::string_view(kSaveFileName) &&
        std::filesystem::is_directory(path, error)) {
        // Every save would fail on it: said here once, for the whole run.
        engine2d::ccLog(LogLevel::Error, kProfileLogTag,
                        "'%s' is a directory: the profile is not read from it and cannot be saved until it is "
                        "moved away",
                        fileName);
        saveFailureSaid_ = true;
        return Read::Unused;
    }
    if (file.status == RegularFile::Status::Refused) {
        engine2d::ccLog(LogLevel::Warning, kProfileLogTag, "'%s' is not read as a profile: %s", fileName,
                        file.reason.c_str());
        return Read::Unused;
    }
    // An empty file is logged as empty and not used, rather than passed to the seal as damaged.
    if (file.bytes.empty()) {
        engine2d::ccLog(LogLevel::Warning, kProfileLogTag, "'%s' is empty; not used", fileName);
        return Read::Unused;
    }
    // open bounds the record by the same limit a save enforces, and only a Damaged status rejects
    // the file here.
    const SaveFileSeal::Opened opened = SaveFileSeal::open(file.bytes, kTrailerTag, kMostProfileRecordBytes);
    if (opened.status == SaveFileSeal::Status::Damaged) {
        engine2d::ccLog(LogLevel::Warning, kProfileLogTag, "'%s' is damaged (%s); not used", fileName, opened.why);
        return Read::Unused;
    }
    // The caller's buffer is written only on Decoded and is left untouched on every other outcome.
    sections = opened.record;
    return Read::Decoded;
}

// Returns true only when the file decoded and the Reader returned null. A Reader rejection leaves
// saveFileWhole_ false, so the next save writes atomically and does not move the rejected file
// into the backup.
bool PlayerRecordFile::loadFile(const char* fileName, const Reader& read) {
    ByteBuffer sections;
    switch (readFile(fileName, sections)) {
        case Read::Unreadable:
            unreadableFile_ = true;
            return false;
        case Read::Missing:
        case Read::Unused:
            return false;
        case Read::Decoded:
            break;
    }
    if (const char* why = read(sections, fileName)) {
        engine2d::ccLog(LogLevel::Warning, kProfileLogTag, "'%s' is damaged (%s); not used", fileName, why);
        return false;
    }
    return true;
}

PlayerRecordFile::Source PlayerRecordFile::load(const Reader& read) {
    // Every load starts from cleared flags, so nothing from an earlier load carries over.
    saveFileWhole_ = false;
    unreadableFile_ = false;
    saveFailureSaid_ = false;
    // This runs before either file is read, so the backup that may be loaded below is not mixed up
    // with a staged one.
    engine2d::platform::removeStagedBackup(documentsPath(kBackupFileName));
    if (loadFile(kSaveFileName, read)) {
        saveFileWhole_ = true;
        return Source::SaveFile;
    }
    // When the backup is what loaded, saveFileWhole_ stays false, so the next save overwrites
    // "player.rd" without replacing the backup that was read.
    return loadFile(kBackupFileName, read) ? Source::Backup : Source::None;
}

bool PlayerRecordFile::save(const ByteBuffer& sections, std::size_t keptRoundBytes) {
    if (unreadableFile_) return false;  // said once when the file could not be read
    const std::string path = documentsPath(kSaveFileName);
    const std::string backup = documentsPath(kBackupFileName);
    if (path.empty()) return false;
    // With no kept rounds, 70,000 bytes of sections leave 70,000 beside them, which is over
    // 65,536, so the save is refused. The log line is written only for the first failure of a run.
    if (sections.length() > kMostProfileRecordBytes || !withinBudget(sections.length(), keptRoundBytes)) {
        if (!saveFailureSaid_) {
            const std::size_t beside = bytesBesideKeptRounds(sections.length(), keptRoundBytes);
            engine2d::ccLog(LogLevel::Error, kProfileLogTag,
                            "the profile would take %u bytes, %zu of them beside its kept rounds, more than the %zu "
                            "(%zu beside them) a start reads back: it is not saved, '%s' keeps the last one",
                            static_cast<unsigned>(sections.length()), beside, kMostProfileRecordBytes,
                            kMostBytesBesideKeptRounds, kSaveFileName);
        }
        saveFailureSaid_ = true;
        return false;
    }
    const std::string bytes = encode(sections);
    std::error_code error;
    // Keeping a backup needs both a backup path and a save file known to be whole; otherwise the
    // file is written atomically and the backup is left as it is.
    const bool written =
        saveFileWhole_ && !backup.empty()
            ? engine2d::platform::replaceFileKeepingBackup(path, backup, bytes, error)
            : engine2d::platform::writeFileAtomically(path, bytes, error);
    if (!written) {
        if (!saveFailureSaid_) {
            engine2d::ccLog(LogLevel::Warning, kProfileLogTag, "cannot write '%s': %s; the profile is not saved",
                            path.c_str(), error.message().c_str());
        }
        saveFailureSaid_ = true;
        return false;
    }
    // Success marks the file whole, so the next save keeps it as the backup, and clears
    // saveFailureSaid_, so a later failure is logged again.
    saveFileWhole_ = true;
    saveFailureSaid_ = false;
    return true;
}

}  // namespace Brivel
