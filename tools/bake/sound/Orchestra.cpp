/*
 * Renders single notes and drum hits from a SoundFont through FluidSynth and hands them out as
 * mono samples of equal loudness. Play and Strike both go through Record, which looks in a cache
 * first and starts the synthesiser only for the first note it lacks. A new note is rendered while
 * held, then released and faded, and the synthesiser is emptied before the next one. The returned
 * references point into a map that never erases an entry here, so they stay valid as long as the
 * Orchestra lives. Lookups in two constant tables turn recipe words into program and key numbers.
 */
#include "bake/sound/Orchestra.h"

#include <fluidsynth.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>

#include "engine/base/Text.h"

namespace bake {
namespace {

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr int kMelodicBank = 0;
constexpr int kDrumBank = 128;
constexpr int kVelocity = 100;
constexpr double kDrumSeconds = 1.2;
constexpr double kLongestRingSeconds = 1.2;
constexpr double kNoteWindowSeconds = 0.1;
constexpr float kNoteLoudness = -12;
constexpr float kSilence = 1e-5f;

// Programs count from 0, as FluidSynth expects, so a list that numbers the piano 1 is one higher
// throughout.
constexpr Instrument kInstruments[] = {
    {"piano", 0},        {"honkytonk", 3},     {"epiano", 4},      {"clavinet", 7},     {"celesta", 8},
    {"glockenspiel", 9}, {"musicbox", 10},     {"vibraphone", 11}, {"marimba", 12},     {"xylophone", 13},
    {"bells", 14},       {"organ", 17},        {"accordion", 21},  {"harmonica", 22},   {"guitar", 24},
    {"steelguitar", 25}, {"jazzguitar", 26},   {"twang", 27},      {"mutedguitar", 28}, {"overdrive", 29},
    {"uprightbass", 32}, {"bass", 33},         {"pickbass", 34},   {"fretless", 35},    {"slapbass", 36},
    {"synthbass", 38},   {"fiddle", 40},       {"pizzicato", 45},  {"harp", 46},        {"timpani", 47},
    {"strings", 48},     {"choir", 52},        {"oohs", 53},       {"trumpet", 56},     {"trombone", 57},
    {"tuba", 58},        {"mutedtrumpet", 59}, {"horn", 60},       {"brass", 61},       {"sax", 65},
    {"oboe", 68},        {"bassoon", 70},      {"clarinet", 71},   {"piccolo", 72},     {"flute", 73},
    {"panflute", 75},    {"whistle", 78},      {"ocarina", 79},    {"chip", 80},        {"sawlead", 81},
    {"pad", 89},         {"banjo", 105},       {"kalimba", 108},   {"steeldrum", 114},  {"taiko", 116},
};

// The columns are name, key, level in decibels and pan. Strike uses the key alone, so level and
// pan leave the recorded samples untouched.
constexpr Drum kDrums[] = {
    {"kick", 36, -4, 0},
    {"rim", 37, -13, -0.2f},
    {"snare", 38, -8, 0},
    {"clap", 39, -10, 0.1f},
    {"lowtom", 41, -7, -0.3f},
    {"tom", 47, -8, 0.3f},
    {"hat", 42, -19, 0.4f},
    {"openhat", 46, -19, 0.4f},
    {"crash", 49, -13, -0.3f},
    {"ride", 51, -19, 0.4f},
    {"tambourine", 54, -17, -0.4f},
    {"cowbell", 56, -16, 0.3f},
    {"bongo", 60, -10, 0.5f},
    {"lowbongo", 61, -10, 0.3f},
    {"conga", 63, -10, -0.3f},
    {"lowconga", 64, -9, -0.5f},
    {"timbale", 65, -11, 0.2f},
    {"agogo", 67, -18, -0.5f},
    {"shaker", 70, -19, -0.4f},
    {"guiro", 73, -17, 0.5f},
    {"claves", 75, -16, 0.4f},
    {"block", 76, -14, 0.4f},
    {"lowblock", 77, -14, -0.4f},
    {"ting", 81, -20, 0.5f},
    {"sleighbells", 83, -16, 0.3f},
};

template <class Entry>
const Entry* FindNamed(std::span<const Entry> table, std::string_view name) {
    const auto found = std::ranges::find(table, name, &Entry::name);
    return found == table.end() ? nullptr : &*found;
}

// Relies on Fail not returning, since there is no entry left to return after it.
template <class Entry>
const Entry& RequireNamed(std::span<const Entry> table, const Node& name, std::string_view kind) {
    if (const Entry* entry = FindNamed(table, name.text())) return *entry;
    std::vector<std::string_view> names;
    for (const Entry& entry : table) names.push_back(entry.name);
    name.Fail("there is no {0} \"{1}\"{2}", kind, name.text(), Suggestion(name.text(), names));
}

}  // namespace

const Instrument& RequireInstrument(const Node& name) {
    return RequireNamed<Instrument>(kInstruments, name, "instrument");
}

const Drum& RequireDrum(const Node& name) {
    return RequireNamed<Drum>(kDrums, name, "drum");
}

const Drum* FindDrum(std::string_view name) {
    return FindNamed<Drum>(kDrums, name);
}

struct Orchestra::Synthesiser {
    Synthesiser() {
        // FluidSynth fills global tables when its first synthesiser is made.
        static std::mutex startUp;
        const std::lock_guard lock(startUp);
        fluid_settings_setnum(settings.get(), "synth.sample-rate", kSampleRate);
        fluid_settings_setint(settings.get(), "synth.polyphony", 16);
        // Reverb and chorus would be baked into the cached notes, on top of the room that
        // BakeSound adds.
        for (const char* feature : {"synth.reverb.active", "synth.chorus.active", "synth.lock-memory"}) {
            fluid_settings_setint(settings.get(), feature, 0);
        }
        synth.reset(new_fluid_synth(settings.get()));
        // When the file is missing or is no SoundFont, the check leaves font at FLUID_FAILED, so
        // that case ends in the exception below too.
        if (fluid_is_soundfont(kSoundFont)) font = fluid_synth_sfload(synth.get(), kSoundFont, false);
        if (font == FLUID_FAILED) {
            throw std::runtime_error(std::string("cannot read ") + kSoundFont + "; install timgm6mb-soundfont");
        }
    }

