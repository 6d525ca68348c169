/*
 * Parses a binary property list into a PropertyListValue tree. After the header check it reads the
 * trailer, finds each object through the offset table and decodes objects recursively from the top
 * object. Booleans, integers, reals, strings, arrays and dictionaries become values. Null, fill,
 * dates, data, UIDs and sets are checked for bounds and then reported LeftOut, which drops them
 * from their container. Any malformed object makes the whole read fail. A shared object is decoded
 * again at every reference, so a byte budget limits expansion, a depth cap limits recursion and
 * active_ rejects a container nested inside itself.
 */
#include "engine/platform/sdl/BinaryPropertyListReader.h"

#include "engine/platform/sdl/PropertyListOutcome.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace engine2d::platform {
namespace {

constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kTrailerSize = 32;
// Shared references are expanded into copies; this caps what a small file can expand into.
constexpr std::uint64_t kFixedExpansionBudget = 16 * 1024 * 1024;
constexpr std::uint64_t kExpansionPerInputByte = 64;
constexpr std::uint64_t kCostPerValue = 64;  // rough bytes of one value record

// Object markers: the high nibble is the type, the low nibble a size or a count.
enum Marker : unsigned {
    kSimple = 0x0,
    kInteger = 0x1,
    kReal = 0x2,
    kDate = 0x3,
    kData = 0x4,
    kAsciiString = 0x5,
    kUtf16String = 0x6,
    kUid = 0x8,
    kArray = 0xA,
    kOrderedSet = 0xB,
    kSet = 0xC,
    kDictionary = 0xD,
};
constexpr unsigned kFalse = 0x08;
constexpr unsigned kTrue = 0x09;
constexpr unsigned kLongCount = 0xF;

// Writes the code point as UTF-8. For example, 0xE9 becomes 0xC3 0xA9. Callers pass at most
// 0x10FFFF and never a surrogate.
void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

class Reader {
public:
    Reader(const unsigned char* bytes, std::size_t size)
        : bytes_(bytes), size_(size), budget_(kFixedExpansionBudget + size * kExpansionPerInputByte) {}

    std::optional<PropertyListValue> read() {
        if (!readTrailer()) return std::nullopt;
        // One flag per object index, set while that object is an open container on the current
        // path.
        active_.assign(objectCount_, false);
        PropertyListValue root;
        // A root that decodes as LeftOut, such as a date, also yields no result.
        if (readObject(topObject_, 0, root) != PropertyListOutcome::Value) return std::nullopt;
        return root;
    }

private:
    // The caller must have bounds-checked the bytes. Bytes 01 02 read at width 2 give 258.
    std::uint64_t bigEndian(std::size_t at, unsigned width) const {
        std::uint64_t value = 0;
        for (unsigned i = 0; i < width; ++i) value = (value << 8) | bytes_[at + i];
        return value;
    }

    bool readTrailer() {
        if (size_ < kHeaderSize + kTrailerSize) return false;
        // Fields are read at fixed offsets within the trailer: offset width at 6, reference width
        // at 7, then the object count, the top object and the table offset, each 8 bytes.
        const std::size_t trailer = size_ - kTrailerSize;
        offsetWidth_ = bytes_[trailer + 6];
        referenceWidth_ = bytes_[trailer + 7];
        objectCount_ = bigEndian(trailer + 8, 8);
        topObject_ = bigEndian(trailer + 16, 8);
        tableOffset_ = bigEndian(trailer + 24, 8);
        if (offsetWidth_ < 1 || offsetWidth_ > 8 || referenceWidth_ < 1 || referenceWidth_ > 8) {
            return false;
        }
        // The offset table sits between the objects and the trailer.
        return objectCount_ > 0 && topObject_ < objectCount_ && tableOffset_ > kHeaderSize &&
               tableOffset_ <= trailer &&
               objectCount_ <= (trailer - tableOffset_) / offsetWidth_;
    }

