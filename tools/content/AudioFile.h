#pragma once

#include <string>
#include <vector>

namespace Brivel::content {

// Mono samples, -1 to 1.
struct SoundBuffer {
    int sampleRate = 44100;
    std::vector<float> samples;
};

// Writes 16-bit PCM WAV, or MPEG layer III at a variable bit rate; false with a log line.
bool writeWave(const SoundBuffer& sound, const std::string& path);
bool writeMp3(const SoundBuffer& sound, const std::string& path);

}  // namespace Brivel::content
