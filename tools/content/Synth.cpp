/*
 * Mixes synthesised sounds into one sample buffer sized at construction: each voice method turns
 * its start time and length into sample indices and adds its output through add, which drops
 * samples past the end. Voices that need randomness (pluck, noise and the drums built on noise)
 * draw from one xorshift state, so the same seed and the same order of calls give the same sound.
 * finish and foldLoop work on the mix as it stands, so they belong after all voices have been
 * added. noteFrequency turns note names into hertz.
 */
#include "tools/content/Synth.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Brivel::content {
namespace {

// Wraps the phase to its fractional part, so callers can pass an ever-growing cycle count; sine
// and triangle swing between -1 and 1, square and saw only between -0.7 and 0.7.
double waveValue(Wave wave, double phase) {
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return std::sin(2 * M_PI * p);
    case Wave::Triangle: return 1 - 4 * std::abs(p - 0.5);
    case Wave::Square: return p < 0.5 ? 0.7 : -0.7;
    case Wave::Saw: return (2 * p - 1) * 0.7;
    }
    return 0;
}

}  // namespace

// A zero seed becomes 1 because an all-zero xorshift state never changes; a negative length gives
// an empty buffer, and 1.5 seconds at 44100 gives 66150 silent samples.
Synth::Synth(double seconds, int sampleRate, std::uint32_t seed) : state_(seed ? seed : 1) {
    buffer_.sampleRate = sampleRate;
    buffer_.samples.assign(static_cast<std::size_t>(std::max(0.0, seconds) * sampleRate), 0.0f);
}

// Advances the 32-bit xorshift state and keeps its low 24 bits, divided by one more than their
// largest value, so results lie in [0, 1).
double Synth::random() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return (state_ & 0xFFFFFF) / double(0x1000000);
}

// Mixes rather than overwrites, and drops anything past the end, so voices may run over the
// buffer's length.
void Synth::add(std::size_t index, double value) {
    if (index < buffer_.samples.size()) buffer_.samples[index] += static_cast<float>(value);
}

void Synth::tone(double start, double seconds, double f0, double f1, double amplitude, Wave wave,
                 double attack, double vibrato) {
    const double rate = buffer_.sampleRate;
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(seconds * rate);
    // Phase is summed sample by sample rather than computed as f times t, so the glide and vibrato
    // bend the pitch without jumps in the wave.
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = i / rate;
        const double progress = static_cast<double>(i) / count;
        // Exponential glide: with f0 140 and f1 45, halfway through f is 140 × √(45/140), about 79
        // Hz.
        double f = f0 * std::pow(f1 / f0, progress);
        if (vibrato > 0) f *= 1 + vibrato * std::sin(2 * M_PI * 5.5 * t);
        phase += f / rate;
        // A linear rise over attack seconds, an exp(-4·progress) decay, and a cubic taper that
        // reaches zero at the end so the tone stops without a click.
        const double envelope = std::min(1.0, t / attack) * std::exp(-4.0 * progress) * (1 - progress * progress * progress);
        add(first + i, amplitude * envelope * waveValue(wave, phase));
    }
}

void Synth::bell(double start, double frequency, double amplitude, double seconds) {
    // Each row is one partial's frequency ratio, level and decay speed.
    const double partials[][3] = {{1.0, 1.0, 1.0}, {2.0, 0.45, 1.6}, {2.76, 0.3, 2.4}, {5.4, 0.18, 3.5}, {8.93, 0.08, 5.0}};
    const double rate = buffer_.sampleRate;
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(seconds * rate);
    for (const auto& p : partials) {
        // Partials above rate/2.2 (about 20 kHz at 44100) are skipped to stay under the Nyquist
        // limit; a 2500 Hz bell loses its 8.93 partial.
        if (frequency * p[0] > rate / 2.2) continue;
        for (std::size_t i = 0; i < count; ++i) {
            const double t = i / rate;
            // A 2 ms attack, then a decay scaled by seconds, so the fundamental is down to e^-4
            // (under 2%) by the end and higher partials sooner.
            const double envelope = std::min(1.0, t / 0.002) * std::exp(-t * p[2] * 4.0 / seconds);
            add(first + i, amplitude * p[1] * envelope * std::sin(2 * M_PI * frequency * p[0] * t));
        }
    }
}

void Synth::pluck(double start, double frequency, double amplitude, double seconds) {
    const double rate = buffer_.sampleRate;
    // The delay line's length sets the pitch: 440 Hz at 44100 gives 100 samples, so the note
    // sounds at 441 Hz; the line is never shorter than 2.
    const auto period = static_cast<std::size_t>(std::max(2.0, rate / frequency));
    std::vector<double> line(period);
    // Seeded noise excites the string, so each pluck's timbre depends on the random state.
    for (double& v : line) v = random() * 2 - 1;
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(seconds * rate);
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double next = line[(at + 1) % period];
        const double value = line[at];
        // Averaging neighbours damps high frequencies first, and the factor just under 0.5 drains
        // energy on every pass so the note dies away.
        line[at] = 0.4985 * (value + next);
        at = (at + 1) % period;
        // A linear fade over the last 50 ms, so a note cut before it rings out ends without a
        // click.
        const double fade = i + rate * 0.05 > count ? (count - i) / (rate * 0.05) : 1.0;
        add(first + i, amplitude * value * fade);
    }
}

