/*
 * Writes a mono SoundBuffer to disk through libsndfile. Both public writers hand one shared helper
 * a container format and an optional compression level. The helper opens the file, clamps every
 * sample, writes them in one call and logs any failure.
 */
#include "tools/content/AudioFile.h"

#include "engine/base/CCLog.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

using engine2d::ccLog;
using engine2d::LogLevel;

namespace Brivel::content {
namespace {

// A quality below zero means no compression level is set, which is how the WAV writer asks for
// plain PCM. The channel count is fixed at one because SoundBuffer holds mono samples.
bool writeWith(const SoundBuffer& sound, const std::string& path, int format, double quality) {
    SF_INFO info{};
    info.samplerate = sound.sampleRate;
    info.channels = 1;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) {
        ccLog(LogLevel::Error, "content", "cannot write '%s': %s", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    if (quality >= 0) sf_command(file, SFC_SET_COMPRESSION_LEVEL, &quality, sizeof quality);
    // Samples are clamped into a copy, so the caller's buffer is left unchanged. The 0.99 bound
    // keeps peaks just inside full scale; for example 1.3 becomes 0.99.
    std::vector<float> clipped(sound.samples.size());
    std::transform(sound.samples.begin(), sound.samples.end(), clipped.begin(),
                   [](float s) { return std::clamp(s, -0.99f, 0.99f); });
    const sf_count_t written = sf_write_float(file, clipped.data(), static_cast<sf_count_t>(clipped.size()));
    // The file is closed before the count is checked, so a short write still releases the handle.
    sf_close(file);
    if (written != static_cast<sf_count_t>(clipped.size())) {
        ccLog(LogLevel::Error, "content", "cannot write '%s': short write", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool writeWave(const SoundBuffer& sound, const std::string& path) {
    return writeWith(sound, path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, -1);
}

bool writeMp3(const SoundBuffer& sound, const std::string& path) {
    // Compression level 0.6 keeps a mono tune near 80 kbit/s.
    return writeWith(sound, path, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 0.6);
}

}  // namespace Brivel::content
