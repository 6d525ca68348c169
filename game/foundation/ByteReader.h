#pragma once

#include "game/foundation/ByteBuffer.h"
#include "game/foundation/ProtocolException.h"

#include <cstdint>
#include <string>

namespace Brivel::Protocol {

// A bounds-checked read cursor over a shared buffer. Every read checks first: one that would
// pass the end throws Protocol::Exception and leaves the offset where it was (a string's
// length word is consumed before its bytes are checked).
class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(const ByteBuffer& buffer) : buffer_(buffer) {}

    // Reads buffer from its first byte.
    void reset(const ByteBuffer& buffer);

    std::uint8_t readByte();
    bool readBool() { return readByte() != 0; }  // any byte but 0 is true
    std::uint16_t readUInt16();
    std::int32_t readInt32();
    std::string readString();

    std::uint32_t offset() const { return offset_; }
    std::uint32_t remaining() const { return buffer_.length() - offset_; }
    const ByteBuffer& buffer() const { return buffer_; }

private:
    const unsigned char* take(std::uint32_t count);

    ByteBuffer buffer_;
    std::uint32_t offset_ = 0;
};

}  // namespace Brivel::Protocol
