#pragma once

// Compressed files made in memory, for the content generator and for the tests, fuzz seeds and
// benchmarks: deflate streams (raw, zlib, gzip), ".ccz" containers, ZIP archives whose entries
// may carry the traditional PKWARE encryption, and base64 text.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Brivel::writers {

using Bytes = std::vector<std::uint8_t>;

inline constexpr int kRawDeflateWindowBits = -15;
inline constexpr int kZlibWindowBits = 15;
inline constexpr int kGzipWindowBits = 15 + 16;

// The data deflated at the best compression; the window bits choose the wrapping. A dictionary
// makes a zlib stream that needs it to inflate. Empty when zlib refuses.
Bytes deflateBytes(const Bytes& data, int windowBits, const Bytes& dictionary = {});
inline Bytes zlibBytes(const Bytes& data) { return deflateBytes(data, kZlibWindowBits); }
inline Bytes gzipBytes(const Bytes& data) { return deflateBytes(data, kGzipWindowBits); }

struct CczHeader {
    const char* signature = "CCZ!";  // four characters
    std::uint32_t compression = 0;   // 0 zlib
    std::uint32_t version = 2;
};

// A ".ccz" file: the 16-byte header (big-endian fields, the declared length last) and a zlib
// stream of the data.
Bytes cczFile(const Bytes& data, const CczHeader& header, std::uint32_t declaredLength);
inline Bytes cczFile(const Bytes& data, const CczHeader& header = {}) {
    return cczFile(data, header, static_cast<std::uint32_t>(data.size()));
}

struct ZipEntry {
    std::string name;
    Bytes data;
    bool deflate = true;             // else stored
    const char* password = nullptr;  // null: stored in clear
};

// A whole ZIP file: local headers with the data, the central directory and its end record.
// Names are kept exactly. Encrypted entries get a 12-byte header of their own (no two entries
// share a key stream) ending with the CRC's high byte that readers check the password against.
Bytes zipArchive(const std::vector<ZipEntry>& entries);

// The bytes written to path (its folder made first); false when the file cannot be written.
bool writeFile(const std::filesystem::path& path, const Bytes& contents);

// lineLength 0 writes one line; otherwise a new line after every lineLength characters.
std::string base64Encode(const Bytes& data, std::size_t lineLength = 0);

}  // namespace Brivel::writers
