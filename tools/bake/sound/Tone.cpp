/*
 * Synthesises one tone from its settings. Synthesise steps an Oscillator sample by sample, retunes
 * it at short intervals, shapes the result with an envelope worked out from the time alone, and
 * brings the peak to 1. The Oscillator's phases and filter states run on across retunes, so pitch
 * and vowels glide without clicks. Retune has to come before the first Next, because until then
 * the step is 0 and the filters are untuned.
 */
#include "bake/sound/Tone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace bake {
namespace {

constexpr float kFullTurn = 2 * std::numbers::pi_v<float>;
// Powers and tangents are too costly for every sample; this still updates the pitch about 2756
// times a second.
constexpr size_t kSamplesPerRetune = 16;
constexpr float kReleaseSeconds = 0.008f;
constexpr float kMetalRatio = 2.76f;  // The second partial of a struck bar.
constexpr float kBreath = 0.12f;

// One resonance of the voice. Each place in `hz` belongs to the vowel at the same place in
// Tone::kVowels, so the two must keep the same order.
struct Formant {
    std::array<float, Tone::kVowels.size()> hz;
    float gain;
};
// Its size also sets the number of filters in Oscillator, and noise needs at least two of them.
constexpr std::array kFormants = {
    Formant{{850, 520, 320, 500, 340}, 1.0f},
    Formant{{1300, 1950, 2500, 880, 720}, 0.7f},
    Formant{{2800, 2700, 3200, 2700, 2500}, 0.25f},
};
constexpr float kFormantSharpness = 4;

/// Glides by equal musical intervals, not by equal hertz.
float FrequencyAt(const Sweep& sweep, float progress) {
    // Progress runs from 0 to 1 and the sweep must not be empty. From 200 to 800 Hz, halfway is
    // 400. At the very end, `to` is held at the last entry and the ratio becomes 1.
    const float position = progress * (sweep.size() - 1);
    const auto from = static_cast<size_t>(position);
    const size_t to = std::min(from + 1, sweep.size() - 1);
    return sweep[from] * std::pow(sweep[to] / sweep[from], position - from);
}

/// A sawtooth with its jump rounded off, which would otherwise alias.
float SmoothSaw(float phase, float step) {
    const float saw = 2 * phase - 1;
    // Within one step of the jump, a squared correction pulls both sides to 0, so the wave passes
    // through the middle instead of leaping from 1 to -1.
    if (phase < step) return saw + std::pow(1 - phase / step, 2.0f);
    if (phase > 1 - step) return saw - std::pow(1 - (1 - phase) / step, 2.0f);
    return saw;
}

float EnvelopeAt(const Tone& tone, float time) {
    const float rise = std::min(time / tone.attack, 1.0f);
    // The lower bound keeps the divisor above 0 when the attack takes up the whole tone.
    const float sinceAttack =
        std::max(time - tone.attack, 0.0f) / std::max(tone.seconds - tone.attack, kReleaseSeconds);
    // A decay of 0 holds steady, 1 falls in a straight line, and 2 is down to a quarter halfway.
    const float fall = std::pow(std::max(1 - sinceAttack, 0.0f), tone.decay);
    const float release = std::min((tone.seconds - time) / kReleaseSeconds, 1.0f);
    const float tremble = 1 - tone.tremolo.depth * (1 - std::cos(kFullTurn * tone.tremolo.hz * time)) / 2;
    return rise * rise * (3 - 2 * rise) * fall * release * tremble;
}

/// The running state of a tone's waveform and filters.
class Oscillator {
public:
    Oscillator(const Tone& tone, unsigned seed) : tone(tone), random(seed + 1) {
        for (size_t i = 0; i < kFormants.size(); ++i) {
            for (char vowel : tone.vowels) {
                // Several vowels become a sweep for each formant, so the voice glides through them
                // over the length of the tone.
                formantSweeps[i].push_back(kFormants[i].hz[Tone::kVowels.find(vowel)] * tone.throat);
            }
        }
    }