void Synth::noise(double start, double seconds, double amplitude, double c0, double c1, double attack) {
    const double rate = buffer_.sampleRate;
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(seconds * rate);
    double low = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double progress = static_cast<double>(i) / count;
        const double cutoff = c0 * std::pow(c1 / c0, progress);
        // One-pole coefficient for this sample's cut-off: at 1000 Hz and 44100 it is about 0.133,
        // so low moves about a seventh of the way to each new noise value.
        const double k = 1 - std::exp(-2 * M_PI * cutoff / rate);
        low += k * ((random() * 2 - 1) - low);
        const double t = i / rate;
        // A linear attack, then a quadratic fall that reaches zero at the end.
        const double envelope = std::min(1.0, t / attack) * (1 - progress) * (1 - progress);
        add(first + i, amplitude * envelope * low * 2.5);
    }
}

void Synth::kick(double start, double amplitude) {
    // A quarter-second sine falling from 140 to 45 Hz, with a 20 ms noise click at 30% level on
    // top.
    tone(start, 0.28, 140, 45, amplitude, Wave::Sine, 0.001);
    noise(start, 0.02, amplitude * 0.3, 3000, 1000);
}

void Synth::snare(double start, double amplitude) {
    noise(start, 0.18, amplitude, 6000, 2500);
    tone(start, 0.08, 220, 160, amplitude * 0.4, Wave::Triangle, 0.001);
}

void Synth::hat(double start, double amplitude) { noise(start, 0.05, amplitude, 12000, 9000); }

void Synth::pad(double start, double seconds, double frequency, double amplitude) {
    const double rate = buffer_.sampleRate;
    const auto first = static_cast<std::size_t>(start * rate);
    const auto count = static_cast<std::size_t>(seconds * rate);
    // Attack and release shrink for short notes: a 0.6 s pad rises over 0.2 s and falls over its
    // last 0.3 s.
    const double attack = std::min(0.25, seconds / 3), release = std::min(0.4, seconds / 2);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = i / rate;
        // The smallest of the three ramps wins, so the note rises, holds and falls to zero at its
        // end.
        const double envelope = std::min({1.0, t / attack, (seconds - t) / release});
        // A slightly sharp octave and a slightly flat triangle beat slowly against the
        // fundamental.
        const double v = std::sin(2 * M_PI * frequency * t) + 0.35 * std::sin(2 * M_PI * frequency * 2.003 * t) +
                         0.2 * waveValue(Wave::Triangle, frequency * 0.997 * t);
        add(first + i, amplitude * envelope * v * 0.6);
    }
}

void Synth::finish(double fadeOut, double peak) {
    auto& s = buffer_.samples;
    // The fade runs before normalising, so the peak is measured on what is heard; the very last
    // sample is multiplied by 0.
    const auto fade = static_cast<std::size_t>(fadeOut * buffer_.sampleRate);
    for (std::size_t i = 0; i < fade && i < s.size(); ++i) {
        s[s.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / fade);
    }
    float maximum = 0;
    for (float v : s) maximum = std::max(maximum, std::abs(v));
    // A silent buffer is left as it is instead of dividing by zero.
    if (maximum > 0) {
        const float gain = static_cast<float>(peak) / maximum;
        for (float& v : s) v *= gain;
    }
}

void Synth::foldLoop(double loopLength) {
    auto& s = buffer_.samples;
    const auto length = static_cast<std::size_t>(loopLength * buffer_.sampleRate);
    if (length == 0 || length >= s.size()) return;
    // Tails ringing past the loop point wrap onto its start: with a 3 s loop in a 4 s buffer, the
    // sample 3.2 s in is added at 0.2 s.
    for (std::size_t i = length; i < s.size(); ++i) s[i % length] += s[i];
    s.resize(length);
}

double noteFrequency(const std::string& name) {
    if (name.size() < 2) return 0;
    static const int offsets[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return 0;
    // Semitones above C; a sharp or flat can move this to -1 or 12, which the MIDI sum below
    // carries into the neighbouring octave.
    int semitone = offsets[letter - 'A'];
    std::size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        --semitone;
        ++at;
    }
    if (at >= name.size()) return 0;
    const int octave = std::atoi(name.c_str() + at);
    // MIDI numbering with A4 as 69 at 440 Hz: C4 is 60, about 261.63 Hz; Bb3 is 58, about 233.08
    // Hz.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace Brivel::content
