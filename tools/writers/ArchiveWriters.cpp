/*
 * Builds compressed file formats in memory from zlib's deflate and its CRC-32. cczFile and
 * zipArchive both use deflateBytes. zipArchive compresses each entry and, given a password, puts
 * an encryption header before the body and runs it through the engine's ZipCrypto cipher. It then
 * writes the local headers with their bodies, a central directory gathered alongside, and the end
 * record that points back at it. All multi-byte ZIP fields are little-endian and the .ccz header
 * is big-endian.
 */
#include "tools/writers/ArchiveWriters.h"

#include "engine/platform/sdl/ZipCrypto.h"

#include <zlib.h>

#include <cstring>
#include <fstream>

namespace Brivel::writers {
namespace {

// Writes the low `bytes` bytes of value, lowest first; 0x0201 with 2 gives 01 02.
void appendLittleEndian(Bytes& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Overwrites bytes already allocated, highest first: value 2 with size 2 at `at` gives 00 02.
void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * (size - 1 - i)));
    }
}

// Eleven header bytes that differ between entries (so no two entries share a key stream),
// then the CRC's high byte that readers check the password against.
Bytes encryptionHeader(const std::string& name, std::uint32_t crc) {
    // A hash of the name seeded with the CRC, then xorshift steps, so the header depends on both
    // the name and the data.
    std::uint32_t state = 2166136261u ^ crc;
    for (unsigned char c : name) state = (state ^ c) * 16777619u;
    Bytes header(12);
    for (int i = 0; i < 11; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        header[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(state);
    }
    // The last byte is the CRC's top byte, for crc 0xA1B2C3D4 it is 0xA1, and it is encrypted
    // along with the rest.
    header[11] = static_cast<std::uint8_t>(crc >> 24);
    return header;
}

}  // namespace

Bytes deflateBytes(const Bytes& data, int windowBits, const Bytes& dictionary) {
    z_stream stream{};
    // Windows bits below zero give a raw stream, 15 a zlib wrapper and 31 a gzip wrapper; memory
    // level 8.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
    if (!dictionary.empty() &&
        deflateSetDictionary(&stream, dictionary.data(), static_cast<uInt>(dictionary.size())) != Z_OK) {
        deflateEnd(&stream);
        return {};
    }
    // deflateBound plus slack lets the single Z_FINISH call below finish in one pass; if it does
    // not reach Z_STREAM_END the result is empty, not a partial stream.
    Bytes out(deflateBound(&stream, static_cast<uLong>(data.size())) + 64);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.resize(done ? stream.total_out : 0);
    deflateEnd(&stream);
    return out;
}

Bytes cczFile(const Bytes& data, const CczHeader& header, std::uint32_t declaredLength) {
    // Bytes 8 to 11 stay zero; the rest of the header is filled in place.
    Bytes file(16, 0);
    std::memcpy(file.data(), header.signature, 4);
    putBigEndian(file, 4, header.compression, 2);
    putBigEndian(file, 6, header.version, 2);
    putBigEndian(file, 12, declaredLength, 4);
    // The declared length goes in the header unchecked, so it may differ from data.size().
    const Bytes stream = zlibBytes(data);
    file.insert(file.end(), stream.begin(), stream.end());
    return file;
}

