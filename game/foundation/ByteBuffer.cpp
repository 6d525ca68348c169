/*
 * Keeps each buffer's capacity, length and reference count in a 12-byte header just before the
 * data its handle points at, which is how header() steps back from data_. Copying and assign only
 * raise the count. reserve, which every append goes through, is the one place a handle gets a
 * private block, by growing or cloning it. The static empty block starts with one reference that
 * nothing drops, so default buffers share it and it is never freed.
 */
#include "game/foundation/ByteBuffer.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

namespace Brivel::Protocol {

struct ByteBuffer::Header {
    std::uint32_t capacity;
    std::uint32_t length;
    std::int32_t refcount;
};

unsigned char* ByteBuffer::emptyBlockData() {
    // Its first reference is never dropped, so it is never freed.
    static struct {
        Header header{0, 0, 1};
        unsigned char data[1] = {};
    } block;
    static_assert(sizeof(Header) == 12, "the data follows the three header words");
    return block.data;
}

ByteBuffer::Header& ByteBuffer::header() const {
    return *reinterpret_cast<Header*>(data_ - sizeof(Header));
}

unsigned char* ByteBuffer::allocate(std::uint32_t capacity, std::uint32_t length) {
    void* block = std::malloc(sizeof(Header) + capacity);
    if (block == nullptr) throw std::bad_alloc();
    // Placement new writes the header at the start of the raw block; the block starts with one
    // reference, owned by whoever takes the returned pointer.
    new (block) Header{capacity, length, 1};
    return static_cast<unsigned char*>(block) + sizeof(Header);
}

unsigned char* ByteBuffer::clone(const unsigned char* data) {
    const Header& source = *reinterpret_cast<const Header*>(data - sizeof(Header));
    // The copy keeps the source's capacity but copies only its length bytes.
    unsigned char* copy = allocate(source.capacity, source.length);
    if (source.length > 0) std::memcpy(copy, data, source.length);
    return copy;
}

ByteBuffer::ByteBuffer() : data_(emptyBlockData()) { ++header().refcount; }

ByteBuffer::ByteBuffer(const ByteBuffer& other) : data_(other.data_) { ++header().refcount; }

ByteBuffer ByteBuffer::fromBytes(const void* bytes, std::size_t count) {
    const auto size = static_cast<std::uint32_t>(count);
    unsigned char* data = allocate(size, size);
    if (size > 0) std::memcpy(data, bytes, size);
    // The private constructor adopts the block's single reference without counting it again.
    return ByteBuffer(data);
}

void ByteBuffer::assign(const ByteBuffer& other) {
    // If both handles already share one block, nothing changes. Otherwise the count is raised
    // before the release, so the other block stays alive.
    if (data_ == other.data_) return;
    ++other.header().refcount;
    release();
    data_ = other.data_;
}

void ByteBuffer::release() {
    Header& block = header();
    if (block.refcount-- == 1) std::free(&block);
}

unsigned char* ByteBuffer::reserve(std::uint32_t n) {
    const std::uint32_t capacity = header().capacity;
    // Doubles from the current capacity, or from 1 for the empty block. For example, capacity 16
    // asked for 40 goes 16, 32, 64.
    std::uint64_t wanted = capacity == 0 ? 1 : capacity;
    while (wanted < n) wanted *= 2;
    if (wanted > std::numeric_limits<std::uint32_t>::max() - sizeof(Header)) {
        throw std::bad_alloc();
    }
    // Growing copies into a new block even when the old one is shared, and the other holders keep
    // the old one. The empty block has capacity 0, so any reserve, even of 0, moves off it.
    if (capacity < wanted) {
        unsigned char* grown = allocate(static_cast<std::uint32_t>(wanted), header().length);
        if (header().length > 0) std::memcpy(grown, data_, header().length);
        release();
        data_ = grown;
    } else if (header().refcount >= 2) {
        unsigned char* copy = clone(data_);
        release();
        data_ = copy;
    }
    return data_;
}

void ByteBuffer::append(const void* bytes, std::uint32_t count) {
    const std::uint32_t length = header().length;
    unsigned char* data = reserve(length + count);
    if (count > 0) std::memcpy(data + length, bytes, count);
    // Read after reserve, so the length is set on the block now held.
    header().length = length + count;
}

void ByteBuffer::appendByte(std::uint8_t value) { append(&value, 1); }

void ByteBuffer::appendUInt16(std::uint16_t value) {
    // Low byte first: 0x1234 is written as 0x34 then 0x12.
    const unsigned char bytes[2] = {static_cast<unsigned char>(value),
                                    static_cast<unsigned char>(value >> 8)};
    append(bytes, 2);
}

void ByteBuffer::appendInt32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
        static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
    append(bytes, 4);
}

void ByteBuffer::appendString(const std::string& text) {
    appendInt32(static_cast<std::int32_t>(text.size()));
    append(text.data(), static_cast<std::uint32_t>(text.size()));
}

std::uint32_t ByteBuffer::length() const { return header().length; }
std::uint32_t ByteBuffer::capacity() const { return header().capacity; }
std::int32_t ByteBuffer::referenceCount() const { return header().refcount; }
bool ByteBuffer::sharesStaticEmptyBlock() const { return data_ == emptyBlockData(); }

}  // namespace Brivel::Protocol
