/*
 * Turns a recipe of named sounds into Ogg files. BakeSounds gathers everything a layer may refer
 * to and bakes the sounds one by one with a shared Orchestra. For each, a LayerMixer makes the
 * source of every layer, brings its peak to 1 and places its repeats in a mix, going back into
 * itself when a layer uses another part. BakeSound then adds room, closes the loop or trims the
 * end, sets the loudness, limits the peaks and writes the file. Those steps depend on their order.
 */
#include "bake/sound/SoundBaker.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "bake/sound/Notation.h"
#include "bake/sound/Ogg.h"
#include "bake/sound/Orchestra.h"
#include "bake/sound/Settings.h"
#include "bake/sound/Tone.h"
#include "engine/base/Random.h"
#include "engine/base/Text.h"

namespace bake {
namespace {

constexpr double kSoundQuality = 0.6;
constexpr float kLongestSeconds = 20;
// In semitones: four octaves, or 16 times the speed.
constexpr float kWidestInterval = 48;
constexpr int kMostRepeats = 200;
constexpr int kDeepestUse = 16;
constexpr double kSeamSeconds = 0.03;
constexpr float kScatterInTime = 0.3f;  // Share of the gap between repeats.
constexpr float kCutFade = 0.4f;        // Share of what is kept.

const std::map<std::string_view, Tone::Wave> kWaves = {
    {"sine", Tone::Wave::Sine}, {"triangle", Tone::Wave::Triangle}, {"square", Tone::Wave::Square},
    {"saw", Tone::Wave::Saw},   {"noise", Tone::Wave::Noise},       {"voice", Tone::Wave::Voice},
};

/// Where and how often a layer is heard, whatever makes its sound.
constexpr std::string_view kPlacementKeys[] = {"at",    "gain", "pitch", "cut",    "repeat",
                                               "every", "rise", "fade",  "scatter"};

// A lone number is viewed as a list of one. The lower bound above 0 matters, because FrequencyAt
// divides by these values.
Sweep ReadSweep(const Node& node) {
    Sweep sweep;
    for (const Node& hz : node.isList() ? node.items() : std::span(&node, 1)) sweep.push_back(NumberIn(hz, 10, 16000));
    if (sweep.empty()) node.Fail("expected a frequency");
    return sweep;
}

// The depth is in semitones for vibrato and a share of the volume for tremolo, hence the limit
// passed in.
Tone::Wobble ReadWobble(const Node& node, float deepest) {
    if (!node) return {};
    if (!node.isList() || node.size() != 2) node.Fail("expected [times a second, depth]");
    return {NumberIn(node[0], 0, 200), NumberIn(node[1], 0, deepest)};
}

Tone ReadTone(Tone::Wave wave, const Node& hz, const Node& settings) {
    settings.AllowKeys("a tone", {"for", "attack", "decay", "sharpness", "vibrato", "tremolo", "metal", "grit",
                                  "lowpass", "say", "throat"});
    Tone tone{.wave = wave, .hz = ReadSweep(hz)};
    tone.seconds = NumberIn(settings["for"], 0.005f, kLongestSeconds, tone.seconds);
    // The attack may last as long as the tone, so the length has to be read first.
    tone.attack = NumberIn(settings["attack"], 0.0005f, tone.seconds, tone.attack);
    tone.decay = NumberIn(settings["decay"], 0, 20, tone.decay);
    tone.sharpness = NumberIn(settings["sharpness"], 0.1f, 50, tone.sharpness);
    tone.vibrato = ReadWobble(settings["vibrato"], 12);
    tone.tremolo = ReadWobble(settings["tremolo"], 1);
    tone.metal = NumberIn(settings["metal"], 0, 10, tone.metal);
    tone.grit = NumberIn(settings["grit"], 0, 10, tone.grit);
    tone.throat = NumberIn(settings["throat"], 0.25f, 4, tone.throat);
    if (settings["lowpass"]) tone.lowpass = ReadSweep(settings["lowpass"]);
    tone.vowels = settings["say"].Or("a");
    // Oscillator uses each letter's position in kVowels as a table index, so a letter that is not
    // found there must not get through.
    if (tone.vowels.empty() || tone.vowels.find_first_not_of(Tone::kVowels) != std::string::npos) {
        settings["say"].Fail("a voice can say only the vowels {0}", Tone::kVowels);
    }
    return tone;
}

/// A tone held steady for a whole loop, its end blended into its beginning.
Samples Drone(Tone tone, size_t loopLength, unsigned seed) {
    // A loop of 44100 samples is cut from 48069 held ones. The first 1323 are skipped to get past
    // the onset, the loop follows, the next 1323 are blended into its start, and the last 1323 go
    // unread because they contain the release.
    const size_t seam = ToSamples(kSeamSeconds);
    tone.seconds = static_cast<float>(loopLength + 3 * seam) / kSampleRate;
    // A power of 0 makes the envelope's fall a constant 1.
    tone.decay = 0;
    const Samples held = Synthesise(tone, seed);
    Samples loop(held.begin() + seam, held.begin() + seam + loopLength);
    for (size_t i = 0; i < seam; ++i) {
        // At i = 0 this is exactly the sample that follows the loop's last one, so the jump back
        // is continuous; the loop's own beginning then takes over.
        loop[i] = std::lerp(held[seam + loopLength + i], loop[i], static_cast<float>(i) / seam);
    }
    return loop;
}

/// What rings on past the end of a loop is heard at its beginning.
Samples WrapRound(const Samples& samples, size_t loopLength) {
    Samples loop(loopLength);
    for (size_t i = 0; i < samples.size(); ++i) loop[i % loopLength] += samples[i];
    return loop;
}

// The fade is measured from `length`, not from where the sound ends. With a length of 1000,
// samples up to 600 are untouched, sample 800 is halved and sample 999 is nearly gone.
void Cut(Samples& samples, size_t length) {
    samples.resize(std::min(samples.size(), length));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] *= std::min((length - i) / (length * kCutFade), 1.0f);
}

// A sound or part is either a bare list of layers or a map that holds one.
const Node& LayersOf(const Node& sound) {
    return sound.isMap() ? sound.Require("layers") : sound;
}

/// Turns the layers of one sound into samples.
class LayerMixer {
public:
    /// `named` holds what a layer may `use`; `loopLength` is 0 for a sound that plays once.
    LayerMixer(const Node& named, Orchestra& orchestra, std::string_view id, size_t loopLength)
        : named(named), orchestra(orchestra), random(HashText(id)), loopLength(loopLength) {}

