/*
 * Computes every sound from nothing but its id and a sample rate. render chooses a recipe by the
 * beginning of the id, addVoice mixes each tone of the recipe into a common buffer, and theme
 * strings voices together into music loops. A hash of the id seeds the noise and shifts pitches,
 * so the same id and rate give the same samples. Voices of one sound draw from one noise generator
 * in turn, so adding, removing or reordering a voice changes the noise of those after it.
 */
#include "gen/assetgen/SoundSynth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace tools::assetgen {

namespace {

constexpr double kTau = 6.283185307179586;

// FNV-1a with the natural wrap of 32-bit unsigned arithmetic. Reading the bytes as unsigned char
// keeps the result independent of whether char is signed. A change here alters the sound of nearly
// every id.
std::uint32_t hashOf(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

// A small deterministic noise source.
struct Noise {
    std::uint32_t state;
    double next() {
        // A linear congruential step modulo 2^32. The low 8 bits, the least random ones, are
        // dropped; the remaining 24 divided by 2^23 give 0 up to 2, shifted to -1 up to but not
        // including 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
};

enum class Wave { Sine, Square, Saw, Triangle };

// The phase is counted in cycles, not radians, and only its fraction matters. The triangle starts
// at 1, crosses 0 at a quarter and reaches -1 at the half. The square stays at 0.6 either way,
// while the others reach 1.
double wave(Wave w, double phase) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(kTau * p);
        case Wave::Square:
            return p < 0.5 ? 0.6 : -0.6;
        case Wave::Saw:
            return 2 * p - 1;
        case Wave::Triangle:
            return 4 * std::abs(p - 0.5) - 1;
    }
    return 0;
}

// The recipes fill this by position, so the order of the fields must not change: {160, 60, 0.2,
// Wave::Saw, 0.5, 18} sweeps from 160 to 60 Hz in 0.2 seconds, half of it noise, with decay 18.
struct Voice {
    double f0 = 440, f1 = 440;  // frequency sweep, start to end (exponential)
    double seconds = 0.2;
    Wave shape = Wave::Sine;
    double noise = 0;  // share of noise
    double decay = 8;  // exponential decay per second
    double attack = 0.005;
    double vibrato = 0;  // depth in semitones at 7 Hz
    double gain = 0.8;
};

// Adds the voice on top of what out already holds from sample at onwards, lengthening the buffer
// if needed. f0 must be above zero, as the sweep divides by it.
void addVoice(std::vector<float>& out, std::size_t at, const Voice& v, int rate, Noise& rng) {
    const auto n = static_cast<std::size_t>(v.seconds * rate);
    if (out.size() < at + n) out.resize(at + n, 0.0f);
    double phase = 0, lowNoise = 0;
    const double fEnd = v.f1 > 0 ? v.f1 : v.f0;  // no end frequency: it holds its pitch
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double k = v.seconds > 0 ? t / v.seconds : 0;
        // Equal times cover equal musical intervals: from 400 to 100 Hz the middle lies at 200,
        // not at 250.
        double f = v.f0 * std::pow(fEnd / v.f0, k);
        if (v.vibrato > 0) f *= std::pow(2.0, v.vibrato * std::sin(kTau * 7 * t) / 12);
        // The phase is summed sample by sample because f keeps changing; multiplying f by t would
        // bend the pitch wrongly.
        phase += f / rate;
        // A one-pole low-pass that opens with the pitch: at 441 Hz and a rate of 44100 each sample
        // moves 4% of the way to the new noise value. From a quarter of the rate upwards the
        // factor stays at 1 and the noise passes unfiltered.
        lowNoise += (rng.next() - lowNoise) * std::min(1.0, f * 4 / rate);
        // Three factors: a linear rise over the attack, the exponential decay, and a linear fade
        // over the last 1/200 second.
        const double env = std::min(1.0, t / v.attack) * std::exp(-v.decay * t) *
                           std::min(1.0, (v.seconds - t) * 200);  // no click at the end
        const double s = wave(v.shape, phase) * (1 - v.noise) + lowNoise * 2 * v.noise;
        out[at + i] += static_cast<float>(s * env * v.gain);
    }
}

// With start position 0, rfind can match only at the beginning and does not search the rest.
bool startsWith(const std::string& s, const char* p) {
    return s.rfind(p, 0) == 0;
}
bool holds(const std::string& s, const char* p) {
    return s.find(p) != std::string::npos;
}

// Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220.
double note(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A theme: bass, chords and a melody over a scale, `bars` bars of four beats, exactly that long.
std::vector<float> theme(const std::string& id, int rate, double bpm, const std::array<int, 7>& scale,
                         int root, Wave lead, int bars) {
    Noise rng{hashOf(id)};
    const double beat = 60.0 / bpm;
    // At 120 beats per minute a beat lasts 0.5 seconds, so two bars are 4 seconds, or 176400
    // samples at 44100.
    const auto length = static_cast<std::size_t>(std::llround(beat * 4 * bars * rate));
    std::vector<float> out(length, 0.0f);
    // Scale degrees, counted from 0, one per bar and repeating after four. A theme of two bars
    // uses just the first two.
    const std::array<int, 4> progression = {0, 5, 3, 4};
    for (int bar = 0; bar < bars; ++bar) {
        const int degree = progression[static_cast<std::size_t>(bar) % progression.size()];
        for (int b = 0; b < 4; ++b) {
            const auto at = static_cast<std::size_t>((bar * 4 + b) * beat * rate);
            // The bass plays the chord's root two octaves down. In major with root 0, degree 5 is
            // 9 semitones up, so it sounds note(-15), about 185 Hz.
            Voice bass{note(root - 24 + scale[static_cast<std::size_t>(degree)]), 0, beat * 0.95,
                       Wave::Triangle};
            bass.f1 = bass.f0;
            bass.decay = 3;
            bass.gain = 0.35;
            addVoice(out, at, bass, rate, rng);
            for (int step = 0; step < 2; ++step) {
                // Maps the noise value to 0 to 6. The generator also feeds the voices, so changing
                // the length of a voice changes the melody after it.
                const int pick = static_cast<int>((rng.next() + 1) * 3.5) % 7;
                // A step past the seventh degree wraps round and moves up an octave: degree 5 and
                // pick 4 give index 2, plus 12 semitones.
                const int octave = pick + degree >= 7 ? 12 : 0;
                Voice mel{note(root + scale[static_cast<std::size_t>((pick + degree) % 7)] + octave), 0,
                          beat * 0.48, lead};
                mel.f1 = mel.f0;
                mel.decay = 5;
                mel.gain = 0.18;
                mel.vibrato = 0.1;
                addVoice(out, at + static_cast<std::size_t>(step * beat * 0.5 * rate), mel, rate, rng);
            }
        }
    }
    out.resize(length);  // a voice that runs past the end is cut: the loop stays exactly its bars long
    return out;
}

}  // namespace

// Must agree with render, which gives these sounds an exact length. A new theme needs its own line
// there; without one it would count as a loop yet get the fallback chime.
bool SoundSynth::isLoop(const std::string& soundId) {
    return startsWith(soundId, "_theme_") || soundId == "_casino_roll_loop";
}

