/*
 * Writes password-encrypted ZIP entries through minizip in raw mode. Each entry is compressed here
 * with zlib when asked, prefixed with a twelve-byte encryption header and run through the engine's
 * ZipCrypto, and minizip then stores those bytes unchanged. open must come first, add appends
 * entries, and close or the destructor finishes the file.
 */
#include "tools/content/ArchiveWriter.h"

#include "engine/base/CCLog.h"
#include "engine/platform/sdl/ZipCrypto.h"

#include <minizip/zip.h>
#include <zlib.h>

using engine2d::ccLog;
using engine2d::LogLevel;

namespace Brivel::content {
namespace {

// Raw deflate (negative window bits, so no zlib header or trailer), as ZIP entries hold it;
// deflateBound sizes the buffer so one Z_FINISH call completes, then it is trimmed to the bytes
// written.
std::vector<std::uint8_t> rawDeflate(const std::vector<std::uint8_t>& data) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Eleven header bytes that differ between entries (so no two entries share a key stream),
// then the CRC's high byte that readers check the password against.
std::vector<std::uint8_t> encryptionHeader(const std::string& name, std::uint32_t crc) {
    // An FNV-1a hash of the CRC and the name seeds an xorshift generator, so the same name and
    // content always give the same header and repeated builds give the same archive.
    std::uint32_t state = 2166136261u ^ crc;
    for (unsigned char c : name) state = (state ^ c) * 16777619u;
    std::vector<std::uint8_t> header(12);
    for (int i = 0; i < 11; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        header[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(state);
    }
    header[11] = static_cast<std::uint8_t>(crc >> 24);
    return header;
}

}  // namespace

// close sets zip_ to null, so an archive already closed is not closed again here.
ArchiveWriter::~ArchiveWriter() {
    if (zip_) zipClose(static_cast<zipFile>(zip_), nullptr);
}

bool ArchiveWriter::open(const std::string& path, std::string password) {
    path_ = path;
    password_ = std::move(password);
    // APPEND_STATUS_CREATE starts a new file at the path.
    zip_ = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip_) ccLog(LogLevel::Error, "content", "cannot create the archive '%s'", path.c_str());
    return zip_ != nullptr;
}

bool ArchiveWriter::add(const std::string& name, const std::vector<std::uint8_t>& data, bool deflate) {
    if (!zip_) return false;
    // The CRC is of the uncompressed data; it feeds the header's check byte and is handed to
    // zipCloseFileInZipRaw64 with the uncompressed size, since raw mode records what it is given.
    const auto crc = static_cast<std::uint32_t>(crc32(0, data.data(), static_cast<uInt>(data.size())));
    std::vector<std::uint8_t> body = encryptionHeader(name, crc);
    const std::vector<std::uint8_t> packed = deflate ? rawDeflate(data) : data;
    body.insert(body.end(), packed.begin(), packed.end());
    // A new cipher for each entry, because each entry's keys start again from the password.
    engine2d::platform::ZipCrypto cipher(password_);
    for (std::uint8_t& byte : body) byte = cipher.encrypt(byte);

    zip_fileinfo info{};
    // Raw mode: minizip writes our encrypted bytes as they are; flag bit 0 marks encryption.
    constexpr int kRaw = 1;
    constexpr unsigned long kEncryptedFlag = 1;
    auto* zip = static_cast<zipFile>(zip_);
    if (zipOpenNewFileInZip4_64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                deflate ? Z_DEFLATED : 0, deflate ? Z_BEST_COMPRESSION : 0, kRaw,
                                -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0, kEncryptedFlag,
                                0) != ZIP_OK ||
        zipWriteInFileInZip(zip, body.data(), static_cast<unsigned>(body.size())) != ZIP_OK ||
        zipCloseFileInZipRaw64(zip, data.size(), crc) != ZIP_OK) {
        ccLog(LogLevel::Error, "content", "cannot add '%s' to '%s'", name.c_str(), path_.c_str());
        return false;
    }
    return true;
}

bool ArchiveWriter::close() {
    if (!zip_) return false;
    const bool ok = zipClose(static_cast<zipFile>(zip_), nullptr) == ZIP_OK;
    zip_ = nullptr;
    if (!ok) ccLog(LogLevel::Error, "content", "cannot finish the archive '%s'", path_.c_str());
    return ok;
}

}  // namespace Brivel::content