    // True when [at, at + length) lies in the object area.
    bool inObjects(std::uint64_t at, std::uint64_t length) const {
        // This is written as a difference, not at + length, so large lengths cannot wrap around.
        return at >= kHeaderSize && at <= tableOffset_ && length <= tableOffset_ - at;
    }

    bool spend(std::uint64_t cost) {
        // When the cost exceeds what is left, the whole read fails rather than returning a
        // truncated tree.
        if (cost > budget_) return false;
        budget_ -= cost;
        return true;
    }

    // The count of a marker; a low nibble of 0xF means an integer object follows with it.
    bool readCount(std::uint64_t& at, unsigned info, std::uint64_t& count) const {
        if (info != kLongCount) {
            count = info;
            return true;
        }
        if (!inObjects(at, 1)) return false;
        const unsigned marker = bytes_[at++];
        // Only 1-, 2-, 4- or 8-byte integers are accepted as counts. Marker 0x11 means a 2-byte
        // count follows.
        if (marker >> 4 != kInteger || (marker & 0xF) > 3) return false;
        const unsigned width = 1u << (marker & 0xF);
        if (!inObjects(at, width)) return false;
        count = bigEndian(at, width);
        at += width;
        return true;
    }

    bool objectOffset(std::uint64_t index, std::uint64_t& at) const {
        if (index >= objectCount_) return false;
        // The readTrailer count check keeps this table read inside the file.
        at = bigEndian(tableOffset_ + index * offsetWidth_, offsetWidth_);
        return inObjects(at, 1);
    }

    PropertyListOutcome readObject(std::uint64_t index, int depth, PropertyListValue& out) {
        std::uint64_t at = 0;
        // Every object, including keys and leaves, goes through this depth and index check.
        if (depth > kMaxPropertyListDepth || !objectOffset(index, at)) return PropertyListOutcome::Invalid;
        const unsigned marker = bytes_[at++];
        const unsigned info = marker & 0xF;
        switch (marker >> 4) {
        case kSimple:
            if (marker == kFalse || marker == kTrue) {
                out = PropertyListValue::boolean(marker == kTrue);
                return spend(kCostPerValue) ? PropertyListOutcome::Value : PropertyListOutcome::Invalid;
            }
            // Null (0x00) and fill (0x0F) are dropped. Every other simple marker is invalid.
            return marker == 0x00 || marker == 0x0F ? PropertyListOutcome::LeftOut : PropertyListOutcome::Invalid;
        case kInteger:
            return readInteger(at, info, out);
        case kReal:
            return readReal(at, info, out);
        case kDate:
            return info == 3 && inObjects(at, 8) ? PropertyListOutcome::LeftOut : PropertyListOutcome::Invalid;
        case kData:
        case kUid: {
            // Data takes its length from readCount. A UID's length comes from the nibble alone, so
            // 0x81 means two bytes.
            std::uint64_t length = info + 1;  // a UID's nibble is its width minus one
            if (marker >> 4 == kData && !readCount(at, info, length)) return PropertyListOutcome::Invalid;
            return inObjects(at, length) ? PropertyListOutcome::LeftOut : PropertyListOutcome::Invalid;
        }
        case kAsciiString:
        case kUtf16String:
            return readString(at, marker, out);
        case kArray:
        case kOrderedSet:
        case kSet:
        case kDictionary:
            return readContainer(index, at, marker, depth, out);
        default:
            return PropertyListOutcome::Invalid;
        }
    }