std::vector<float> SoundSynth::render(const std::string& id, int rate) {
    const std::uint32_t h = hashOf(id);
    Noise rng{h};
    // Ranges from 1.0 to 1.4 in steps of 0.025.
    const double vary = 1.0 + static_cast<double>(h % 17) / 40.0;  // each id a little apart
    std::vector<float> out;
    constexpr std::array<int, 7> major = {0, 2, 4, 5, 7, 9, 11}, minor = {0, 2, 3, 5, 7, 8, 10},
                                 dorian = {0, 2, 3, 5, 7, 9, 10}, phrygian = {0, 1, 3, 5, 7, 8, 10};
    // Themes return before the clamp at the end. Their melody notes do not overlap, so bass at
    // 0.35 and melody at 0.18 peak at 0.53.
    if (id == "_theme_menu1") return theme(id, rate, 120, major, 0, Wave::Triangle, 2);
    if (id == "_theme_countryside") return theme(id, rate, 132, major, 2, Wave::Sine, 2);
    if (id == "_theme_hostile") return theme(id, rate, 140, phrygian, -3, Wave::Square, 2);
    if (id == "_theme_dungeon") return theme(id, rate, 96, minor, -5, Wave::Saw, 2);
    if (id == "_theme_snow") return theme(id, rate, 108, dorian, 5, Wave::Sine, 2);
    if (id == "_theme_lava") return theme(id, rate, 150, minor, 0, Wave::Saw, 2);
    if (id == "_casino_roll_loop") {
        // Eight ticks, 1/16 second apart and 0.03 long. The last ends before 0.5 seconds, and the
        // resize pads with silence so that the loop keeps its beat.
        for (int k = 0; k < 8; ++k)
            addVoice(out, static_cast<std::size_t>(k * 0.0625 * rate),
                     Voice{1800, 1500, 0.03, Wave::Square, 0.3}, rate, rng);
        out.resize(static_cast<std::size_t>(0.5 * rate), 0.0f);
        return out;
    }
    if (startsWith(id, "_click")) {
        addVoice(out, 0, Voice{1400 * vary, 900 * vary, 0.04, Wave::Sine, 0.1, 60}, rate, rng);
    } else if (startsWith(id, "_shoot_")) {
        if (holds(id, "Archer"))
            addVoice(out, 0, Voice{700 * vary, 250, 0.14, Wave::Triangle, 0.2, 20}, rate, rng);
        else if (holds(id, "Mage"))
            addVoice(out, 0, Voice{1600 * vary, 800, 0.22, Wave::Sine, 0.1, 12, 0.005, 0.8}, rate, rng);
        else if (holds(id, "balista"))
            addVoice(out, 0, Voice{160, 60, 0.2, Wave::Saw, 0.5, 18}, rate, rng);
        else
            addVoice(out, 0, Voice{300 * vary, 120, 0.12, Wave::Square, 0.6, 25}, rate, rng);
    } else if (startsWith(id, "_drop_")) {
        addVoice(out, 0, Voice{140 * vary, 70, 0.18, Wave::Sine, 0.35, 16}, rate, rng);
        addVoice(out, static_cast<std::size_t>(0.02 * rate),
                 Voice{900 * vary, 700, 0.06, Wave::Triangle, 0.2, 40, 0.002, 0, 0.3}, rate, rng);
    } else if (startsWith(id, "_monster_spawn_")) {
        addVoice(out, 0, Voice{110 * vary, 180 * vary, 0.35, Wave::Saw, 0.3, 5, 0.03, 1.5, 0.5}, rate, rng);
    } else if (startsWith(id, "_monster_die_")) {
        addVoice(out, 0, Voice{420 * vary, 70, 0.3, Wave::Saw, 0.25, 7, 0.005, 0, 0.6}, rate, rng);
    } else if (startsWith(id, "_boss_")) {
        // The second voice sweeps exactly an octave above the first, from the same start.
        addVoice(out, 0, Voice{90 * vary, 60, 0.6, Wave::Saw, 0.4, 3, 0.05, 2, 0.6}, rate, rng);
        addVoice(out, 0, Voice{180 * vary, 120, 0.6, Wave::Square, 0.2, 3, 0.05, 0, 0.25}, rate, rng);
    } else if (startsWith(id, "_Spell")) {
        if (holds(id, "Freeze"))
            addVoice(out, 0, Voice{2000, 2600, 0.45, Wave::Sine, 0.15, 5, 0.02, 1.0}, rate, rng);
        else if (holds(id, "Berserk"))
            addVoice(out, 0, Voice{150, 450, 0.4, Wave::Saw, 0.3, 4, 0.02}, rate, rng);
        else if (holds(id, "impacts"))
            addVoice(out, 0, Voice{120 * vary, 40, 0.45, Wave::Sine, 0.85, 7, 0.002}, rate, rng);
        else
            addVoice(out, 0, Voice{500 * vary, 200, 0.4, Wave::Sine, 0.7, 6, 0.03}, rate, rng);
    } else if (id == "_winmap" || id == "_winwave" || id == "_bought_success" || startsWith(id, "_chest")) {
        // A major chord up to the octave, moved by 0 to 4 semitones depending on the id. The notes
        // start 0.09 seconds apart but last 0.3, so they ring into one another.
        const std::array<int, 4> up = {0, 4, 7, 12};
        for (std::size_t k = 0; k < up.size(); ++k)
            addVoice(out, static_cast<std::size_t>(static_cast<double>(k) * 0.09 * rate),
                     Voice{note(up[k] + static_cast<int>(h % 5)), 0, 0.3, Wave::Triangle, 0, 6}, rate, rng);
    } else if (id == "_losemap" || id == "_loseLife") {
        const std::array<int, 3> down = {0, -4, -9};
        for (std::size_t k = 0; k < down.size(); ++k)
            addVoice(out, static_cast<std::size_t>(static_cast<double>(k) * 0.15 * rate),
                     Voice{note(down[k] - 5), 0, 0.35, Wave::Saw, 0.05, 4, 0.01, 0.3, 0.5}, rate, rng);
    } else {
        // Interface and other effects: a soft two-note chime.
        addVoice(out, 0, Voice{note(static_cast<int>(h % 12)), 0, 0.2, Wave::Sine, 0, 9}, rate, rng);
        // The second note lies a fifth, 7 semitones, above the first and starts 60 milliseconds
        // later.
        addVoice(out, static_cast<std::size_t>(0.06 * rate),
                 Voice{note(static_cast<int>(h % 12) + 7), 0, 0.2, Wave::Sine, 0.05, 9}, rate, rng);
    }
    // Overlapping voices are summed and can exceed 1, so the result is cut to the range of float
    // samples.
    for (auto& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

}  // namespace tools::assetgen
