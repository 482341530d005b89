#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace bake {

constexpr int kSampleRate = 44100;

/// One channel of sound, with full scale at 1.
using Samples = std::vector<float>;

size_t ToSamples(double seconds);
float DecibelGain(float decibels);
float SemitoneRatio(float semitones);

/// Adds `source` to `target` from sample `at` on; the target grows as needed.
void MixInto(Samples& target, std::span<const float> source, size_t at, float gain);
void Amplify(Samples& samples, float gain);

/// Plays faster and higher by `speed`. A slide begins `slideSemitones` off and glides onto the pitch.
Samples Resample(const Samples& samples, float speed, float slideSemitones = 0);

/// Cuts off the inaudible end and fades what is left to silence.
void TrimTail(Samples& samples);

float Peak(std::span<const float> samples);

/// The level of the loudest stretch of that length, in dB below full scale, weighted roughly as the ear does.
float Loudness(std::span<const float> samples, double windowSeconds);

/// Bends peaks smoothly under full scale, with room for the codec to overshoot.
void Limit(Samples& samples);

/// A two-pole filter that stays stable while its frequency sweeps.
class Filter {
public:
    struct Output {
        float low, band, high;
    };

    static constexpr float kFlat = 0.707f;  ///< The sharpness that has no resonant bump.

    Filter() = default;
    explicit Filter(float hz, float sharpness = kFlat) { Tune(hz, sharpness); }

    void Tune(float hz, float sharpness = kFlat);
    Output Process(float input);

private:
    float slope = 0;
    float damping = 1;
    float scale = 1;
    float bandState = 0;
    float lowState = 0;
};

/// The reverberation of `dry` alone, tail included. Different `ear`s give the two sides of one room.
Samples Reverberate(const Samples& dry, int ear = 0);

}  // namespace bake