    PropertyListOutcome readInteger(std::uint64_t at, unsigned info, PropertyListValue& out) {
        // Nibbles 0 to 4 give widths of 1, 2, 4, 8 and 16 bytes.
        if (info > 4 || !spend(kCostPerValue)) return PropertyListOutcome::Invalid;
        const unsigned width = 1u << info;
        if (!inObjects(at, width)) return PropertyListOutcome::Invalid;
        if (info == 4) {
            // 128-bit integers carry unsigned 64-bit values in their low half.
            out = PropertyListValue::unsignedInteger(bigEndian(at + 8, 8));
        } else if (info == 3) {
            out = PropertyListValue::integer(static_cast<std::int64_t>(bigEndian(at, 8)));
        } else {
            // Values of 1, 2 and 4 bytes are zero-extended, so they are never negative. Only the
            // 8-byte form is read as signed.
            out = PropertyListValue::integer(static_cast<long long>(bigEndian(at, width)));
        }
        return PropertyListOutcome::Value;
    }

    PropertyListOutcome readReal(std::uint64_t at, unsigned info, PropertyListValue& out) {
        if ((info != 2 && info != 3) || !spend(kCostPerValue)) return PropertyListOutcome::Invalid;
        const unsigned width = 1u << info;
        if (!inObjects(at, width)) return PropertyListOutcome::Invalid;
        // The big-endian bits are assembled into an integer and then copied into the float type,
        // so the host byte order does not matter.
        const std::uint64_t bits = bigEndian(at, width);
        if (info == 2) {
            const auto narrow = static_cast<std::uint32_t>(bits);
            float value = 0;
            std::memcpy(&value, &narrow, sizeof value);
            out = PropertyListValue::real32(value);
        } else {
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            out = PropertyListValue::real(value);
        }
        return PropertyListOutcome::Value;
    }

    PropertyListOutcome readString(std::uint64_t at, unsigned marker, PropertyListValue& out) {
        std::uint64_t count = 0;
        if (!readCount(at, marker & 0xF, count)) return PropertyListOutcome::Invalid;
        const bool wide = marker >> 4 == kUtf16String;
        // This bounds count so that count × 2 cannot overflow, since no longer string fits in the
        // object area.
        if (wide && count > tableOffset_ / 2) return PropertyListOutcome::Invalid;
        const std::uint64_t length = wide ? count * 2 : count;
        // UTF-16 costs twice its byte length. Ten ASCII characters cost 74, and ten UTF-16 units
        // cost 64 + 40 = 104.
        if (!inObjects(at, length) || !spend(kCostPerValue + length * (wide ? 2 : 1))) {
            return PropertyListOutcome::Invalid;
        }
        std::string text;
        text.reserve(length);
        if (!wide) {
            // Meant to be ASCII; any stray high byte is taken as Latin-1 so the text stays UTF-8.
            for (std::uint64_t i = 0; i < count; ++i) appendUtf8(text, bytes_[at + i]);
        } else {
            for (std::uint64_t i = 0; i < count; ++i) {
                std::uint32_t unit = static_cast<std::uint32_t>(bigEndian(at + 2 * i, 2));
                // A high surrogate followed by a low one combines. D83D DE00 gives 0x10000 + (0x3D
                // << 10) + 0x200 = 0x1F600.
                if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count) {
                    const auto low = static_cast<std::uint32_t>(bigEndian(at + 2 * i + 2, 2));
                    if (low >= 0xDC00 && low < 0xE000) {
                        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                        ++i;
                    }
                }
                // Lone surrogates, including a high one in the last position, become U+FFFD.
                appendUtf8(text, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
            }
        }
        out = PropertyListValue::string(std::move(text));
        return PropertyListOutcome::Value;
    }

    std::uint64_t reference(std::uint64_t at, std::uint64_t position) const {
        // This returns the object index stored at slot position of the reference list that starts
        // at at.
        return bigEndian(at + position * referenceWidth_, referenceWidth_);
    }

