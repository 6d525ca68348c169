/*
 * Wraps save records for disk. seal packs a record with the save codec and appends the checksum
 * and tag. open strips and checks that trailer, or, with no matching tag, accepts the bytes only
 * when they have exactly the encoder's shape. encoderOutputSize both checks that shape and gives
 * the exact decoded size. So open refuses an oversized record before allocating and decodes into a
 * buffer of just that size.
 */
#include "game/foundation/SaveFileSeal.h"

#include "game/foundation/SaveCodec.h"

#include <cstdint>
#include <vector>

namespace Brivel {
namespace {

using Protocol::ByteBuffer;

constexpr std::size_t kEncoderLongestRun = 200;  // the encoder's cut

std::string checksumBytes(std::string_view bytes) {
    const std::uint32_t crc = SaveFileSeal::checksum(bytes);
    std::string out;
    // Low byte first: a checksum of 0x11223344 is written as 44 33 22 11.
    for (int i = 0; i < 4; ++i) out += static_cast<char>((crc >> (8 * i)) & 0xFF);
    return out;
}

// The size the packed bytes decode to when they are exactly what the encoder writes, else 0
// with `shaped` false. An empty record packs to the key byte alone.
std::size_t encoderOutputSize(std::string_view packed, bool& shaped) {
    shaped = false;
    // A key byte plus whole pairs always has an odd length.
    if (packed.size() % 2 == 0) return 0;
    const auto key = static_cast<unsigned char>(packed[0]);
    std::size_t size = 0;
    std::size_t previousRun = kEncoderLongestRun;
    for (std::size_t at = 1; at < packed.size(); at += 2) {
        const auto value = static_cast<unsigned char>(packed[at]);
        const std::size_t run = static_cast<unsigned char>(static_cast<unsigned char>(packed[at + 1]) - key);
        if (run < 1 || run > kEncoderLongestRun) return 0;
        // The encoder starts a new run of the same byte only after a full one.
        if (at > 1 && value == static_cast<unsigned char>(packed[at - 2]) && previousRun != kEncoderLongestRun) return 0;
        previousRun = run;
        size += run;
    }
    shaped = true;
    return size;
}

SaveFileSeal::Opened damagedFile(const char* why) {
    SaveFileSeal::Opened opened;
    opened.why = why;
    return opened;
}

}  // namespace

std::uint32_t SaveFileSeal::checksum(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        // The mask 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string SaveFileSeal::seal(const ByteBuffer& record, std::string_view tag) {
    std::vector<unsigned char> packed(encodedSaveSizeBound(record.data(), record.length()));
    std::size_t count = 0;
    encodeSaveData(record.data(), record.length(), packed.data(), &count);
    std::string bytes(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(count));
    bytes += checksumBytes(bytes);
    bytes += tag;
    return bytes;
}

SaveFileSeal::Opened SaveFileSeal::open(std::string_view bytes, std::string_view tag, std::size_t maxRecordBytes) {
    Status status = Status::Unsealed;
    if (bytes.size() >= kTrailerSize && bytes.substr(bytes.size() - kTagSize) == tag) {
        const std::string_view packed = bytes.substr(0, bytes.size() - kTrailerSize);
        // A tagged file whose checksum differs is refused outright rather than tried as an old
        // file.
        if (bytes.substr(packed.size(), 4) != checksumBytes(packed)) return damagedFile("its checksum differs");
        bytes = packed;
        status = Status::Sealed;
    }
    bool shaped = false;
    const std::size_t size = encoderOutputSize(bytes, shaped);
    if (!shaped) {
        return damagedFile(status == Status::Sealed ? "its packed bytes are malformed"
                                                : "it is neither a checked file nor an older one whole");
    }
    // The decoded size is known from the shape check, so an oversized record costs no allocation.
    if (size > maxRecordBytes) return damagedFile("it holds more than a record can");
    std::vector<unsigned char> decoded(size);
    std::size_t count = 0;
    decodeSaveData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), decoded.data(), &count);
    Opened opened;
    opened.status = status;
    opened.record = ByteBuffer::fromBytes(decoded.data(), count);
    return opened;
}

}  // namespace Brivel
