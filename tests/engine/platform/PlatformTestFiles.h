#pragma once

// Fixtures for the platform tests: temporary directories, files, environment variables, and
// ZIP archives written with minizip (optionally with traditional encryption).
// Index: files and directories; environment; ZIP writing; ZIP header patching.

#include "engine/platform/sdl/ZipCrypto.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace platformtest {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

inline Bytes toBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

inline void writeFile(const fs::path& path, const std::string& contents) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << contents;
}

inline void writeBytes(const fs::path& path, const Bytes& contents) {
    writeFile(path, std::string(contents.begin(), contents.end()));
}

inline Bytes readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh directory under the system's temporary directory, removed with its contents.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = (fs::temp_directory_path() / "brivel-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;
    ~TempDirectory() {
        std::error_code error;
        fs::remove_all(path_, error);
    }

    const fs::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

// Sets (or, with nullopt, unsets) an environment variable for the scope and restores it.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        apply(value);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() { apply(old_); }

private:
    void apply(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }

    std::string name_;
    std::optional<std::string> old_;
};

struct ZipEntry {
    std::string name;
    Bytes data;
    bool deflate = true;
};

inline Bytes rawDeflate(const Bytes& data) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())) + 16);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A ZIP file at path holding the entries, each encrypted when password is not null. Entries
// are compressed and encrypted here and handed to minizip raw.
inline void writeZip(const fs::path& path, const std::vector<ZipEntry>& entries,
                     const char* password) {
    fs::create_directories(path.parent_path());
    zipFile zip = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const ZipEntry& entry : entries) {
        const auto crc = crc32(0, entry.data.data(), static_cast<uInt>(entry.data.size()));
        Bytes body = entry.deflate ? rawDeflate(entry.data) : entry.data;
        if (password != nullptr) {
            // Eleven filler bytes, then the CRC's high byte for the reader's password check.
            Bytes header = {7, 1, 8, 2, 8, 1, 8, 2, 8, 4, 5, static_cast<unsigned char>(crc >> 24)};
            body.insert(body.begin(), header.begin(), header.end());
            engine2d::platform::ZipCrypto encryption(password);
            for (unsigned char& byte : body) byte = encryption.encrypt(byte);
        }
        zip_fileinfo info{};
        constexpr int kRaw = 1;
        ASSERT_EQ(zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                          nullptr, entry.deflate ? Z_DEFLATED : 0,
                                          entry.deflate ? Z_BEST_COMPRESSION : 0, kRaw,
                                          -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                          password != nullptr ? 1 : 0, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, body.data(), static_cast<unsigned>(body.size())),
                  ZIP_OK);
        ASSERT_EQ(zipCloseFileInZipRaw64(zip, entry.data.size(), crc), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

inline void putLittleEndian32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

inline std::uint32_t getLittleEndian32(const Bytes& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[at + i];
    return value;
}

// Offsets of the local and central headers of the entry named name.
struct EntryHeaders {
    std::size_t local = 0;
    std::size_t central = 0;
    std::size_t data = 0;  // first byte of the entry's stored (maybe encrypted) data
};

inline EntryHeaders findEntryHeaders(const Bytes& zip, const std::string& name) {
    EntryHeaders headers;
    const auto nameAt = [&](std::size_t at) {
        return at + name.size() <= zip.size() &&
               std::memcmp(zip.data() + at, name.data(), name.size()) == 0;
    };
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

// Declares a new uncompressed size for the entry in both of its headers.
inline void setDeclaredSize(Bytes& zip, const std::string& name, std::uint32_t size) {
    const EntryHeaders headers = findEntryHeaders(zip, name);
    putLittleEndian32(zip, headers.local + 22, size);
    putLittleEndian32(zip, headers.central + 24, size);
}

}  // namespace platformtest
