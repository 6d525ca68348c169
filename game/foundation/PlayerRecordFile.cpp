#include "game/foundation/PlayerRecordFile.h"

#include "engine/base/CCLog.h"
#include "engine/platform/sdl/AtomicFile.h"
#include "engine/platform/sdl/PlatformServices.h"
#include "engine/platform/sdl/RegularFile.h"
#include "game/foundation/SaveCodec.h"

#include <cstdint>
#include <string_view>
#include <system_error>
#include <vector>

namespace Brivel {
namespace {

using engine2d::LogLevel;
using engine2d::platform::RegularFile;
using Protocol::ByteBuffer;

constexpr const char* kProfileLogTag = "profile";
// A profile is well under a kilobyte; a larger file is not one (and its decoded bound would be
// up to 256 times larger).
constexpr std::size_t kMaxSaveFileBytes = 64 * 1024;
// The trailer: the CRC-32 of the encoded bytes before it, little-endian, then this tag.
constexpr std::string_view kTrailerTag = "PRc1";
constexpr std::size_t kTrailerSize = 4 + kTrailerTag.size();

// The file's path in the Documents directory; empty when there is none.
std::string documentsPath(const char* fileName) {
    return engine2d::getDocumentsFilePath(fileName);
}

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string checksumBytes(std::string_view bytes) {
    const std::uint32_t crc = crc32(bytes);
    std::string out;
    for (int i = 0; i < 4; ++i) out += static_cast<char>((crc >> (8 * i)) & 0xFF);
    return out;
}

// The encoded part of a file's bytes: all of a file without a trailer; false when the trailer
// does not match what it follows.
bool stripTrailer(std::string_view& bytes) {
    if (bytes.size() < kTrailerSize || bytes.substr(bytes.size() - kTrailerTag.size()) != kTrailerTag) {
        return true;
    }
    const std::string_view encoded = bytes.substr(0, bytes.size() - kTrailerSize);
    if (bytes.substr(encoded.size(), 4) != checksumBytes(encoded)) return false;
    bytes = encoded;
    return true;
}

}  // namespace

std::string PlayerRecordFile::encode(const ByteBuffer& sections) {
    std::vector<unsigned char> encoded(encodedSaveSizeBound(sections.data(), sections.length()));
    std::size_t count = 0;
    encodeSaveData(sections.data(), sections.length(), encoded.data(), &count);
    std::string bytes(encoded.begin(), encoded.begin() + static_cast<std::ptrdiff_t>(count));
    bytes += checksumBytes(bytes);
    bytes += kTrailerTag;
    return bytes;
}

PlayerRecordFile::Read PlayerRecordFile::readFile(const char* fileName, ByteBuffer& sections) {
    const std::string path = documentsPath(fileName);
    if (path.empty()) return Read::Missing;
    const RegularFile file = RegularFile::read(path, kMaxSaveFileBytes);
    if (file.status == RegularFile::Status::Missing) return Read::Missing;
    if (file.status == RegularFile::Status::Refused && file.unreadable) {
        engine2d::ccLog(LogLevel::Error, kProfileLogTag,
                        "cannot read '%s': %s; the profile will not be saved over it", fileName,
                        file.reason.c_str());
        return Read::Unreadable;
    }
    if (file.status == RegularFile::Status::Refused) {
        engine2d::ccLog(LogLevel::Warning, kProfileLogTag, "'%s' is not read as a profile: %s", fileName,
                        file.reason.c_str());
        return Read::Unused;
    }
    if (file.bytes.empty()) {
        engine2d::ccLog(LogLevel::Warning, kProfileLogTag, "'%s' is empty; not used", fileName);
        return Read::Unused;
    }
    std::string_view bytes = file.bytes;
    if (!stripTrailer(bytes)) {
        engine2d::ccLog(LogLevel::Warning, kProfileLogTag, "'%s' is damaged (its checksum differs); not used",
                        fileName);
        return Read::Unused;
    }
    const auto* encoded = reinterpret_cast<const unsigned char*>(bytes.data());
    std::vector<unsigned char> decoded(decodedSaveSizeBound(encoded, bytes.size()));
    std::size_t count = 0;
    decodeSaveData(encoded, bytes.size(), decoded.data(), &count);
    sections = ByteBuffer::fromBytes(decoded.data(), count);
    return Read::Decoded;
}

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
    if (!read(sections)) {
        engine2d::ccLog(LogLevel::Warning, kProfileLogTag, "'%s' ends before its last field; not used",
                        fileName);
        return false;
    }
    return true;
}

PlayerRecordFile::Source PlayerRecordFile::load(const Reader& read) {
    saveFileWhole_ = false;
    unreadableFile_ = false;
    engine2d::platform::removeStagedBackup(documentsPath(kBackupFileName));
    if (loadFile(kSaveFileName, read)) {
        saveFileWhole_ = true;
        return Source::SaveFile;
    }
    return loadFile(kBackupFileName, read) ? Source::Backup : Source::None;
}

bool PlayerRecordFile::save(const ByteBuffer& sections) {
    if (unreadableFile_) return false;  // said once when the file could not be read
    const std::string path = documentsPath(kSaveFileName);
    const std::string backup = documentsPath(kBackupFileName);
    if (path.empty()) return false;
    const std::string bytes = encode(sections);
    std::error_code error;
    const bool written =
        saveFileWhole_ && !backup.empty()
            ? engine2d::platform::replaceFileKeepingBackup(path, backup, bytes, error)
            : engine2d::platform::writeFileAtomically(path, bytes, error);
    if (!written) {
        engine2d::ccLog(LogLevel::Warning, kProfileLogTag, "cannot write '%s': %s; the profile is not saved",
                        path.c_str(), error.message().c_str());
        return false;
    }
    saveFileWhole_ = true;
    return true;
}

}  // namespace Brivel
