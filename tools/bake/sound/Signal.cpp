/*
 * Provides the arithmetic on sample buffers that the rest of the sound baker is built from: unit
 * conversion, mixing, resampling, trimming, level measurement, limiting, filtering and
 * reverberation. The functions keep nothing between calls; only a Filter carries state from one
 * sample to the next, so each signal needs its own. Loudness and Reverberate run such filters
 * inside.
 */
#include "bake/sound/Signal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace bake {
namespace {

constexpr double kSlideSeconds = 0.11;
constexpr float kInaudibleDecibels = -54;  // Relative to the sound's own peak.
constexpr double kTailFadeSeconds = 0.004;

// The ear is half deaf to rumble and keenest in the treble.
constexpr float kRumbleHz = 90;
constexpr float kPresenceHz = 1500;
constexpr float kPresenceBoost = 0.6f;

constexpr float kLimiterKnee = 0.6f;
constexpr float kLimiterCeiling = 0.85f;

// Delays in samples, prime so that their echoes never pile up.
constexpr std::array kEchoDelays = {1061, 1187, 1301, 1427, 1559, 1693};
constexpr std::array kDiffusionDelays = {563, 347, 211};
// Shifts every delay for the other ear, so that the two sides echo differently: 1061 becomes 1090.
constexpr int kEarOffset = 29;
constexpr float kEchoFeedback = 0.82f;
constexpr float kEchoDullness = 0.35f;
constexpr float kDiffusion = 0.55f;
constexpr float kRoomGain = 0.25f;
constexpr float kRoomRumbleHz = 220;
// By then even the slowest echo has gone round 36 times at 0.82 or less, which is a drop of about
// 62 dB.
constexpr double kRoomTailSeconds = 1.4;
// Keeps decaying feedback from sinking into denormal numbers, which many processors handle slowly.
constexpr float kDenormalGuard = 1e-18f;

// A feedback loop around a ring buffer, where the slot about to be overwritten holds the value
// from `delay` samples ago. Blending in the previous value dulls each round, so treble dies first.
// A single 1 comes back as 0.25, then as 0.25 * 0.65 * 0.82, about 0.13.
void AddEchoes(Samples& wet, const Samples& dry, size_t delay) {
    Samples line(delay);
    float dulled = 0;
    for (size_t i = 0, slot = 0; i < wet.size(); ++i) {
        wet[i] += line[slot] * kRoomGain;
        dulled = line[slot] + (dulled - line[slot]) * kEchoDullness;
        line[slot] = dry[i] + dulled * kEchoFeedback + kDenormalGuard;
        if (++slot == delay) slot = 0;
    }
}

// An all-pass filter: it smears echoes in time but leaves the strength of each frequency alone. A
// single 1 comes out as -0.55 at once and as 0.6975 after the delay.
void Diffuse(Samples& samples, size_t delay) {
    Samples line(delay);
    size_t slot = 0;
    for (float& sample : samples) {
        const float stored = sample + line[slot] * kDiffusion;
        sample = line[slot] - stored * kDiffusion;
        line[slot] = stored;
        if (++slot == delay) slot = 0;
    }
}

}  // namespace

size_t ToSamples(double seconds) {
    return static_cast<size_t>(std::llround(std::max(seconds, 0.0) * kSampleRate));
}

float DecibelGain(float decibels) {
    return std::pow(10.0f, decibels / 20);
}

float SemitoneRatio(float semitones) {
    return std::exp2(semitones / 12);
}

// Growing may move the target's memory, so `source` must not be a view of it.
void MixInto(Samples& target, std::span<const float> source, size_t at, float gain) {
    if (target.size() < at + source.size()) target.resize(at + source.size());
    for (size_t i = 0; i < source.size(); ++i) target[at + i] += source[i] * gain;
}

void Amplify(Samples& samples, float gain) {
    for (float& sample : samples) sample *= gain;
}

