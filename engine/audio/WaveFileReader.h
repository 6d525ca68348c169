#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audio2d {

// The sample layout a wave file declares.
struct WaveFormat {
    bool integerPcm = false;    // plain or extensible PCM of integer samples
    bool littleEndian = true;   // "RIFF"; "RIFX" files are big-endian
    int channels = 0;
    int bitsPerChannel = 0;
    int bytesPerFrame = 0;
    std::uint32_t sampleRate = 0;  // hertz
};

// A RIFF/RIFX wave file read as it is: its declared format and its sample bytes.
class WaveFileReader {
public:
    // False, with the reason in why, when the bytes are not a wave file with "fmt " and "data"
    // chunks.
    bool open(std::vector<unsigned char> bytes, std::string& why);

    const WaveFormat& format() const { return format_; }
    // The sample bytes present in the file, cut to whole frames (a truncated file gives fewer
    // than its data chunk declares).
    std::vector<unsigned char> readAudioData() const;

private:
    std::vector<unsigned char> bytes_;
    WaveFormat format_;
    std::uint64_t dataOffset_ = 0;
    std::uint64_t dataSize_ = 0;  // bytes declared by the data chunk, capped at the file end
};

}  // namespace audio2d
