/*
 * Reads little-endian values from a shared copy of a ByteBuffer through take, which checks the
 * bytes left before it moves the offset.
 */
#include "game/foundation/ByteReader.h"

namespace Brivel::Protocol {

void ByteReader::reset(const ByteBuffer& buffer) {
    buffer_ = buffer;
    offset_ = 0;
}

const unsigned char* ByteReader::take(std::uint32_t count) {
    // Comparing against the bytes left, rather than adding offset and count, keeps the check from
    // wrapping around.
    if (count > buffer_.length() - offset_) throw Exception();
    const unsigned char* bytes = buffer_.data() + offset_;
    offset_ += count;
    return bytes;
}

std::uint8_t ByteReader::readByte() { return *take(1); }

std::uint16_t ByteReader::readUInt16() {
    const unsigned char* bytes = take(2);
    return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::int32_t ByteReader::readInt32() {
    const unsigned char* bytes = take(4);
    const std::uint32_t bits = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) |
                               (static_cast<std::uint32_t>(bytes[3]) << 24);
    return static_cast<std::int32_t>(bits);
}

std::string ByteReader::readString() {
    // A negative length becomes a huge unsigned count, which take rejects.
    const auto length = static_cast<std::uint32_t>(readInt32());
    const unsigned char* bytes = take(length);
    return std::string(reinterpret_cast<const char*>(bytes), length);
}

}  // namespace Brivel::Protocol