// Reads between samples by linear interpolation, so `speed` must be above 0 for the loop to end.
// With a slide of -12, reading starts at about half speed, passes 0.71 midway and reaches `speed`
// after 4851 samples.
Samples Resample(const Samples& samples, float speed, float slideSemitones) {
    const size_t slideLength = slideSemitones == 0 ? 0 : ToSamples(kSlideSeconds);
    Samples result;
    for (double position = 0; position + 1 < samples.size();) {
        const auto index = static_cast<size_t>(position);
        result.push_back(std::lerp(samples[index], samples[index + 1], static_cast<float>(position - index)));
        const float slideLeft = result.size() < slideLength ? 1 - static_cast<float>(result.size()) / slideLength : 0;
        position += slideLeft > 0 ? speed * SemitoneRatio(slideSemitones * slideLeft) : speed;
    }
    return result;
}

// The floor is about 0.002 of the peak. In pure silence it is 0, and the comparison still removes
// every sample, leaving the buffer empty.
void TrimTail(Samples& samples) {
    const float floor = Peak(samples) * DecibelGain(kInaudibleDecibels);
    while (!samples.empty() && std::abs(samples.back()) <= floor) samples.pop_back();
    const size_t fade = std::min(samples.size(), ToSamples(kTailFadeSeconds));
    for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / fade;
}

float Peak(std::span<const float> samples) {
    float peak = 0;
    for (float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// Keeps a running sum of squares over a ring buffer as long as the window, which must be at least
// one sample. A sound shorter than the window is still divided by the full window and so reads
// quieter. Silence gives minus infinity, so callers rule it out first.
float Loudness(std::span<const float> samples, double windowSeconds) {
    const size_t window = ToSamples(windowSeconds);
    Filter rumble(kRumbleHz);
    Filter presence(kPresenceHz);
    Samples recent(window);
    double energy = 0, loudest = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        const float body = rumble.Process(samples[i]).high;
        const float heard = body + (body - presence.Process(body).low) * kPresenceBoost;
        energy += heard * heard - std::exchange(recent[i % window], heard * heard);
        loudest = std::max(loudest, energy);
    }
    return static_cast<float>(10 * std::log10(loudest / window));
}

// Below 0.6 nothing changes, and the curve leaves the knee at slope 1, so there is no corner. A
// sample of 1 becomes about 0.83.
void Limit(Samples& samples) {
    constexpr float headroom = kLimiterCeiling - kLimiterKnee;
    for (float& sample : samples) {
        const float excess = std::abs(sample) - kLimiterKnee;
        if (excess > 0) sample = std::copysign(kLimiterKnee + headroom * std::tanh(excess / headroom), sample);
    }
}

// Leaves the running state alone, so retuning in mid-sound does not restart the filter. The cap at
// 19845 Hz keeps the tangent away from its pole at half the sample rate.
void Filter::Tune(float hz, float sharpness) {
    constexpr float kHighestHz = kSampleRate * 0.45f;
    slope = std::tan(std::numbers::pi_v<float> * std::min(hz, kHighestHz) / kSampleRate);
    damping = 1 / sharpness;
    scale = 1 / (1 + slope * (slope + damping));
}

// Solves for the high output directly instead of feeding back the previous sample's result.
// Scaling the band by the damping gives it a gain of 1 at its centre for any sharpness, and makes
// low, band and high add up to the input.
Filter::Output Filter::Process(float input) {
    const float high = (input + kDenormalGuard - (slope + damping) * bandState - lowState) * scale;
    const float band = bandState + slope * high;
    const float low = lowState + slope * band;
    bandState = band + slope * high;
    lowState = low + slope * band;
    return {low, band * damping, high};
}

// The input is padded with silence to give the tail room. The echoes run side by side on the same
// input and are summed; the diffusers then run one after another on that sum.
Samples Reverberate(const Samples& dry, int ear) {
    Samples input(dry.size() + ToSamples(kRoomTailSeconds));
    std::ranges::copy(dry, input.begin());
    Filter rumble(kRoomRumbleHz);
    for (float& sample : input) sample = rumble.Process(sample).high;

    Samples wet(input.size());
    for (int delay : kEchoDelays) AddEchoes(wet, input, delay + ear * kEarOffset);
    for (int delay : kDiffusionDelays) Diffuse(wet, delay + ear * kEarOffset);
    return wet;
}

}  // namespace bake
