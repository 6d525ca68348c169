#pragma once

#include "tools/content/AudioFile.h"

#include <cstdint>
#include <string>

namespace Brivel::content {

enum class Wave { Sine, Triangle, Square, Saw };

// Additive building blocks for the effects and tunes; everything mixes into one buffer.
class Synth {
public:
    Synth(double seconds, int sampleRate = 44100, std::uint32_t seed = 1);

    SoundBuffer& buffer() { return buffer_; }
    double length() const { return static_cast<double>(buffer_.samples.size()) / buffer_.sampleRate; }

    // A tone gliding from f0 to f1 with an attack, then an exponential decay to silence.
    void tone(double start, double seconds, double f0, double f1, double amplitude, Wave wave,
              double attack = 0.005, double vibrato = 0);
    // A struck bell: a few inharmonic partials, each decaying at its own rate.
    void bell(double start, double frequency, double amplitude, double seconds = 1.2);
    // A plucked string (Karplus-Strong).
    void pluck(double start, double frequency, double amplitude, double seconds = 0.8);
    // Noise through a one-pole low-pass whose cut-off glides from c0 to c1 (hertz).
    void noise(double start, double seconds, double amplitude, double c0, double c1, double attack = 0.002);
    // A kick drum, a snare and a closed hi-hat.
    void kick(double start, double amplitude);
    void snare(double start, double amplitude);
    void hat(double start, double amplitude);
    // A soft pad chord note with a slow attack and release.
    void pad(double start, double seconds, double frequency, double amplitude);

    // Fades the last seconds to silence and scales the peak to the level.
    void finish(double fadeOut, double peak);
    // Folds what lies past loopLength onto the start, so the buffer loops without a seam.
    void foldLoop(double loopLength);

    double random();  // 0-1, deterministic per seed

private:
    void add(std::size_t index, double value);

    SoundBuffer buffer_;
    std::uint32_t state_;
};

// Note names ("C4", "F#5", "Bb3") to hertz; 0 for anything else.
double noteFrequency(const std::string& name);

}  // namespace Brivel::content
