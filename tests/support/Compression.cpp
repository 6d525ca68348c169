/*
 * Test helpers for ZIP bytes: writeZip builds an archive with the shared writers and saves it, and
 * the other functions read, find and patch fields inside an archive's bytes, setDeclaredSize
 * relying on the offsets findEntryHeaders returns.
 */
#include "tests/support/Compression.h"

#include <gtest/gtest.h>

#include <cstring>

namespace testsupport {

void writeZip(const fs::path& path, std::vector<ZipEntry> entries, const char* password) {
    // The entries arrive as a copy, so setting every password here leaves the caller's list
    // untouched.
    for (ZipEntry& entry : entries) entry.password = password;
    ASSERT_TRUE(Brivel::writers::writeFile(path, zipArchive(entries))) << path;
}

void putLittleEndian32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t getLittleEndian32(const Bytes& bytes, std::size_t at) {
    std::uint32_t value = 0;
    // Builds from the highest byte down: bytes 78 56 34 12 (hex) at `at` give 0x12345678.
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[at + i];
    return value;
}

EntryHeaders findEntryHeaders(const Bytes& zip, const std::string& name) {
    EntryHeaders headers;
    const auto nameAt = [&](std::size_t at) {
        return at + name.size() <= zip.size() && std::memcmp(zip.data() + at, name.data(), name.size()) == 0;
    };
    // Scans every offset; a later match overwrites an earlier one, and a header that is not found
    // leaves its offset at 0.
    for (std::size_t i = 0; i + 46 <= zip.size(); ++i) {
        if (std::memcmp(zip.data() + i, "PK\3\4", 4) == 0 && nameAt(i + 30) &&
            zip[i + 26] + (zip[i + 27] << 8) == static_cast<int>(name.size())) {
            headers.local = i;
            const std::size_t extra = zip[i + 28] + (zip[i + 29] << 8);
            headers.data = i + 30 + name.size() + extra;
        }
        if (std::memcmp(zip.data() + i, "PK\1\2", 4) == 0 && nameAt(i + 46) &&
            zip[i + 28] + (zip[i + 29] << 8) == static_cast<int>(name.size())) {
            headers.central = i;
        }
    }
    return headers;
}

void setDeclaredSize(Bytes& zip, const std::string& name, std::uint32_t size) {
    const EntryHeaders headers = findEntryHeaders(zip, name);
    // Offset 22 in a local header and offset 24 in a central header hold the entry's uncompressed
    // size.
    putLittleEndian32(zip, headers.local + 22, size);
    putLittleEndian32(zip, headers.central + 24, size);
}

}  // namespace testsupport
