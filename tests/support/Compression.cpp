#include "tests/support/Compression.h"

#include "engine/platform/sdl/ZipCrypto.h"

#include <gtest/gtest.h>
#include <minizip/zip.h>
#include <zlib.h>

#include <cstring>

namespace testsupport {

Bytes deflateBytes(const Bytes& data, int windowBits, const Bytes& dictionary) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    if (!dictionary.empty()) {
        EXPECT_EQ(deflateSetDictionary(&stream, dictionary.data(), static_cast<uInt>(dictionary.size())), Z_OK);
    }
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())) + 64);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

namespace {

void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * (size - 1 - i)));
    }
}

}  // namespace

Bytes cczFile(const Bytes& data, const CczHeader& header, std::uint32_t declaredLength) {
    Bytes file(16, 0);
    std::memcpy(file.data(), header.signature, 4);
    putBigEndian(file, 4, header.compression, 2);
    putBigEndian(file, 6, header.version, 2);
    putBigEndian(file, 12, declaredLength, 4);
    const Bytes stream = deflateBytes(data, kZlibWindowBits);
    file.insert(file.end(), stream.begin(), stream.end());
    return file;
}

void writeZip(const fs::path& path, const std::vector<ZipEntry>& entries, const char* password) {
    fs::create_directories(path.parent_path());
    zipFile zip = zipOpen64(path.string().c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(zip, nullptr);
    for (const ZipEntry& entry : entries) {
        const auto crc = crc32(0, entry.data.data(), static_cast<uInt>(entry.data.size()));
        Bytes body = entry.deflate ? deflateBytes(entry.data, kRawDeflateWindowBits) : entry.data;
        if (password != nullptr) {
            // Eleven filler bytes, then the CRC's high byte for the reader's password check.
            Bytes header = {7, 1, 8, 2, 8, 1, 8, 2, 8, 4, 5, static_cast<unsigned char>(crc >> 24)};
            body.insert(body.begin(), header.begin(), header.end());
            engine2d::platform::ZipCrypto encryption(password);
            for (unsigned char& byte : body) byte = encryption.encrypt(byte);
        }
        zip_fileinfo info{};
        constexpr int kRaw = 1;
        ASSERT_EQ(zipOpenNewFileInZip4_64(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                          entry.deflate ? Z_DEFLATED : 0, entry.deflate ? Z_BEST_COMPRESSION : 0,
                                          kRaw, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0,
                                          password != nullptr ? 1 : 0, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(zip, body.data(), static_cast<unsigned>(body.size())), ZIP_OK);
        ASSERT_EQ(zipCloseFileInZipRaw64(zip, entry.data.size(), crc), ZIP_OK);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

void putLittleEndian32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t getLittleEndian32(const Bytes& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[at + i];
    return value;
}

EntryHeaders findEntryHeaders(const Bytes& zip, const std::string& name) {
    EntryHeaders headers;
    const auto nameAt = [&](std::size_t at) {
        return at + name.size() <= zip.size() && std::memcmp(zip.data() + at, name.data(), name.size()) == 0;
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

void setDeclaredSize(Bytes& zip, const std::string& name, std::uint32_t size) {
    const EntryHeaders headers = findEntryHeaders(zip, name);
    putLittleEndian32(zip, headers.local + 22, size);
    putLittleEndian32(zip, headers.central + 24, size);
}

std::string base64Encode(const Bytes& data) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const std::size_t left = data.size() - i;
        const unsigned value = data[i] << 16 | (left > 1 ? data[i + 1] << 8 : 0) | (left > 2 ? data[i + 2] : 0);
        out += alphabet[value >> 18 & 63];
        out += alphabet[value >> 12 & 63];
        out += left > 1 ? alphabet[value >> 6 & 63] : '=';
        out += left > 2 ? alphabet[value & 63] : '=';
    }
    return out;
}

}  // namespace testsupport
