/*
 * Test helpers that make sound data: sine samples as 16-bit integers, wave files byte by byte from
 * a WaveLayout, and compressed files through libsndfile. makeWave builds the samples first, then
 * writes the RIFF/RIFX header, a LIST chunk to skip, the fmt chunk, an optional extensible
 * extension and the data chunk. The layout can make the header disagree with the data through the
 * declared data size, and can cut bytes off the end, to produce broken files.
 */
#pragma once

#include "tests/support/TestFiles.h"

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace soundtest {

// Value of π used for the sine phase.
inline constexpr double kPi = 3.14159265358979323846;

// frames of a sine tone at half amplitude, interleaved over the channels, as 16-bit samples.
inline std::vector<std::int16_t> sineSamples(int channels, int rate, int frames, double hertz = 440.0) {
    // Each frame is 16383 × sin(2π·hertz·i/rate), about half of the int16 range. The same value is
    // copied into every channel, so stereo frames hold two equal samples.
    std::vector<std::int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        const auto value = static_cast<std::int16_t>(16383.0 * std::sin(2.0 * kPi * hertz * i / rate));
        for (int c = 0; c < channels; ++c) samples.push_back(value);
    }
    return samples;
}

// Describes the wave file makeWave writes. The defaults give 0.1 s of mono 16-bit PCM at 44100 Hz.
struct WaveLayout {
    int channels = 1;
    int bits = 16;
    int rate = 44100;
    int frames = 4410;
    int formatTag = 1;       // 1 integer PCM, 3 float, 0xFFFE extensible (PCM sub-format)
    bool bigEndian = false;  // "RIFX"
    std::int64_t declaredDataBytes = -1;  // -1: the real size
    int droppedTailBytes = 0;             // bytes cut off the end of the file
};

inline void putUint(std::vector<unsigned char>& out, std::uint32_t value, int count, bool bigEndian) {
    for (int i = 0; i < count; ++i) {
        // Little-endian writes the low byte first and big-endian the high byte first. For example,
        // 0x1234 in 2 bytes gives 34 12 or 12 34.
        const int shift = bigEndian ? 8 * (count - 1 - i) : 8 * i;
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
    }
}

// Appends exactly four characters without a terminator, so every tag passed must be four
// characters long.
inline void putTag(std::vector<unsigned char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// A wave file of a 440 Hz tone in that layout (samples are whatever the bits say).
inline std::vector<unsigned char> makeWave(const WaveLayout& layout) {
    // Bytes per sample come from bits / 8, so the bit depth is expected to be a multiple of 8.
    const int bytesPerSample = layout.bits / 8;
    std::vector<unsigned char> samples;
    for (std::int16_t value : sineSamples(layout.channels, layout.rate, layout.frames)) {
        if (layout.bits == 8) {
            // 8-bit wave data is unsigned. The high byte is shifted by 128, so 16383 becomes 63 +
            // 128 = 191.
            samples.push_back(static_cast<unsigned char>((value >> 8) + 128));
        } else {
            // Deeper samples are scaled up by 2^(bits−16). A 24-bit sample is the 16-bit value ×
            // 256, written in 3 bytes.
            const auto wide = static_cast<std::uint32_t>(static_cast<std::int32_t>(value) * (1 << (layout.bits - 16)));
            putUint(samples, wide, bytesPerSample, layout.bigEndian);
        }
    }
    const bool extensible = layout.formatTag == 0xFFFE;
    const std::uint32_t fmtSize = extensible ? 40 : 16;
    // The data chunk size can be overridden. The RIFF size below always uses the real sample
    // bytes.
    const std::uint32_t dataSize = layout.declaredDataBytes >= 0
                                       ? static_cast<std::uint32_t>(layout.declaredDataBytes)
                                       : static_cast<std::uint32_t>(samples.size());
    const bool be = layout.bigEndian;

    std::vector<unsigned char> out;
    putTag(out, be ? "RIFX" : "RIFF");
    putUint(out, 4 + 8 + fmtSize + 8 + static_cast<std::uint32_t>(samples.size()), 4, be);
    putTag(out, "WAVE");
    // A LIST chunk of size 4 holding only "INFO" comes before fmt, so a reader has to walk chunks
    // rather than assume fmt comes first.
    putTag(out, "LIST");  // a chunk the reader must skip
    putUint(out, 4, 4, be);
    putTag(out, "INFO");
    putTag(out, "fmt ");
    putUint(out, fmtSize, 4, be);
    putUint(out, static_cast<std::uint32_t>(layout.formatTag), 2, be);
    putUint(out, static_cast<std::uint32_t>(layout.channels), 2, be);
    putUint(out, static_cast<std::uint32_t>(layout.rate), 4, be);
    // The byte rate and block align follow from rate, channels and bytes per sample. For the
    // default layout that is 88200 and 2.
    putUint(out, static_cast<std::uint32_t>(layout.rate * layout.channels * bytesPerSample), 4, be);
    putUint(out, static_cast<std::uint32_t>(layout.channels * bytesPerSample), 2, be);
    putUint(out, static_cast<std::uint32_t>(layout.bits), 2, be);
    if (extensible) {
        // The extension holds its own size, the valid bits per sample and a channel-mask value
        // chosen by channel count, followed by a 16-byte sub-format identifier.
        putUint(out, 22, 2, be);
        putUint(out, static_cast<std::uint32_t>(layout.bits), 2, be);
        putUint(out, layout.channels == 1 ? 4 : 3, 4, be);
        static const unsigned char kPcmGuid[16] = {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        out.insert(out.end(), kPcmGuid, kPcmGuid + 16);
    }
    putTag(out, "data");
    putUint(out, dataSize, 4, be);
    out.insert(out.end(), samples.begin(), samples.end());
    // Trims the tail after the whole file is built, so dropped bytes come from the sample data at
    // the end.
    out.resize(out.size() - static_cast<std::size_t>(layout.droppedTailBytes));
    return out;
}

// A compressed file of a 440 Hz tone written by libsndfile; false when it cannot write it.
inline bool writeEncoded(const std::string& path, int sfFormat, int channels, int rate, int frames) {
    // The zeroed SF_INFO is filled in with channels, rate and format before opening for write.
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = rate;
    info.format = sfFormat;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // sf_open gives null when libsndfile cannot write that format, so the caller can skip the
    // case.
    if (!file) return false;
    const std::vector<std::int16_t> samples = sineSamples(channels, rate, frames);
    const sf_count_t written = sf_writef_short(file, samples.data(), frames);
    sf_close(file);
    // The file is closed before checking. The result is true only if every frame was written.
    return written == frames;
}

}  // namespace soundtest