    Samples Mix(const Node& layers) {
        Samples mix;
        for (const Node& layer : layers.items()) {
            if (!layer.isMap() || layer.size() == 0) layer.Fail("expected a layer such as {{sine: 440, for: 0.2}}");
            Place(Source(layer), layer, mix);
        }
        return mix;
    }

private:
    /// The sound that a layer's first key asks for, with its peak at 1.
    Samples Source(const Node& layer) {
        // The first key decides what the layer is, so the order of keys in the recipe matters.
        // What remains after removing it and the placement keys belongs to the source alone and is
        // checked there.
        const auto& [key, value] = layer.entries().front();
        Node settings = layer.Without(key.text());
        for (std::string_view placement : kPlacementKeys) settings = settings.Without(placement);

        Samples samples;
        if (const auto wave = kWaves.find(key.text()); wave != kWaves.end()) {
            const Tone tone = ReadTone(wave->second, value, settings);
            // A tone without a length fills the loop, but only directly in the looped sound;
            // inside a used part it keeps its ordinary length.
            const bool isDrone = loopLength > 0 && depth == 0 && !settings["for"];
            samples = isDrone ? Drone(tone, loopLength, random.Bits()) : Synthesise(tone, random.Bits());
        } else if (key.text() == "use") {
            settings.AllowKeys("a use", {});
            samples = Use(value);
        } else if (key.text() == "drum") {
            settings.AllowKeys("a drum", {});
            samples = orchestra.Strike(RequireDrum(value));
        } else {
            samples = Phrase(RequireInstrument(key), value, settings);
        }
        const float peak = Peak(samples);
        // Also keeps the division below from dividing by zero.
        if (peak == 0) layer.Fail("this layer is silent");
        Amplify(samples, 1 / peak);
        return samples;
    }

    // Takes only the layers of the part; its volume, room or loop have no effect here. Cycles are
    // found by depth alone, so any chain of more than 16 uses counts as one.
    Samples Use(const Node& name) {
        const Node& part = named[name.text()];
        if (!part) name.Fail("there is no part or sound \"{0}\" here or in the included file", name.text());
        if (++depth > kDeepestUse) name.Fail("\"{0}\" uses itself", name.text());
        Samples samples = Mix(LayersOf(part));
        --depth;
        return samples;
    }

    Samples Phrase(const Instrument& instrument, const Node& notes, const Node& settings) {
        settings.AllowKeys("a phrase", {"step", "for"});
        const float step = NumberIn(settings["step"], 0, kLongestSeconds, 0.1f);
        const float held = NumberIn(settings["for"], 0.01f, kLongestSeconds, 0.2f);
        Samples phrase;
        int index = 0;
        for (std::string_view word : Split(notes.text(), ' ')) {
            // Counts the step before the rest is skipped, so that a rest takes up time. With the
            // default step, the third word starts at 0.2 seconds.
            const size_t at = ToSamples(step * index++);
            if (word == ".") continue;
            const std::vector<int> keys = ReadKeys(word, notes);
            for (int key : keys) {
                // Dividing by the root of the count keeps a chord about as strong as a single
                // note: four keys sound at 0.5 each.
                MixInto(phrase, orchestra.Play(instrument, key, held, notes), at, 1 / std::sqrt(keys.size()));
            }
        }
        return phrase;
    }

