#include "engine/platform/sdl/ZipEntryReader.h"

#include "engine/base/CCLog.h"
#include "engine/platform/sdl/ZipCrypto.h"

#include <minizip/unzip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine2d::platform {
namespace {

constexpr std::size_t kMaxEntryNameLength = 255;  // bytes
constexpr std::size_t kEntryNameBufferSize = 260;
// Deflate cannot expand data by more than about 1032 times; stored entries not at all.
constexpr std::uint64_t kMaxExpansionRatio = 1032;
constexpr std::uint64_t kExpansionSlack = 4096;  // bytes, for tiny entries
constexpr std::uint64_t kMaxEntrySize = 512ULL * 1024 * 1024;
constexpr unsigned long kEncryptedFlag = 1;       // general-purpose bit 0
constexpr unsigned long kDataDescriptorFlag = 8;  // bit 3: sizes and CRC follow the data
constexpr unsigned long kStored = 0;
constexpr unsigned long kDeflated = Z_DEFLATED;
constexpr std::size_t kEncryptionHeaderSize = 12;

struct ArchiveCloser {
    void operator()(void* archive) const { unzClose(archive); }
};
using Archive = std::unique_ptr<void, ArchiveCloser>;

// Refuses entries whose declared sizes could not come from an archive of this file size, so a
// damaged or hostile header never makes us allocate a huge buffer.
bool plausibleSizes(const unz_file_info64& info, std::uint64_t archiveSize) {
    return info.compressed_size <= archiveSize && info.uncompressed_size <= kMaxEntrySize &&
           info.uncompressed_size <= info.compressed_size * kMaxExpansionRatio + kExpansionSlack;
}

// The entry's bytes as stored (still compressed and encrypted); false unless all arrived.
bool readStoredBytes(void* archive, std::vector<unsigned char>& bytes) {
    int method = 0;
    int level = 0;
    constexpr int kRaw = 1;
    if (unzOpenCurrentFile2(archive, &method, &level, kRaw) != UNZ_OK) return false;
    std::size_t total = 0;
    while (total < bytes.size()) {
        const int read = unzReadCurrentFile(archive, bytes.data() + total,
                                            static_cast<unsigned>(bytes.size() - total));
        if (read <= 0) break;
        total += static_cast<std::size_t>(read);
    }
    return unzCloseCurrentFile(archive) == UNZ_OK && total == bytes.size();
}

// Decrypts in place and drops the 12-byte header (the bytes hold one); false when its check
// byte shows a wrong password.
bool decrypt(std::vector<unsigned char>& bytes, const unz_file_info64& info,
             std::string_view password) {
    ZipCrypto decryption(password);
    for (unsigned char& byte : bytes) byte = decryption.decrypt(byte);
    // The last header byte repeats the CRC's high byte, or the time's when the CRC comes after
    // the data.
    const unsigned long check = (info.flag & kDataDescriptorFlag) != 0 ? (info.dosDate >> 8)
                                                                       : (info.crc >> 24);
    if (bytes[kEncryptionHeaderSize - 1] != (check & 0xFF)) return false;
    bytes.erase(bytes.begin(), bytes.begin() + kEncryptionHeaderSize);
    return true;
}

// Exactly `length` bytes from a raw deflate stream that ends there.
bool inflateExactly(const std::vector<unsigned char>& in, unsigned char* out,
                    std::uint64_t length) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(in.data());  // zlib never writes through it
    stream.avail_in = static_cast<uInt>(in.size());
    // One spare byte of room tells a stream longer than declared from one of exactly that size.
    unsigned char spare = 0;
    stream.next_out = length > 0 ? out : &spare;
    stream.avail_out = static_cast<uInt>(length > 0 ? length : 1);
    int status = inflate(&stream, Z_FINISH);
    if (status == Z_BUF_ERROR && length > 0 && stream.avail_out == 0) {
        stream.next_out = &spare;
        stream.avail_out = 1;
        status = inflate(&stream, Z_FINISH);
    }
    const bool complete = status == Z_STREAM_END && stream.total_out == length;
    inflateEnd(&stream);
    return complete;
}

}  // namespace

unsigned char* readZipEntry(const char* zipPath, const char* name, unsigned long* size,
                            const char* password, std::string* failure) {
    unsigned long ignored = 0;
    if (size == nullptr) size = &ignored;
    *size = 0;
    std::string ignoredFailure;
    std::string& why = failure != nullptr ? *failure : ignoredFailure;
    const auto fail = [&why](std::string reason) -> unsigned char* {
        why = std::move(reason);
        return nullptr;
    };
    if (zipPath == nullptr || *zipPath == '\0') return fail("no archive given");
    if (name == nullptr) return fail("no entry name given");
    if (std::strlen(name) > kMaxEntryNameLength) return fail("the name is longer than 255 bytes");

    std::error_code error;
    const std::uintmax_t archiveSize = std::filesystem::file_size(zipPath, error);
    if (error) return fail("cannot open the archive: " + error.message());
    Archive archive(unzOpen64(zipPath));
    if (!archive) return fail("not a ZIP archive");

    constexpr int kCaseSensitive = 1;
    if (unzLocateFile(archive.get(), name, kCaseSensitive) != UNZ_OK) return fail("no such entry");
    char entryName[kEntryNameBufferSize];
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(archive.get(), &info, entryName, sizeof entryName, nullptr, 0,
                                nullptr, 0) != UNZ_OK ||
        !plausibleSizes(info, archiveSize)) {
        return fail("damaged entry header");
    }
    if (info.compression_method != kStored && info.compression_method != kDeflated) {
        return fail("unsupported compression method " + std::to_string(info.compression_method));
    }
    const bool encrypted = (info.flag & kEncryptedFlag) != 0;
    if (encrypted && password == nullptr) return fail("the entry is encrypted and no password was given");

    std::vector<unsigned char> stored;
    try {
        stored.resize(info.compressed_size);
    } catch (const std::bad_alloc&) {
        return fail("out of memory");
    }
    if (!readStoredBytes(archive.get(), stored)) return fail("the entry's data is cut short");
    if (encrypted && stored.size() < kEncryptionHeaderSize) return fail("the entry's data is cut short");
    if (encrypted && !decrypt(stored, info, password)) return fail("wrong password");

    // One password in 256 passes the check byte: past it, bad data may still mean a wrong one.
    const char* const damaged = encrypted ? "wrong password or damaged data" : "damaged data";
    const std::uint64_t length = info.uncompressed_size;
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[length]);
    if (!data) return fail("out of memory");
    if (info.compression_method == kStored) {
        if (stored.size() != length) return fail(damaged);
        std::copy(stored.begin(), stored.end(), data.get());
    } else if (!inflateExactly(stored, data.get(), length)) {
        return fail(damaged);
    }
    if (crc32(0, data.get(), static_cast<uInt>(length)) != info.crc) return fail(damaged);
    *size = static_cast<unsigned long>(length);
    return data.release();
}

}  // namespace engine2d::platform
