#include "engine/audio/CDAudioFileData.h"

#include "engine/audio/WaveFileReader.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <new>

namespace audio2d {

namespace {

constexpr sf_count_t kReadChunkFrames = 4096;

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

std::string lowerExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

int pcmFormat(int channels, int bits) {
    if (channels == 1) return bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

}  // namespace

std::optional<CDAudioFileData> CDLoadAudioFileData(const std::string& path) {
    const std::string extension = lowerExtension(path);
    if (extension.empty() || extension == "wav") return CDLoadPcmFileData(path);
    return CDLoadConvertedFileData(path);
}

std::optional<CDAudioFileData> CDLoadPcmFileData(const std::string& path) {
    WaveFileReader reader;
    if (!reader.open(path)) return std::nullopt;
    const WaveFormat& format = reader.format();
    if (format.channels < 1 || format.channels > 2 || !format.integerPcm || !format.littleEndian ||
        (format.bitsPerChannel != 8 && format.bitsPerChannel != 16)) {
        return std::nullopt;
    }
    CDAudioFileData data;
    try {
        data.bytes = reader.readAudioData();
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    if (data.bytes.empty()) return std::nullopt;
    data.format = pcmFormat(format.channels, format.bitsPerChannel);
    data.frequency = static_cast<int>(format.sampleRate);
    return data;
}

std::optional<CDAudioFileData> CDLoadConvertedFileData(const std::string& path) {
    // A FIFO would block the reader.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndfileCloser> file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file || info.channels < 1 || info.channels > 2) return std::nullopt;

    // Read in chunks rather than trusting the header's frame count for one allocation.
    std::vector<short> samples;
    try {
        std::vector<short> chunk(static_cast<std::size_t>(kReadChunkFrames * info.channels));
        sf_count_t read = 0;
        while ((read = sf_readf_short(file.get(), chunk.data(), kReadChunkFrames)) > 0) {
            samples.insert(samples.end(), chunk.begin(), chunk.begin() + read * info.channels);
        }
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    if (sf_error(file.get()) != SF_ERR_NO_ERROR || samples.empty()) return std::nullopt;

    CDAudioFileData data;
    const auto* first = reinterpret_cast<const unsigned char*>(samples.data());
    data.bytes.assign(first, first + samples.size() * sizeof(short));
    data.format = info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    data.frequency = info.samplerate;
    return data;
}

}  // namespace audio2d
