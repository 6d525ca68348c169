// The effect recipes and the tune maker.
#include "tools/content/SoundRecipes.h"

#include "tools/content/Synth.h"
#include "tools/content/TextSeed.h"

#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

namespace Brivel::content {
namespace {

// Splits the "notes" text (or fallback) on whitespace and keeps only the words noteFrequency turns
// into a positive frequency, so unknown words drop out silently and the result may be empty.
std::vector<double> notesOf(const ContentParams& params, const char* fallback) {
    std::istringstream words(params.text("notes", fallback));
    std::vector<double> notes;
    for (std::string word; words >> word;) {
        if (const double f = noteFrequency(word); f > 0) notes.push_back(f);
    }
    return notes;
}

// The "seed" parameter as a seed, so the same entry always makes the same sound.
std::uint32_t soundSeed(const ContentParams& params) { return textSeed(params.text("seed", "1")); }

using Effect = std::function<void(Synth&, const ContentParams&)>;

// seconds is the default buffer length for the recipe, which a "seconds" parameter overrides in
// makeEffect.
struct Recipe {
    double seconds;
    Effect make;
};

const std::map<std::string, Recipe>& recipes() {
    // Built once, on the first call, and shared by every later lookup; each key is a recipe name
    // that makeEffect accepts.
    static const std::map<std::string, Recipe> table = {
        // A soft, woody key click.
        {"click", {0.12, [](Synth& s, const ContentParams& p) {
             const double f = p.number("pitch", 1200);
             s.tone(0, 0.06, f, f * 0.6, 0.6, Wave::Sine, 0.001);
             s.noise(0, 0.015, 0.25, 5000, 2000);
         }}},
        // Bell notes one after the other.
        {"chime", {1.6, [](Synth& s, const ContentParams& p) {
             const auto notes = notesOf(p, "C6 E6 G6");
             const double gap = p.number("gap", 0.07);
             // Each bell starts gap seconds after the previous one, so the default three notes
             // begin at 0, 0.07 and 0.14.
             for (std::size_t i = 0; i < notes.size(); ++i) s.bell(i * gap, notes[i], 0.5, p.number("ring", 1.1));
         }}},
        // A low, rough buzz.
        {"buzz", {0.5, [](Synth& s, const ContentParams& p) {
             const double f = p.number("pitch", 110), len = p.number("len", 0.35);
             s.tone(0, len, f, f * 0.92, 0.45, Wave::Saw, 0.005, 0.02);
             s.tone(0, len, f * 1.5, f * 1.4, 0.25, Wave::Square, 0.005, 0.03);
         }}},
        // Quick bright coin pings.
        {"coin", {0.7, [](Synth& s, const ContentParams& p) {
             const int count = p.integer("count", 1);
             const double f = p.number("pitch", 1318.5);
             // Pings repeat every 0.07 s. Each is a short square blip at three quarters of the
             // pitch, then, 0.06 s later, the full pitch plus a bell an octave up.
             for (int i = 0; i < count; ++i) {
                 const double t = i * 0.07;
                 s.tone(t, 0.07, f * 0.75, f * 0.75, 0.3, Wave::Square, 0.001);
                 s.tone(t + 0.06, 0.35, f, f, 0.3, Wave::Square, 0.001);
                 s.bell(t + 0.06, f * 2, 0.15, 0.4);
             }
         }}},
        // Air rushing past, rising or falling.
        {"whoosh", {0.8, [](Synth& s, const ContentParams& p) {
             const double len = p.number("len", 0.5);
             const bool up = p.text("dir", "up") == "up";
             // The two band frequencies swap, so "up" runs 400 to 4000 and any other dir runs 4000
             // to 400.
             s.noise(0, len, 0.8, up ? 400 : 4000, up ? 4000 : 400, len * 0.45);
         }}},
        // An explosion with a thump.
        {"boom", {1.4, [](Synth& s, const ContentParams& p) {
             const double size = p.number("size", 1);
             // size scales both lengths. With size 2 the thump lasts 1.0 s and the noise 2.2 s,
             // past the recipe's default 1.4 s unless "seconds" is raised.
             s.tone(0, 0.5 * size, 90, 30, 0.8, Wave::Sine, 0.002);
             s.noise(0, 1.1 * size, 0.9, 3000, 150, 0.003);
         }}},
        // A sputtering fuse.
        {"fuse", {1.0, [](Synth& s, const ContentParams&) {
             // 28 crackles start 0.033 s apart, each shifted and made louder by s.random().
             // Because the Synth is seeded from "seed", the same parameters give the same crackle.
             for (int i = 0; i < 28; ++i) s.noise(i * 0.033 + s.random() * 0.01, 0.03, 0.4 + s.random() * 0.3, 7000, 3000);
         }}},
        // A bubble pop.
        {"pop", {0.25, [](Synth& s, const ContentParams& p) {
             const double f = p.number("pitch", 500);
             s.tone(0, 0.09, f, f * 2.6, 0.6, Wave::Sine, 0.001);
             s.noise(0, 0.03, 0.2, 4000, 2000);
         }}},
        // A rising fanfare of triangle notes over a bell.
        {"fanfare", {1.8, [](Synth& s, const ContentParams& p) {
             const auto notes = notesOf(p, "C5 E5 G5 C6");
             const double gap = p.number("gap", 0.12);
             for (std::size_t i = 0; i < notes.size(); ++i) {
                 const bool last = i + 1 == notes.size();
                 // Non-final notes last 1.3 gaps so each overlaps the next; the last one holds for
                 // 0.9 s.
                 s.tone(i * gap, last ? 0.9 : gap * 1.3, notes[i], notes[i], 0.35, Wave::Triangle, 0.005, last ? 0.006 : 0);
                 s.tone(i * gap, last ? 0.9 : gap * 1.3, notes[i] * 2, notes[i] * 2, 0.1, Wave::Square, 0.005);
             }
             // The closing bell starts with the last note, at (n-1)*gap. With the default four
             // notes that is 0.36 s, at twice C6.
             s.bell(notes.size() * gap - gap, notes.back() * 2, 0.3, 1.0);
         }}},
        // Falling sad notes.
        {"sad", {1.8, [](Synth& s, const ContentParams& p) {
             const auto notes = notesOf(p, "G4 F#4 F4 E4");
             for (std::size_t i = 0; i < notes.size(); ++i) {
                 const bool last = i + 1 == notes.size();
                 // Notes fall every 0.28 s, and only the last one bends down to 0.97 of its pitch.
                 s.tone(i * 0.28, last ? 0.9 : 0.3, notes[i], last ? notes[i] * 0.97 : notes[i], 0.4, Wave::Triangle, 0.01, last ? 0.01 : 0);
             }
         }}},
        // A clock tick-tock that loops every half second.
        {"ticktock", {0.5, [](Synth& s, const ContentParams& p) {
             const double f = p.number("pitch", 2000);
             s.tone(0, 0.03, f, f, 0.5, Wave::Sine, 0.0005);
             // The tock sits at the midpoint of the 0.5 s buffer, a fourth lower, so repeats stay
             // evenly spaced; this recipe is in makeEffect's loop list.
             s.tone(0.25, 0.03, f * 0.75, f * 0.75, 0.4, Wave::Sine, 0.0005);
             s.noise(0, 0.01, 0.2, 8000, 6000);
             s.noise(0.25, 0.01, 0.15, 8000, 6000);
         }}},
        // A pitch sweep with a square voice (lasers, rockets, sparkles).
        {"sweep", {0.8, [](Synth& s, const ContentParams& p) {
             const double len = p.number("len", 0.5);
             // "sine" and "saw" pick those waves; any other value, including none, gives a square.
             const Wave wave = p.text("wave") == "sine" ? Wave::Sine : p.text("wave") == "saw" ? Wave::Saw : Wave::Square;
             s.tone(0, len, p.number("from", 1800), p.number("to", 200), 0.4, wave, 0.003, p.number("wobble", 0));
         }}},
        // Crackling electricity.
        {"zap", {1.0, [](Synth& s, const ContentParams&) {
             s.tone(0, 0.9, 60, 55, 0.35, Wave::Saw, 0.01, 0.05);
             for (int i = 0; i < 16; ++i) s.noise(i * 0.055 + s.random() * 0.02, 0.04, 0.5, 9000, 4000);
         }}},
        // A short smack.
        {"smack", {0.3, [](Synth& s, const ContentParams& p) {
             const double f = p.number("pitch", 900);
             s.noise(0, 0.06, 0.7, 4000, 1200, 0.001);
             s.tone(0.01, 0.12, f, f * 1.6, 0.3, Wave::Sine, 0.002);
         }}},
        // A gun shot and its ricochet.
        {"bang", {0.9, [](Synth& s, const ContentParams&) {
             s.noise(0, 0.3, 1.0, 6000, 300, 0.0005);
             s.tone(0, 0.12, 160, 50, 0.6, Wave::Sine, 0.0005);
             s.tone(0.18, 0.45, 2600, 1400, 0.12, Wave::Sine, 0.01);
         }}},
        // A sparkly glissando of bells.
        {"sparkle", {1.3, [](Synth& s, const ContentParams& p) {
             const int count = p.integer("count", 8);
             const double base = p.number("pitch", 1046.5);
             // Semitone steps follow i*2 + i%2: 0, 3, 4, 7, 8, 11 and so on. For i=3 that is
             // 1046.5 * 2^(7/12), about 1568 Hz.
             for (int i = 0; i < count; ++i) s.bell(i * 0.05, base * std::pow(2.0, (i * 2 + (i % 2)) / 12.0), 0.22, 0.7);
         }}},
        // A sung vowel with vibrato; loops cleanly.
        {"voice", {2.0, [](Synth& s, const ContentParams& p) {
             const double f = p.number("pitch", 880), len = s.length();
             // Voices run 0.5 s past the buffer length, and foldLoop is then given that length,
             // which the recipe's comment ties to clean looping.
             s.pad(0, len + 0.5, f, 0.5);
             s.tone(0, len + 0.5, f * 2, f * 2, 0.1, Wave::Sine, 0.2, 0.01);
             s.foldLoop(len);
         }}},
        // A hum that loops cleanly.
        {"hum", {2.0, [](Synth& s, const ContentParams& p) {
             const double f = p.number("pitch", 110), len = s.length();
             s.pad(0, len + 0.5, f, 0.5);
             // A second pad a fifth above (1.5 times the pitch) at half the level.
             s.pad(0, len + 0.5, f * 1.5, 0.25);
             s.foldLoop(len);
         }}},
        // A wooden thud or stamp.
        {"thud", {0.5, [](Synth& s, const ContentParams& p) {
             const double f = p.number("pitch", 160);
             s.tone(0, 0.25, f, f * 0.5, 0.8, Wave::Sine, 0.001);
             s.noise(0, 0.08, 0.5, 2500, 500, 0.001);
         }}},
        // A low rumble that swells.
        {"rumble", {1.6, [](Synth& s, const ContentParams&) {
             s.noise(0, 1.5, 0.9, 200, 90, 0.6);
             s.tone(0, 1.5, 55, 48, 0.35, Wave::Saw, 0.5, 0.03);
         }}},
        // Flames catching.
        {"fire", {1.2, [](Synth& s, const ContentParams&) {
             s.noise(0, 1.1, 0.7, 600, 2500, 0.3);
             for (int i = 0; i < 12; ++i) s.noise(0.1 + i * 0.08 + s.random() * 0.03, 0.03, 0.4, 6000, 3000);
         }}},
        // A clean count beep.
        {"beep", {0.3, [](Synth& s, const ContentParams& p) {
             const double f = p.number("pitch", 880);
             s.tone(0, 0.22, f, f, 0.45, Wave::Triangle, 0.003);
             s.tone(0, 0.22, f * 2, f * 2, 0.08, Wave::Sine, 0.003);
         }}},
        // A splat.
        {"splat", {0.5, [](Synth& s, const ContentParams&) {
             s.tone(0, 0.3, 240, 70, 0.6, Wave::Triangle, 0.002, 0.08);
             s.noise(0, 0.2, 0.5, 1800, 300, 0.002);
         }}},
        // Soft footsteps that loop.
        {"steps", {0.6, [](Synth& s, const ContentParams&) {
             s.noise(0.0, 0.08, 0.5, 900, 300, 0.004);
             s.tone(0.0, 0.06, 110, 80, 0.3, Wave::Sine, 0.002);
             // Two steps 0.3 s apart in a 0.6 s buffer keep an even beat when looped.
             s.noise(0.3, 0.08, 0.45, 800, 300, 0.004);
             s.tone(0.3, 0.06, 100, 75, 0.28, Wave::Sine, 0.002);
         }}},
        // A big gong.
        {"gong", {2.2, [](Synth& s, const ContentParams& p) {
             const double f = p.number("pitch", 98);
             s.bell(0, f, 0.7, 2.1);
             s.bell(0, f * 1.48, 0.3, 1.8);
             s.noise(0, 0.1, 0.3, 3000, 800);
         }}},
        // Glugging bubbles (a gourd pouring).
        {"glug", {0.9, [](Synth& s, const ContentParams&) {
             // Five upward sweeps 0.16 s apart, each starting and ending higher: the last goes
             // from 380 to 720 Hz.
             for (int i = 0; i < 5; ++i) s.tone(i * 0.16, 0.12, 220 + i * 40, 480 + i * 60, 0.4, Wave::Sine, 0.005);
         }}},
        // A coin-shower.
        {"shower", {1.4, [](Synth& s, const ContentParams& p) {
             const int count = p.integer("count", 10);
             // Both start times and pitches (1800 to 1800 + 1600 times s.random()) come from the
             // seeded generator.
             for (int i = 0; i < count; ++i) s.bell(i * 0.08 + s.random() * 0.04, 1800 + s.random() * 1600, 0.22, 0.45);
         }}},
    };
    return table;
}

}  // namespace

// Returns false, leaving out untouched, for a name not in the table. Otherwise it renders at 44100
// Hz for "seconds" (or the recipe default) with the seed from "seed".
bool makeEffect(const std::string& recipe, const ContentParams& params, SoundBuffer& out) {
    const auto it = recipes().find(recipe);
    if (it == recipes().end()) return false;
    Synth synth(params.number("seconds", it->second.seconds), 44100, soundSeed(params));
    it->second.make(synth, params);
    // The four looping recipes pass 0 to finish where the others pass 0.02. A new looping recipe
    // has to be added to this list as well.
    const bool loops = recipe == "voice" || recipe == "hum" || recipe == "ticktock" || recipe == "steps";
    synth.finish(loops ? 0 : 0.02, params.number("level", 0.8));
    out = std::move(synth.buffer());
    return true;
}

bool makeTune(const std::string& recipe, const ContentParams& params, SoundBuffer& out) {
    // Accepts only the name "tune". It returns false for an unknown scale, a key noteFrequency
    // rejects, or chords with no leading integer.
    if (recipe != "tune") return false;
    // Scale steps from the root, by mode.
    static const std::map<std::string, std::vector<int>> scales = {
        {"major", {0, 2, 4, 5, 7, 9, 11}}, {"minor", {0, 2, 3, 5, 7, 8, 10}},
        {"dorian", {0, 2, 3, 5, 7, 9, 10}}, {"mixolydian", {0, 2, 4, 5, 7, 9, 10}},
        {"harmonic", {0, 1, 4, 5, 7, 8, 10}}, {"lydian", {0, 2, 4, 6, 7, 9, 11}},
    };
    const auto scaleIt = scales.find(params.text("scale", "major"));
    if (scaleIt == scales.end()) return false;
    const std::vector<int>& scale = scaleIt->second;
    const double root = noteFrequency(params.text("key", "C4"));
    if (root <= 0) return false;
    const double tempo = params.number("tempo", 110);
    const int beatsPerBar = params.integer("meter", 4);
    const int bars = params.integer("bars", 16);
    const double beat = 60.0 / tempo;
    // With the defaults, beat is 60/110, about 0.545 s, and the loop is 16*4 beats, about 34.9 s.
    // The buffer gets 3 s more so tails can ring past the loop before foldLoop.
    const double loop = bars * beatsPerBar * beat;
    const std::string lead = params.text("lead", "bell");
    const bool drums = params.text("drums", "on") == "on";

    // Chord roots as scale degrees, one per bar.
    std::vector<int> progression;
    std::istringstream chords(params.text("chords", "0 5 3 4"));
    // Reading stops at the first word that is not an integer, so "0 5 x 4" gives only 0 and 5.
    for (int degree; chords >> degree;) progression.push_back(degree);
    if (progression.empty()) return false;

    Synth s(loop + 3.0, 44100, soundSeed(params));
    auto degreeFrequency = [&](int degree, int octave) {
        const int size = static_cast<int>(scale.size());
        // Wraps the degree into the scale and carries whole octaves. In major, degree 9 at octave
        // 0 gives wrapped 2 and one octave, so 4+12 = 16 semitones above root. Degree -1 gives
        // wrapped 6 and octave -1, so 11-12 = -1.
        const int wrapped = ((degree % size) + size) % size;
        const int octaves = (degree - wrapped) / size + octave;
        return root * std::pow(2.0, (scale[static_cast<std::size_t>(wrapped)] + 12 * octaves) / 12.0);
    };
    // The melody's last degree carries across bars, so each bar continues the previous one's walk.
    int previous = 4;
    for (int bar = 0; bar < bars; ++bar) {
        // Chords cycle through the progression one per bar, so four chords over 16 bars repeat
        // four times.
        const int chord = progression[static_cast<std::size_t>(bar) % progression.size()];
        const double barStart = bar * beatsPerBar * beat;
        // Pad chord and bass.
        for (int voice : {0, 2, 4}) s.pad(barStart, beatsPerBar * beat * 1.05, degreeFrequency(chord + voice, 0), 0.09);
        for (int b = 0; b < beatsPerBar; ++b) {
            const double t = barStart + b * beat;
            // Bass alternates the chord root and four degrees up, one octave below the pad.
            const int bassDegree = b % 2 == 0 ? chord : chord + 4;
            s.tone(t, beat * 0.9, degreeFrequency(bassDegree, -1), degreeFrequency(bassDegree, -1), 0.28, Wave::Triangle, 0.01);
            if (drums) {
                // In 4 beats the kick falls on beats 0 and 2 and the snare on 1 and 3. In 3 beats,
                // hats fill beats 1 and 2. Any other meter gets only the downbeat kick. Every
                // meter gets an off-beat hat.
                if (b == 0 || (beatsPerBar == 4 && b == 2)) s.kick(t, 0.45);
                if (beatsPerBar == 4 && (b == 1 || b == 3)) s.snare(t, 0.18);
                if (beatsPerBar == 3 && b > 0) s.hat(t, 0.12);
                s.hat(t + beat / 2, 0.08);
            }
        }
        // Melody: a phrase of eighth notes walking chord tones, repeated with a change every
        // second bar so the tune has a shape.
        const int steps = beatsPerBar * 2;
        for (int i = 0; i < steps; ++i) {
            // s.random() is drawn here even for i == 0, and the number and order of draws decide
            // every later note for a given seed. Reordering these calls changes the tune.
            if (s.random() < 0.28 && i != 0) continue;
            const double r = s.random();
            // Steps of -1 or +1 each take 30%, -2 takes 15%, +2 takes 15%, and a repeat takes 10%.
            int degree = previous + (r < 0.3 ? -1 : r < 0.6 ? 1 : r < 0.75 ? -2 : r < 0.9 ? 2 : 0);
            // Each bar opens on the chord's fifth or octave degree, and every note is then clamped
            // between the chord root and nine degrees above it.
            if (i == 0) degree = chord + (s.random() < 0.5 ? 4 : 7);
            degree = std::max(chord, std::min(chord + 9, degree));
            previous = degree;
            const double f = degreeFrequency(degree, 1);
            const double t = barStart + i * beat / 2;
            // Only non-final steps may last a whole beat, so the last note of a bar ends at the
            // bar line.
            const double length = (i + 1 < steps && s.random() < 0.3) ? beat : beat / 2;
            // Any lead other than pluck, square or flute, including unknown names, falls back to
            // the bell.
            if (lead == "pluck") s.pluck(t, f, 0.35, length * 1.6);
            else if (lead == "square") s.tone(t, length * 1.1, f, f, 0.16, Wave::Square, 0.005);
            else if (lead == "flute") s.tone(t, length * 1.2, f, f, 0.3, Wave::Sine, 0.03, 0.006);
            else s.bell(t, f, 0.3, length * 2.5);
        }
    }
    s.foldLoop(loop);
    s.finish(0, params.number("level", 0.7));
    out = std::move(s.buffer());
    return true;
}

}  // namespace Brivel::content
