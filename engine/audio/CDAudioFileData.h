#pragma once

#include <optional>
#include <string>
#include <vector>

namespace audio2d {

// Decoded PCM ready for an OpenAL buffer.
struct CDAudioFileData {
    std::vector<unsigned char> bytes;
    int format = 0;     // OpenAL format enum: mono or stereo, 8 or 16 bits
    int frequency = 0;  // hertz
};

// Files named "*.wav" (any case) or without extension are read as they are; others converted.
std::optional<CDAudioFileData> CDLoadAudioFileData(const std::string& path);
// A wave file of 8- or 16-bit little-endian integer PCM with one or two channels.
std::optional<CDAudioFileData> CDLoadPcmFileData(const std::string& path);
// Any file the converter reads, at most two channels, converted to 16-bit PCM.
std::optional<CDAudioFileData> CDLoadConvertedFileData(const std::string& path);

}  // namespace audio2d