    PropertyListOutcome readContainer(std::uint64_t index, std::uint64_t at, unsigned marker, int depth,
                                      PropertyListValue& out) {
        std::uint64_t count = 0;
        if (!readCount(at, marker & 0xF, count)) return PropertyListOutcome::Invalid;
        const bool isDictionary = marker >> 4 == kDictionary;
        const std::uint64_t references = isDictionary ? 2 : 1;
        // Bounding count first keeps count × references × width from overflowing. Only the
        // container record is charged here; its items pay when they are read.
        if (count > tableOffset_ / referenceWidth_ / references ||
            !inObjects(at, count * references * referenceWidth_) || !spend(kCostPerValue)) {
            return PropertyListOutcome::Invalid;
        }
        // Sets have no counterpart in the engine's containers: checked, then left out.
        const unsigned type = marker >> 4;
        // An object shared by siblings is read again and charged again. Only an object met again
        // on its own path is refused.
        if (active_[index]) return PropertyListOutcome::Invalid;  // a container inside itself
        active_[index] = true;
        const PropertyListOutcome outcome =
            isDictionary ? readDictionaryItems(at, count, depth, out) : readArrayItems(at, count, depth, out);
        active_[index] = false;
        // Set contents must still be valid even though the set itself is dropped.
        if (outcome == PropertyListOutcome::Value && (type == kSet || type == kOrderedSet)) {
            return PropertyListOutcome::LeftOut;
        }
        return outcome;
    }

    PropertyListOutcome readArrayItems(std::uint64_t at, std::uint64_t count, int depth, PropertyListValue& out) {
        out = PropertyListValue::array();
        for (std::uint64_t i = 0; i < count; ++i) {
            PropertyListValue item;
            const PropertyListOutcome outcome = readObject(reference(at, i), depth + 1, item);
            if (outcome == PropertyListOutcome::Invalid) return outcome;
            // LeftOut items are dropped, so array positions can differ from those in the file.
            if (outcome == PropertyListOutcome::Value) out.items.push_back(std::move(item));
        }
        return PropertyListOutcome::Value;
    }

    PropertyListOutcome readDictionaryItems(std::uint64_t at, std::uint64_t count, int depth, PropertyListValue& out) {
        out = PropertyListValue::dictionary();
        for (std::uint64_t i = 0; i < count; ++i) {
            const std::uint64_t keyIndex = reference(at, i);
            std::uint64_t keyAt = 0;
            if (!objectOffset(keyIndex, keyAt)) return PropertyListOutcome::Invalid;
            const unsigned keyType = bytes_[keyAt] >> 4;
            // The key's marker is checked before it is read, so a key of any other type fails
            // instead of being dropped.
            if (keyType != kAsciiString && keyType != kUtf16String) return PropertyListOutcome::Invalid;
            PropertyListValue key;
            if (readObject(keyIndex, depth + 1, key) != PropertyListOutcome::Value) return PropertyListOutcome::Invalid;
            PropertyListValue value;
            // All key references come first, then all value references, so value i is at slot
            // count + i.
            const PropertyListOutcome outcome = readObject(reference(at, count + i), depth + 1, value);
            if (outcome == PropertyListOutcome::Invalid) return outcome;
            // A left-out value drops its key too, which keeps keys and items parallel.
            if (outcome == PropertyListOutcome::Value) {
                out.keys.push_back(std::move(key.text));
                out.items.push_back(std::move(value));
            }
        }
        return PropertyListOutcome::Value;
    }

    const unsigned char* bytes_;
    std::size_t size_;
    std::uint64_t budget_;  // bytes of values still allowed to be produced
    unsigned offsetWidth_ = 0;
    unsigned referenceWidth_ = 0;
    std::uint64_t objectCount_ = 0;
    std::uint64_t topObject_ = 0;
    std::uint64_t tableOffset_ = 0;
    std::vector<bool> active_;  // containers on the path from the root being read
};

}  // namespace

std::optional<PropertyListValue> readBinaryPropertyList(const unsigned char* bytes,
                                                        std::size_t size) {
    // This checks the 8-byte magic. readTrailer also requires room for the 32-byte trailer.
    if (bytes == nullptr || size < 8 || std::memcmp(bytes, "bplist00", 8) != 0) {
        return std::nullopt;
    }
    return Reader(bytes, size).read();
}

}  // namespace engine2d::platform
