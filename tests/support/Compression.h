#pragma once

// Compressed files written by the tests themselves: deflate streams (raw, zlib, gzip), ".ccz"
// containers, ZIP archives (optionally with traditional encryption) with the means to patch
// their headers, and base64 text.
// Index: deflate; ".ccz"; ZIP writing; ZIP header patching; base64.

#include "tests/support/TestFiles.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

inline constexpr int kRawDeflateWindowBits = -15;
inline constexpr int kZlibWindowBits = 15;
inline constexpr int kGzipWindowBits = 15 + 16;

// The data deflated at the best compression; the window bits choose the wrapping. A dictionary
// makes a zlib stream that needs it to inflate.
Bytes deflateBytes(const Bytes& data, int windowBits, const Bytes& dictionary = {});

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
    bool deflate = true;  // else stored
};

// A ZIP file at path holding the entries, each encrypted with the password when it is not
// null. Entries are compressed and encrypted here and handed to minizip raw. Fails the test
// when minizip refuses.
void writeZip(const fs::path& path, const std::vector<ZipEntry>& entries, const char* password);

void putLittleEndian32(Bytes& bytes, std::size_t at, std::uint32_t value);
std::uint32_t getLittleEndian32(const Bytes& bytes, std::size_t at);

// Offsets of the local and central headers of the entry named name.
struct EntryHeaders {
    std::size_t local = 0;
    std::size_t central = 0;
    std::size_t data = 0;  // first byte of the entry's stored (maybe encrypted) data
};
EntryHeaders findEntryHeaders(const Bytes& zip, const std::string& name);

// Declares a new uncompressed size for the entry in both of its headers.
void setDeclaredSize(Bytes& zip, const std::string& name, std::uint32_t size);

std::string base64Encode(const Bytes& data);

}  // namespace testsupport