    void Place(Samples source, const Node& layer, Samples& mix) {
        // Cuts before any change of pitch, so a cut of 0.2 seconds played an octave higher lasts
        // 0.1.
        if (layer["cut"]) Cut(source, ToSamples(NumberIn(layer["cut"], 0.01f, kLongestSeconds)));
        const auto repeats = static_cast<int>(NumberIn(layer["repeat"], 1, kMostRepeats, 1));
        const float at = NumberIn(layer["at"], 0, kLongestSeconds, 0);
        const float every = NumberIn(layer["every"], 0, kLongestSeconds, 0.1f);
        const float pitch = NumberIn(layer["pitch"], -kWidestInterval, kWidestInterval, 0);
        // The limit shrinks with the number of repeats: with 4 of them a rise is at most 12, and
        // the last is 36 semitones off.
        const float rise = NumberIn(layer["rise"], -kWidestInterval / repeats, kWidestInterval / repeats, 0);
        const float scatter = NumberIn(layer["scatter"], 0, 12, 0);
        const float gain = NumberIn(layer["gain"], 0, 10, 1);
        const float fade = NumberIn(layer["fade"], 0, 1, 1);
        for (int i = 0; i < repeats; ++i) {
            const float semitones = pitch + rise * i + random.Range(-scatter, scatter);
            // The first repeat stays exactly at its time. Others move by at most 0.3 of a gap, so
            // they cannot overtake each other.
            const float drift = scatter > 0 && i > 0 ? random.Range(-kScatterInTime, kScatterInTime) : 0;
            // A fade of 0.5 gives gains of 1, 0.5 and 0.25; a fade of 0 leaves only the first
            // repeat, as 0 to the power 0 is 1.
            MixInto(mix, semitones == 0 ? source : Resample(source, SemitoneRatio(semitones)),
                    ToSamples(at + every * (i + drift)), gain * std::pow(fade, i));
        }
    }

    const Node& named;
    Orchestra& orchestra;
    RandomSource random;
    size_t loopLength;
    int depth = 0;
};

void BakeSound(Job& job, const Node& id, const Node& sound, const Node& named, Orchestra& orchestra) {
    if (!std::ranges::all_of(id.text(), [](unsigned char c) { return std::isalnum(c) || c == '_'; })) {
        id.Fail("a sound id has only letters, digits and underscores");
    }
    if (sound.isMap()) sound.AllowKeys("a sound", {"layers", "volume", "vary", "room", "loop"});
    // For room and vary, the sound's own value wins over the one for the whole file.
    const auto setting = [&](std::string_view key) -> const Node& {
        return sound[key] ? sound[key] : job.recipe()[key];
    };
    const size_t loopLength = ToSamples(NumberIn(sound["loop"], 0.1f, kLongestSeconds, 0));

    Samples samples = LayerMixer(named, orchestra, id.text(), loopLength).Mix(LayersOf(sound));
    // Layers can cancel out or have a gain of 0, and silence has no finite loudness to correct
    // below.
    if (Peak(samples) == 0) id.Fail("{0} is silent", id.text());
    if (const float room = NumberIn(setting("room"), 0, 1, 0); room > 0)
        MixInto(samples, Reverberate(samples), 0, room);
    if (loopLength > 0) {
        // Comes after the room, so the reverberation wraps round as well. A loop is not trimmed,
        // since that would change its length and fade its seam.
        samples = WrapRound(samples, loopLength);
    } else {
        TrimTail(samples);
    }
    Amplify(samples, DecibelGain(kSoundLoudness - Loudness(samples, kSoundWindowSeconds)));
    // Has to follow the gain, which can push peaks over full scale: a peak of 2 comes down to just
    // under 0.85.
    Limit(samples);

    // Volume and vary travel only in this comment and are not applied to the samples. Doubled
    // braces stand for single ones in the format.
    const std::string playback = Format("{{category: {0}, volume: {1}, vary: {2}, loop: {3}}}",
                                        job.recipe().Require("category").text(), NumberIn(sound["volume"], 0, 1, 1),
                                        NumberIn(setting("vary"), 0, 0.5f, 0), loopLength > 0 ? "true" : "false");
    job.Write("sounds/" + id.text() + ".ogg", EncodeOgg({&samples, 1}, playback, kSoundQuality));
}

}  // namespace

void BakeSounds(Job& job) {
    const Node& recipe = job.recipe();
    recipe.AllowKeys("a file of sounds", {"category", "include", "vary", "room", "parts", "sounds"});
    // Only the parts of the included file are taken, not its sounds. The file's own sounds are
    // merged in too, so they can use one another.
    Node named = recipe["include"] ? job.Include(recipe["include"], ".sounds.yaml").Require("parts") : Node::Map({});
    for (const char* key : {"parts", "sounds"}) {
        if (!recipe[key].isNull()) named = named.MergedWith(recipe[key]);
    }
    // Shared by all the sounds, so the font is loaded at most once and repeated notes come from
    // the cache.
    Orchestra orchestra;
    for (const auto& [id, sound] : recipe["sounds"].entries()) BakeSound(job, id, sound, named, orchestra);
}

}  // namespace bake
