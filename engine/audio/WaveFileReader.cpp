#include "engine/audio/WaveFileReader.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace audio2d {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kMinimumFormatChunk = 16;
constexpr std::uint32_t kExtensibleFormatChunk = 40;
constexpr std::size_t kSubFormatOffset = 24;  // the sub-format GUID starts with the format tag

std::uint32_t readUint(const unsigned char* bytes, int count, bool littleEndian) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        const int shift = littleEndian ? 8 * i : 8 * (count - 1 - i);
        value |= static_cast<std::uint32_t>(bytes[i]) << shift;
    }
    return value;
}

}  // namespace

bool WaveFileReader::open(const std::string& path) {
    path_ = path;
    format_ = WaveFormat{};
    dataOffset_ = dataSize_ = 0;

    // A FIFO would block the read and a directory's size means nothing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    file.seekg(0, std::ios::end);
    const std::streamoff fileSize = file.tellg();
    file.seekg(0, std::ios::beg);
    if (fileSize < 12) return false;

    std::array<unsigned char, 12> header{};
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
    if (std::memcmp(header.data() + 8, "WAVE", 4) != 0) return false;
    if (std::memcmp(header.data(), "RIFF", 4) == 0) {
        format_.littleEndian = true;
    } else if (std::memcmp(header.data(), "RIFX", 4) == 0) {
        format_.littleEndian = false;
    } else {
        return false;
    }
    const bool little = format_.littleEndian;

    bool haveFormat = false;
    bool haveData = false;
    std::uint64_t position = 12;
    while (position + 8 <= static_cast<std::uint64_t>(fileSize) && !(haveFormat && haveData)) {
        std::array<unsigned char, 8> chunk{};
        file.seekg(static_cast<std::streamoff>(position));
        if (!file.read(reinterpret_cast<char*>(chunk.data()), chunk.size())) return false;
        const std::uint32_t chunkSize = readUint(chunk.data() + 4, 4, little);
        const std::uint64_t body = position + 8;

        if (std::memcmp(chunk.data(), "fmt ", 4) == 0) {
            if (chunkSize < kMinimumFormatChunk) return false;
            std::array<unsigned char, kExtensibleFormatChunk> fmt{};
            const std::size_t wanted = chunkSize < fmt.size() ? chunkSize : fmt.size();
            if (!file.read(reinterpret_cast<char*>(fmt.data()), static_cast<std::streamsize>(wanted))) {
                return false;
            }
            std::uint32_t tag = readUint(fmt.data(), 2, little);
            if (tag == kFormatExtensible && wanted >= kExtensibleFormatChunk) {
                tag = readUint(fmt.data() + kSubFormatOffset, 2, little);
            }
            format_.integerPcm = tag == kFormatPcm;
            format_.channels = static_cast<int>(readUint(fmt.data() + 2, 2, little));
            format_.sampleRate = readUint(fmt.data() + 4, 4, little);
            format_.bitsPerChannel = static_cast<int>(readUint(fmt.data() + 14, 2, little));
            format_.bytesPerFrame = format_.channels * ((format_.bitsPerChannel + 7) / 8);
            haveFormat = true;
        } else if (std::memcmp(chunk.data(), "data", 4) == 0) {
            const std::uint64_t available = static_cast<std::uint64_t>(fileSize) - body;
            dataOffset_ = body;
            dataSize_ = chunkSize < available ? chunkSize : available;
            haveData = true;
        }
        position = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    return haveFormat && haveData;
}

std::vector<unsigned char> WaveFileReader::readAudioData() {
    std::vector<unsigned char> bytes;
    if (format_.bytesPerFrame <= 0) return bytes;
    std::ifstream file(path_, std::ios::binary);
    if (!file) return bytes;
    file.seekg(static_cast<std::streamoff>(dataOffset_));
    bytes.resize(static_cast<std::size_t>(dataSize_ - dataSize_ % static_cast<std::uint64_t>(format_.bytesPerFrame)));
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const std::size_t read = static_cast<std::size_t>(file.gcount());
    bytes.resize(read - read % static_cast<std::size_t>(format_.bytesPerFrame));
    return bytes;
}

}  // namespace audio2d