Bytes zipArchive(const std::vector<ZipEntry>& entries) {
    Bytes zip;
    Bytes directory;
    for (const ZipEntry& entry : entries) {
        // The CRC is of the uncompressed data, as readers check it after inflating.
        const auto crc = static_cast<std::uint32_t>(crc32(0, entry.data.data(), static_cast<uInt>(entry.data.size())));
        const bool encrypted = entry.password != nullptr;
        Bytes body = entry.deflate ? deflateBytes(entry.data, kRawDeflateWindowBits) : entry.data;
        // The 12-byte header goes in front of the compressed body and is encrypted with it, so the
        // compressed size written below counts those 12 bytes.
        if (encrypted) {
            const Bytes header = encryptionHeader(entry.name, crc);
            body.insert(body.begin(), header.begin(), header.end());
            engine2d::platform::ZipCrypto cipher(entry.password);
            for (std::uint8_t& byte : body) byte = cipher.encrypt(byte);
        }
        // Shared by the local header and the directory record, so both carry the same sizes and
        // flags; it reads body after encryption.
        const auto fields = [&](Bytes& out) {
            appendLittleEndian(out, 20, 2);              // version needed
            appendLittleEndian(out, encrypted ? 1 : 0, 2);  // flags: bit 0 encrypted
            appendLittleEndian(out, entry.deflate ? Z_DEFLATED : 0, 2);
            appendLittleEndian(out, 0, 2);     // time
            appendLittleEndian(out, 0x21, 2);  // date: 1980-01-01
            appendLittleEndian(out, crc, 4);
            appendLittleEndian(out, static_cast<std::uint32_t>(body.size()), 4);
            appendLittleEndian(out, static_cast<std::uint32_t>(entry.data.size()), 4);
            appendLittleEndian(out, static_cast<std::uint32_t>(entry.name.size()), 2);
            appendLittleEndian(out, 0, 2);  // extra field
        };
        // Taken before the local header is written, since the directory record must point at its
        // start.
        const auto offset = static_cast<std::uint32_t>(zip.size());
        // Local file header signature.
        appendLittleEndian(zip, 0x04034b50, 4);
        fields(zip);
        zip.insert(zip.end(), entry.name.begin(), entry.name.end());
        zip.insert(zip.end(), body.begin(), body.end());

        // The central directory record for this entry, gathered apart and appended after all the
        // bodies.
        appendLittleEndian(directory, 0x02014b50, 4);
        appendLittleEndian(directory, 20, 2);  // made by
        fields(directory);
        appendLittleEndian(directory, 0, 2);  // comment
        appendLittleEndian(directory, 0, 2);  // disk
        appendLittleEndian(directory, 0, 2);  // internal attributes
        appendLittleEndian(directory, 0, 4);  // external attributes
        appendLittleEndian(directory, offset, 4);
        directory.insert(directory.end(), entry.name.begin(), entry.name.end());
    }
    // End of central directory: disk numbers 0, entry counts, directory size and its offset, then
    // an empty comment.
    const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
    zip.insert(zip.end(), directory.begin(), directory.end());
    appendLittleEndian(zip, 0x06054b50, 4);
    appendLittleEndian(zip, 0, 4);
    appendLittleEndian(zip, static_cast<std::uint32_t>(entries.size()), 2);
    appendLittleEndian(zip, static_cast<std::uint32_t>(entries.size()), 2);
    appendLittleEndian(zip, static_cast<std::uint32_t>(directory.size()), 4);
    appendLittleEndian(zip, directoryOffset, 4);
    appendLittleEndian(zip, 0, 2);
    return zip;
}

bool writeFile(const std::filesystem::path& path, const Bytes& contents) {
    std::error_code error;
    // A failure here is ignored through the error code; opening the file then fails and the return
    // value reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(contents.data()), static_cast<std::streamsize>(contents.size()));
    out.close();
    // The stream's state after close covers both a failed open and a failed write.
    return static_cast<bool>(out);
}

std::string base64Encode(const Bytes& data, std::size_t lineLength) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t written = 0;
    // Each group of up to three bytes gives four characters; a short last group pads with '=', one
    // byte giving two and two bytes giving one.
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const std::size_t left = data.size() - i;
        const std::uint32_t group = std::uint32_t{data[i]} << 16 | (left > 1 ? std::uint32_t{data[i + 1]} << 8 : 0) |
                                    (left > 2 ? data[i + 2] : 0);
        out += kAlphabet[group >> 18 & 63];
        out += kAlphabet[group >> 12 & 63];
        out += left > 1 ? kAlphabet[group >> 6 & 63] : '=';
        out += left > 2 ? kAlphabet[group & 63] : '=';
        written += 4;
        // A break comes only after a whole group, when the count written is a multiple of
        // lineLength; 76 breaks after every 19 groups.
        if (lineLength != 0 && written % lineLength == 0) out += '\n';
    }
    return out;
}

}  // namespace Brivel::writers
