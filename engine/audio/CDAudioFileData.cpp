/*
 * Turns a sound file into PCM bytes with an OpenAL format and a sample rate. The loaders read the
 * whole file through CDUtilities::readFile and hand the bytes to one of two decoders. A wave
 * reader passes 8- or 16-bit integer PCM through as it is; a libsndfile-based reader converts
 * whatever it opens to 16-bit samples. Each decoder reports why it failed in a string, which load
 * logs once as a warning naming the path.
 */
#include "engine/audio/CDAudioFileData.h"

#include "engine/audio/CDUtilities.h"
#include "engine/audio/MemorySoundFile.h"
#include "engine/audio/WaveFileReader.h"
#include "engine/base/CCLog.h"

#include <AL/al.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <new>

namespace audio2d {

namespace {

using engine2d::LogLevel;

constexpr sf_count_t kReadChunkFrames = 4096;

// The extension of the last path component, without its dot and lowercased byte by byte: "Hit.WAV"
// gives "wav" and "music" gives an empty string.
std::string lowerExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Any channel count other than 1 maps to stereo and any bit depth other than 8 to 16 bits, so
// decodePcm checks both ranges before calling this.
int pcmFormat(int channels, int bits) {
    if (channels == 1) return bits == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return bits == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

std::optional<CDAudioFileData> decodePcm(std::vector<unsigned char> bytes, std::string& why) {
    WaveFileReader reader;
    if (!reader.open(std::move(bytes), why)) return std::nullopt;
    const WaveFormat& format = reader.format();
    if (format.channels < 1 || format.channels > 2 || !format.integerPcm || !format.littleEndian ||
        (format.bitsPerChannel != 8 && format.bitsPerChannel != 16)) {
        why = "not 8- or 16-bit little-endian PCM of one or two channels";
        return std::nullopt;
    }
    CDAudioFileData data;
    // An allocation failure while reading the samples becomes a failed load with a reason, not an
    // exception leaving the loader.
    try {
        data.bytes = reader.readAudioData();
    } catch (const std::bad_alloc&) {
        why = "out of memory";
        return std::nullopt;
    }
    if (data.bytes.empty()) {
        why = "it holds no samples";
        return std::nullopt;
    }
    data.format = pcmFormat(format.channels, format.bitsPerChannel);
    data.frequency = static_cast<int>(format.sampleRate);
    return data;
}

std::optional<CDAudioFileData> decodeConverted(std::vector<unsigned char> bytes, std::string& why) {
    const std::unique_ptr<MemorySoundFile> file = MemorySoundFile::open(std::move(bytes), why);
    if (!file) return std::nullopt;
    const SF_INFO& info = file->info();
    if (info.channels < 1 || info.channels > 2) {
        why = "more than two channels";
        return std::nullopt;
    }

    // Read in chunks rather than trusting the header's frame count for one allocation.
    std::vector<short> samples;
    try {
        // The chunk holds 4096 interleaved frames, which is 8192 shorts for stereo. Each read
        // appends only the frames read times the channels, which trims a short final chunk.
        std::vector<short> chunk(static_cast<std::size_t>(kReadChunkFrames * info.channels));
        sf_count_t read = 0;
        while ((read = sf_readf_short(file->handle(), chunk.data(), kReadChunkFrames)) > 0) {
            samples.insert(samples.end(), chunk.begin(), chunk.begin() + read * info.channels);
        }
    } catch (const std::bad_alloc&) {
        why = "out of memory";
        return std::nullopt;
    }
    // A failing read ends the loop the same way as the end of data, so the handle's error state
    // decides which one it was.
    if (sf_error(file->handle()) != SF_ERR_NO_ERROR) {
        why = sf_strerror(file->handle());
        return std::nullopt;
    }
    if (samples.empty()) {
        why = "it holds no samples";
        return std::nullopt;
    }

    CDAudioFileData data;
    const auto* first = reinterpret_cast<const unsigned char*>(samples.data());
    data.bytes.assign(first, first + samples.size() * sizeof(short));
    data.format = info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    data.frequency = info.samplerate;
    return data;
}

using Decoder = std::optional<CDAudioFileData> (*)(std::vector<unsigned char>, std::string&);

std::optional<CDAudioFileData> load(const std::string& path, Decoder decode) {
    std::optional<std::vector<unsigned char>> bytes = CDUtilities::readFile(path);
    if (!bytes) return std::nullopt;  // the file source said why
    std::string why;
    std::optional<CDAudioFileData> data = decode(std::move(*bytes), why);
    if (!data) ccLog(LogLevel::Warning, "audio", "cannot load the sound '%s': %s", path.c_str(), why.c_str());
    return data;
}

}  // namespace

std::optional<CDAudioFileData> CDLoadAudioFileData(const std::string& path) {
    const std::string extension = lowerExtension(path);
    // A path such as "hit" with no extension also goes to the wave reader, while "jump.ogg" goes
    // to the converter.
    return load(path, extension.empty() || extension == "wav" ? &decodePcm : &decodeConverted);
}

std::optional<CDAudioFileData> CDLoadPcmFileData(const std::string& path) { return load(path, &decodePcm); }

std::optional<CDAudioFileData> CDLoadConvertedFileData(const std::string& path) {
    return load(path, &decodeConverted);
}

}  // namespace audio2d
