#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bake/sound/Signal.h"

namespace bake {

/// Frequencies that a tone glides through, evenly spread over its length.
using Sweep = std::vector<float>;

/// One synthesised gesture: a waveform that glides, swells and dies away.
struct Tone {
    enum class Wave { Sine, Triangle, Square, Saw, Noise, Voice };

    /// A regular wobble.
    struct Wobble {
        float hz = 0;
        float depth = 0;
    };

    static constexpr std::string_view kVowels = "aeiou";

    Wave wave = Wave::Sine;
    Sweep hz;  ///< The pitch; of noise, the centre of its band.
    float seconds = 0.2f;
    float attack = 0.004f;     ///< Seconds.
    float decay = 2;           ///< 0 holds the level, 1 fades evenly, more dies away sooner.
    float sharpness = 1;       ///< How narrow a noise band is; from about 10 it whistles.
    Wobble vibrato;            ///< Depth in semitones.
    Wobble tremolo;            ///< Depth from 0 to 1.
    float metal = 0;           ///< Clashing overtones that fade with the tone, as of a bell.
    float grit = 0;            ///< Distortion.
    Sweep lowpass;             ///< Empty for none.
    std::string vowels = "a";  ///< What a voice says, from `kVowels`.
    float throat = 1;          ///< Above 1 a smaller animal speaks, below 1 a bigger one.
};

/// Renders a tone with its peak at 1. Only noise depends on the seed.
Samples Synthesise(const Tone& tone, unsigned seed);

}  // namespace bake
