/*
 * Assembles binary property lists for tests and fuzz seeds. Each add call stores one object's
 * encoded bytes and its list of object references, and returns its index. That index is what
 * containers reference and what build takes as the top object. build writes the header, then each
 * object's bytes immediately followed by its references, then the offset table and the trailer.
 */
#pragma once

// Binary property lists ("bplist00") built object by object, for tests and fuzz seeds.

#include "tests/support/TestFiles.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace testsupport {

// Builds binary property lists object by object; containers hold object indices.
class BinaryPlist {
public:
    std::size_t add(Bytes encoded, std::vector<std::uint64_t> references = {}) {
        objects_.push_back({std::move(encoded), std::move(references)});
        return objects_.size() - 1;
    }

    // Type in the high nibble, count in the low nibble when it is below 15; for example,
    // marker(0x5, 3) is 0x53. Otherwise the low nibble is 0xF and an 8-byte integer object (0x13)
    // carries the count, so marker(0xA, 20) is AF 13 followed by 00 00 00 00 00 00 00 14.
    static Bytes marker(unsigned type, std::uint64_t count) {
        if (count < 15) return {static_cast<unsigned char>(type << 4 | count)};
        Bytes bytes = {static_cast<unsigned char>(type << 4 | 0xF), 0x13};
        append(bytes, count, 8);
        return bytes;
    }

    // Writes the low width bytes of value big-endian; higher bytes are dropped.
    static void append(Bytes& bytes, std::uint64_t value, unsigned width) {
        for (int i = static_cast<int>(width) - 1; i >= 0; --i) {
            bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
        }
    }

    std::size_t ascii(const std::string& text) {
        Bytes bytes = marker(0x5, text.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
        return add(bytes);
    }
    // The count is in UTF-16 units, and each unit is written as two big-endian bytes.
    std::size_t utf16(const std::vector<std::uint16_t>& units) {
        Bytes bytes = marker(0x6, units.size());
        for (auto unit : units) append(bytes, unit, 2);
        return add(bytes);
    }
    // widthLog2 0 to 3 gives 1, 2, 4 or 8 value bytes. With 4, it writes 8 zero bytes and then the
    // 8-byte value, 16 bytes in all.
    std::size_t integer(std::uint64_t value, unsigned widthLog2) {
        Bytes bytes = {static_cast<unsigned char>(0x10 | widthLog2)};
        if (widthLog2 == 4) append(bytes, 0, 8);
        append(bytes, value, widthLog2 == 4 ? 8 : 1u << widthLog2);
        return add(bytes);
    }
    std::size_t real(double value) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, &value, 8);
        Bytes bytes = {0x23};
        append(bytes, bits, 8);
        return add(bytes);
    }
    std::size_t real32(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        Bytes bytes = {0x22};
        append(bytes, bits, 4);
        return add(bytes);
    }
    std::size_t boolean(bool value) { return add({static_cast<unsigned char>(value ? 0x09 : 0x08)}); }
    std::size_t date() { return add({0x33, 0x41, 0xB0, 0, 0, 0, 0, 0, 0}); }
    // The payload is length bytes of 0xAB.
    std::size_t data(std::size_t length) {
        Bytes bytes = marker(0x4, length);
        bytes.resize(bytes.size() + length, 0xAB);
        return add(bytes);
    }
    std::size_t array(std::vector<std::uint64_t> items) {
        Bytes head = marker(0xA, items.size());
        return add(head, std::move(items));
    }
    // The count is taken from the keys alone; the references are all keys followed by all values,
    // in that order.
    std::size_t dictionary(std::vector<std::uint64_t> keys, std::vector<std::uint64_t> values) {
        Bytes head = marker(0xD, keys.size());
        keys.insert(keys.end(), values.begin(), values.end());
        return add(head, std::move(keys));
    }

    // Layout: header, objects, offset table, trailer.
    Bytes build(std::uint64_t top, unsigned referenceWidth = 1, unsigned offsetWidth = 2) const {
        Bytes out = toBytes("bplist00");
        std::vector<std::uint64_t> offsets;
        for (const auto& object : objects_) {
            offsets.push_back(out.size());
            out.insert(out.end(), object.encoded.begin(), object.encoded.end());
            for (auto reference : object.references) append(out, reference, referenceWidth);
        }
        // Offsets and references are truncated to their widths, so with the default offset width
        // of 2 the table can only address objects within the first 65536 bytes.
        const std::uint64_t table = out.size();
        for (auto offset : offsets) append(out, offset, offsetWidth);
        // Trailer: six zero bytes, the offset and reference widths, then the object count, the top
        // index and the table offset, each as 8 big-endian bytes.
        out.insert(out.end(), 6, 0);
        out.push_back(static_cast<unsigned char>(offsetWidth));
        out.push_back(static_cast<unsigned char>(referenceWidth));
        append(out, objects_.size(), 8);
        append(out, top, 8);
        append(out, table, 8);
        return out;
    }

private:
    struct Object {
        Bytes encoded;
        std::vector<std::uint64_t> references;
    };
    std::vector<Object> objects_;
};

}  // namespace testsupport