    // Appends mono sound by adding the right side onto the left at full gain. The sum may be loud,
    // but Record levels the note afterwards.
    void RenderOnto(Samples& samples, size_t count) {
        Samples left(count), right(count);
        fluid_synth_write_float(synth.get(), static_cast<int>(count), left.data(), 0, 1, right.data(), 0, 1);
        MixInto(left, right, 0, 1);
        samples.insert(samples.end(), left.begin(), left.end());
    }

    // Members are destroyed in reverse order, so the synthesiser goes before the settings it was
    // made from.
    std::unique_ptr<fluid_settings_t, void (*)(fluid_settings_t*)> settings{new_fluid_settings(),
                                                                            delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> synth{nullptr, delete_fluid_synth};
    int font = FLUID_FAILED;
};

Orchestra::Orchestra() = default;
Orchestra::~Orchestra() = default;

const Samples& Orchestra::Play(const Instrument& instrument, int key, double seconds, const Node& where) {
    const Samples& note = Record(kMelodicBank, instrument.program, key, seconds);
    if (note.empty()) where.Fail("MIDI note {0} is out of the {1}'s range", key, instrument.name);
    return note;
}

const Samples& Orchestra::Strike(const Drum& drum) {
    return Record(kDrumBank, 0, drum.key, kDrumSeconds);
}

const Samples& Orchestra::Record(int bank, int program, int key, double seconds) {
    // The length is keyed in whole samples, so durations that round alike share one recording; 0.2
    // seconds is 8820.
    const auto [entry, isNew] = recorded.try_emplace({bank, program, key, ToSamples(seconds)});
    Samples& note = entry->second;
    if (!isNew) return note;

    if (!synthesiser) synthesiser = std::make_unique<Synthesiser>();
    fluid_synth_t* synth = synthesiser->synth.get();
    // Font, bank and program are all given, so channel 0 can serve drums and melody alike.
    fluid_synth_program_select(synth, 0, synthesiser->font, bank, program);
    fluid_synth_noteon(synth, 0, key, kVelocity);
    synthesiser->RenderOnto(note, ToSamples(seconds));
    fluid_synth_noteoff(synth, 0, key);

    Samples ring;
    synthesiser->RenderOnto(ring, ToSamples(kLongestRingSeconds));
    // The ring falls in a straight line over its 52920 samples, so an instrument that rings longer
    // still ends without a click. Sample 26460 is at half strength.
    for (size_t i = 0; i < ring.size(); ++i) note.push_back(ring[i] * (1 - static_cast<float>(i) / ring.size()));

    // What the synthesiser has already mixed would leak into the next note.
    fluid_synth_all_sounds_off(synth, 0);
    synthesiser->RenderOnto(ring, 2 * fluid_synth_get_internal_bufsize(synth));

    // A key that the synthesiser refuses ends up as silence here. The emptied note stays cached;
    // Play reports it, while an empty drum is caught as a silent layer by LayerMixer::Source.
    if (Peak(note) < kSilence) note.clear();
    TrimTail(note);
    // A note measured at -30 dB is raised by 18 dB, a factor of about 7.9. An empty one is skipped
    // because its loudness would be minus infinity.
    if (!note.empty()) Amplify(note, DecibelGain(kNoteLoudness - Loudness(note, kNoteWindowSeconds)));
    return note;
}

}  // namespace bake