    void Retune(float time) {
        const float progress = std::min(time / tone.seconds, 1.0f);
        const float vibrato = tone.vibrato.depth * std::sin(kFullTurn * tone.vibrato.hz * time);
        const float hz = FrequencyAt(tone.hz, progress) * SemitoneRatio(vibrato);
        step = hz / kSampleRate;
        // The metallic part dies away faster than a straight line: a metal of 4 is down to 1
        // halfway.
        clash = tone.metal * (1 - progress) * (1 - progress);
        if (!tone.lowpass.empty()) lowpass.Tune(FrequencyAt(tone.lowpass, progress));
        if (tone.wave == Tone::Wave::Noise) {
            for (Filter& band : bands) band.Tune(hz, tone.sharpness);
        } else if (tone.wave == Tone::Wave::Voice) {
            for (size_t i = 0; i < bands.size(); ++i) {
                bands[i].Tune(FrequencyAt(formantSweeps[i], progress), kFormantSharpness);
            }
        }
    }

    float Next() {
        phase = std::fmod(phase + step, 1.0f);
        // Needs a phase of its own: the ratio is not whole, so one derived from `phase` would jump
        // at every wrap.
        clashPhase = std::fmod(clashPhase + step * kMetalRatio, 1.0f);
        float sample = Waveform();
        // A grit of 2 drives the wave five times harder, and tanh holds it within 1. The lowpass
        // comes after, so it can soften the overtones this adds.
        if (tone.grit > 0) sample = std::tanh(sample * (1 + tone.grit * tone.grit));
        return tone.lowpass.empty() ? sample : lowpass.Process(sample).low;
    }

private:
    float Waveform() {
        switch (tone.wave) {
            case Tone::Wave::Sine: return std::sin(kFullTurn * phase + clash * std::sin(kFullTurn * clashPhase));
            case Tone::Wave::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
            // The difference of two saws half a turn apart is -1 in the first half and 1 in the
            // second, with both edges already smoothed.
            case Tone::Wave::Square: return SmoothSaw(phase, step) - SmoothSaw(std::fmod(phase + 0.5f, 1.0f), step);
            case Tone::Wave::Saw: return SmoothSaw(phase, step);
            // Two equal filters in a row narrow the noise more steeply around the pitch.
            case Tone::Wave::Noise: return bands[1].Process(bands[0].Process(Hiss()).band).band;
            case Tone::Wave::Voice: return Speak(SmoothSaw(phase, step) + Hiss() * kBreath);
        }
        return 0;
    }

    float Hiss() { return static_cast<float>(random()) / std::mt19937::max() * 2 - 1; }

    float Speak(float buzz) {
        float sample = 0;
        for (size_t i = 0; i < bands.size(); ++i) sample += bands[i].Process(buzz).band * kFormants[i].gain;
        return sample;
    }

    // Held by reference, so the tone must outlive the oscillator.
    const Tone& tone;
    std::mt19937 random;
    std::array<Sweep, kFormants.size()> formantSweeps;
    std::array<Filter, kFormants.size()> bands;
    Filter lowpass;
    float step = 0;
    float phase = 0;
    float clash = 0;
    float clashPhase = 0;
};

}  // namespace

Samples Synthesise(const Tone& tone, unsigned seed) {
    Oscillator oscillator(tone, seed);
    Samples samples(ToSamples(tone.seconds));
    for (size_t i = 0; i < samples.size(); ++i) {
        const float time = static_cast<float>(i) / kSampleRate;
        if (i % kSamplesPerRetune == 0) oscillator.Retune(time);
        samples[i] = oscillator.Next() * EnvelopeAt(tone, time);
    }
    // Silence is left as it is, since there is no peak to divide by.
    if (const float peak = Peak(samples); peak > 0) Amplify(samples, 1 / peak);
    return samples;
}

}  // namespace bake
