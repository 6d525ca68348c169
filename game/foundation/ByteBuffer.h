#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace Brivel::Protocol {

// A growable byte buffer shared copy-on-write: copies share one block until one of them
// writes. Values are little-endian; a string is a 32-bit length and its bytes. The block is
// one C allocation: capacity, length and reference count words, then the data, and the handle
// points at the data. Main thread only (the count is a plain integer).
class ByteBuffer {
public:
    ByteBuffer();  // shares the static empty block
    ByteBuffer(const ByteBuffer& other);
    ByteBuffer& operator=(const ByteBuffer& other) { assign(other); return *this; }
    ~ByteBuffer() { release(); }

    static ByteBuffer fromBytes(const void* bytes, std::size_t count);

    void assign(const ByteBuffer& other);
    // Makes the block private and able to hold at least n bytes; the length is unchanged.
    unsigned char* reserve(std::uint32_t n);

    void appendByte(std::uint8_t value);
    void appendBool(bool value) { appendByte(value ? 1 : 0); }
    void appendUInt16(std::uint16_t value);
    void appendInt32(std::int32_t value);
    void appendString(const std::string& text);

    const unsigned char* data() const { return data_; }
    std::uint32_t length() const;
    std::uint32_t capacity() const;
    std::int32_t referenceCount() const;
    bool sharesStaticEmptyBlock() const;

private:
    struct Header;

    explicit ByteBuffer(unsigned char* data) : data_(data) {}

    Header& header() const;
    static unsigned char* emptyBlockData();
    static unsigned char* allocate(std::uint32_t capacity, std::uint32_t length);
    static unsigned char* clone(const unsigned char* data);
    void release();
    void append(const void* bytes, std::uint32_t count);

    unsigned char* data_;
};

}  // namespace Brivel::Protocol
