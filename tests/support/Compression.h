#pragma once

// Compressed files written by the tests themselves (the shared writers: deflate streams, ".ccz"
// containers, ZIP archives, base64 text), and the means to patch a ZIP's headers.

#include "tests/support/TestFiles.h"
#include "tools/writers/ArchiveWriters.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

using Brivel::writers::base64Encode;
using Brivel::writers::CczHeader;
using Brivel::writers::cczFile;
using Brivel::writers::deflateBytes;
using Brivel::writers::gzipBytes;
using Brivel::writers::kGzipWindowBits;
using Brivel::writers::kRawDeflateWindowBits;
using Brivel::writers::kZlibWindowBits;
using Brivel::writers::ZipEntry;
using Brivel::writers::zipArchive;

// A ZIP file at path holding the entries, each encrypted with the password when it is not
// null. Fails the test when the file cannot be written.
void writeZip(const fs::path& path, std::vector<ZipEntry> entries, const char* password);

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

}  // namespace testsupport
