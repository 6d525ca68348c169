/*
 * Tests a byte buffer and the reader for its layout. The buffer starts on a shared empty block,
 * grows by doubling, and writes values little-endian and strings behind a 32-bit length. Copies
 * share storage until one of them writes. The reader takes the same layout back in write order and
 * throws on any read that runs past the end.
 */
#include "game/foundation/ByteBuffer.h"
#include "game/foundation/ByteReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Brivel::Protocol;

namespace {

// Copies exactly length() bytes from data(), so a test can compare the whole contents with one
// vector equality.
std::vector<unsigned char> bytesOf(const ByteBuffer& buffer) {
    return std::vector<unsigned char>(buffer.data(), buffer.data() + buffer.length());
}

}  // namespace

TEST(ByteBuffer, StartsOnTheSharedEmptyBlockAndGrowsByDoubling) {
    ByteBuffer buffer;
    EXPECT_TRUE(buffer.sharesStaticEmptyBlock());
    EXPECT_EQ(buffer.length(), 0u);
    buffer.appendByte(1);
    EXPECT_FALSE(buffer.sharesStaticEmptyBlock());
    // Capacity follows length one append at a time: lengths 2 through 8 give 2, 4, 4, 8, 8, 8, 8,
    // so it doubles only when the next byte does not fit.
    EXPECT_EQ(buffer.capacity(), 1u);
    std::vector<std::uint32_t> capacities;
    for (int i = 0; i < 7; ++i) {
        buffer.appendByte(static_cast<std::uint8_t>(i));
        capacities.push_back(buffer.capacity());
    }
    EXPECT_EQ(capacities, (std::vector<std::uint32_t>{2, 4, 4, 8, 8, 8, 8}));
    EXPECT_EQ(buffer.reserve(3), buffer.data());  // never shrinks
    EXPECT_EQ(buffer.capacity(), 8u);
}

TEST(ByteBuffer, ValuesAreLittleEndianAndStringsCarryTheirLength) {
    ByteBuffer buffer;
    buffer.appendUInt16(0x1234);
    buffer.appendInt32(-2);
    buffer.appendString("hi");
    buffer.appendBool(true);
    // 0x1234 is stored 0x34 first and -2 as FE FF FF FF. The string is a length word of 2 followed
    // by its bytes, with no terminator, and true is the single byte 1.
    EXPECT_EQ(bytesOf(buffer), (std::vector<unsigned char>{0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF,
                                                           2, 0, 0, 0, 'h', 'i', 1}));
}

TEST(ByteBuffer, CopiesShareUntilOneWrites) {
    ByteBuffer first;
    first.appendInt32(7);
    ByteBuffer second(first);
    EXPECT_EQ(first.data(), second.data());
    EXPECT_EQ(first.referenceCount(), 2);
    // The write moves second onto its own copy, which drops first's count back to 1 and leaves its
    // four bytes untouched.
    second.appendByte(9);
    EXPECT_NE(first.data(), second.data());
    EXPECT_EQ(first.length(), 4u);
    EXPECT_EQ(second.length(), 5u);
    EXPECT_EQ(first.referenceCount(), 1);

    ByteBuffer third;
    third.assign(first);
    third.assign(third);  // itself: nothing changes
    EXPECT_EQ(third.data(), first.data());
    // third has shared first's storage until here, so reassigning it to second releases that share
    // and first's count stays at 1.
    third = second;
    EXPECT_EQ(first.referenceCount(), 1);
    EXPECT_EQ(bytesOf(ByteBuffer::fromBytes("ab", 2)), (std::vector<unsigned char>{'a', 'b'}));
}

TEST(ByteReader, ReadsWhatTheBufferHolds) {
    ByteBuffer buffer;
    buffer.appendByte(200);
    buffer.appendUInt16(65535);
    buffer.appendInt32(-123456);
    // The length prefix carries the embedded zero byte through, where a terminated string would
    // stop at it.
    buffer.appendString(std::string("a\0b", 3));
    buffer.appendByte(7);
    ByteReader reader(buffer);
    EXPECT_EQ(reader.readByte(), 200);
    EXPECT_EQ(reader.readUInt16(), 65535);
    EXPECT_EQ(reader.readInt32(), -123456);
    EXPECT_EQ(reader.readString(), std::string("a\0b", 3));
    EXPECT_TRUE(reader.readBool());  // any byte but 0
    EXPECT_EQ(reader.remaining(), 0u);
}

TEST(ByteReader, ShortReadsThrowAndKeepTheOffset) {
    ByteBuffer buffer;
    buffer.appendByte(1);
    buffer.appendByte(2);
    buffer.appendByte(3);
    ByteReader reader(buffer);
    EXPECT_THROW(reader.readInt32(), Exception);
    EXPECT_EQ(reader.offset(), 0u);
    // The failed read consumed nothing, so the bytes 1 and 2 still come out as 0x0201.
    EXPECT_EQ(reader.readUInt16(), 0x0201);
    EXPECT_THROW(reader.readUInt16(), Exception);
    EXPECT_EQ(reader.offset(), 2u);

    const struct {
        std::int32_t length;
        std::uint32_t offsetAfter;
    } strings[] = {{-1, 4}, {8, 4}, {2147483647, 4}};
    for (const auto& s : strings) {
        ByteBuffer text;
        text.appendInt32(s.length);
        text.appendString("abc");  // 7 bytes follow the length word
        ByteReader textReader(text);
        EXPECT_THROW(textReader.readString(), Exception) << s.length;
        // In each case the four-byte length word is consumed before the body is checked, so the
        // offset ends at 4. -1 is negative, 8 asks for more than the 7 bytes left, and the largest
        // int32 fails the same way.
        EXPECT_EQ(textReader.offset(), s.offsetAfter);
    }
}
