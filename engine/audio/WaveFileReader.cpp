/*
 * Parses a RIFF or RIFX wave file held in memory. open takes the bytes, checks the header, and
 * walks the chunks, recording the sample format from "fmt " and the offset and length of "data".
 * readAudioData later copies out that range. After a failed open it returns no bytes, because
 * either the frame size or the data size stays zero. Byte order is fixed once from the header tag
 * and used for every field read.
 */
#include "engine/audio/WaveFileReader.h"

#include <algorithm>
#include <cstring>

namespace audio2d {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMinimumFormatChunk = 16;
constexpr std::uint32_t kExtensibleFormatChunk = 40;
constexpr std::size_t kSubFormatOffset = 24;  // the sub-format GUID starts with the format tag

// Builds an integer from count bytes in either byte order: the bytes 0x10 0x00 give 16
// little-endian and 4096 big-endian.
std::uint32_t readUint(const unsigned char* bytes, int count, bool littleEndian) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        const int shift = littleEndian ? 8 * i : 8 * (count - 1 - i);
        value |= static_cast<std::uint32_t>(bytes[i]) << shift;
    }
    return value;
}

}  // namespace

bool WaveFileReader::open(std::vector<unsigned char> bytes, std::string& why) {
    bytes_ = std::move(bytes);
    format_ = WaveFormat{};
    dataOffset_ = dataSize_ = 0;
    const std::uint64_t fileSize = bytes_.size();
    const unsigned char* file = bytes_.data();

    // The form type sits at offset 8, after the 4-byte tag and the 4-byte size, so fewer than 12
    // bytes cannot be a wave file.
    if (fileSize < 12 || std::memcmp(file + 8, "WAVE", 4) != 0) {
        why = "not a wave file";
        return false;
    }
    if (std::memcmp(file, "RIFF", 4) == 0) {
        format_.littleEndian = true;
    } else if (std::memcmp(file, "RIFX", 4) == 0) {
        format_.littleEndian = false;
    } else {
        why = "not a wave file";
        return false;
    }
    const bool little = format_.littleEndian;

    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t position = 12;
    while (position + 8 <= fileSize && !(haveFormat && haveData)) {
        const unsigned char* chunk = file + position;
        const std::uint32_t chunkSize = readUint(chunk + 4, 4, little);
        const std::uint64_t body = position + 8;
        const std::uint64_t available = fileSize - body;

        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // At most 40 bytes of the format chunk are read. A 16-byte chunk needs 16 bytes left
            // in the file, and a 50-byte chunk needs 40. The zeroed buffer leaves any unread bytes
            // at 0.
            const std::uint64_t wanted = std::min(chunkSize, kExtensibleFormatChunk);
            if (chunkSize < kMinimumFormatChunk || available < wanted) {
                why = "its format chunk is cut short";
                return false;
            }
            std::uint8_t fmt[kExtensibleFormatChunk] = {};
            std::memcpy(fmt, file + body, static_cast<std::size_t>(wanted));
            std::uint32_t tag = readUint(fmt, 2, little);
            // An extensible chunk names its real format in the sub-format field. A chunk shorter
            // than 40 bytes keeps tag 0xFFFE, so it is not counted as integer PCM.
            if (tag == kFormatExtensible && wanted >= kExtensibleFormatChunk) {
                tag = readUint(fmt + kSubFormatOffset, 2, little);
            }
            format_.integerPcm = tag == kFormatPcm;
            format_.channels = static_cast<int>(readUint(fmt + 2, 2, little));
            format_.sampleRate = readUint(fmt + 4, 4, little);
            format_.bitsPerChannel = static_cast<int>(readUint(fmt + 14, 2, little));
            // Bits round up to whole bytes: 2 channels of 24 bits give 6 bytes per frame, and 1
            // channel of 12 bits gives 2.
            format_.bytesPerFrame = format_.channels * ((format_.bitsPerChannel + 7) / 8);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            dataOffset_ = body;
            // A data chunk that claims more bytes than the file holds is capped at the bytes
            // actually present.
            dataSize_ = std::min<std::uint64_t>(chunkSize, available);
            haveData = true;
        }
        // For example, a 7-byte chunk at position 12 moves the walk to 28.
        position = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    if (!haveFormat || !haveData) {
        why = haveFormat ? "it has no data chunk" : "it has no format chunk";
        return false;
    }
    return true;
}

std::vector<unsigned char> WaveFileReader::readAudioData() const {
    if (format_.bytesPerFrame <= 0) return {};
    // A trailing partial frame is dropped: 10 bytes with 4-byte frames keep 8.
    const std::uint64_t whole = dataSize_ - dataSize_ % static_cast<std::uint64_t>(format_.bytesPerFrame);
    const auto first = bytes_.begin() + static_cast<std::ptrdiff_t>(dataOffset_);
    return std::vector<unsigned char>(first, first + static_cast<std::ptrdiff_t>(whole));
}

}  // namespace audio2d
