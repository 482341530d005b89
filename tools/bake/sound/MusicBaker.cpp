/*
 * Plays a written score with sampled instruments and drums, and writes it as an Ogg file with an
 * intro and a loop. BakeMusic has a Band play both lists of sections. Each section becomes a Take,
 * holding two panned sides and a mono feed for the room, and takes are joined so that ringing
 * notes overlap what follows. PlaySection must read the chords before any other line, since they
 * set the section's length and the harmony that players look up. Master then adds the room, cuts
 * the take to length and sets its loudness before encoding.
 */
#include "bake/sound/MusicBaker.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "bake/sound/Notation.h"
#include "bake/sound/Ogg.h"
#include "bake/sound/Orchestra.h"
#include "bake/sound/Settings.h"
#include "engine/base/Text.h"

namespace bake {
namespace {

constexpr double kMusicQuality = 0.4;

// The loop's first bars follow the intro once and its own end ever after, and what rings on from them differs. So the
// file goes round again for as long as anything rings, and the jump back is made from there.
constexpr double kOverlapSeconds = 2.5;
constexpr double kSpareSeconds = 0.05;  // Keeps the seam clear of the codec's last block.

constexpr double kReservedSeconds = 120;
// A chain of "like" longer than this is taken for a circle, which would otherwise recurse without
// end.
constexpr int kDeepestLikeness = 16;
constexpr int kMiddleG = 55;
constexpr float kSlideSemitones = -2;
constexpr float kOffBeatGain = 0.85f;
constexpr float kDrumShareOfRoom = 0.4f;
// Starts are sums of fractions such as thirds of a bar, so they are compared with a little slack.
constexpr double kSameMoment = 1e-6;

constexpr std::string_view kDrumStrokes = "Xxo";
// In the order of kDrumStrokes, as the position of a letter there is the index here.
constexpr std::array kDrumStrokeGains = {1.3f, 1.0f, 0.5f};

/// A member of the band.
struct Player {
    explicit Player(const Node& node) : instrument(RequireInstrument(node.Require("instrument"))) {
        node.AllowKeys("a player", {"instrument", "level", "pan", "from", "transpose", "hold", "strum"});
        gain = DecibelGain(NumberIn(node["level"], -40, 12, 0));
        pan = NumberIn(node["pan"], -1, 1, 0);
        // If `from` names several keys, the first one counts.
        lowest = node["from"] ? ReadKeys(node["from"].text(), node["from"]).front() : kMiddleG;
        transpose = static_cast<int>(NumberIn(node["transpose"], -36, 36, 0));
        hold = NumberIn(node["hold"], 0.05f, 8, 0.9f);
        strum = NumberIn(node["strum"], 0, 0.5f, 0);
    }

    const Instrument& instrument;
    float gain, pan;
    int lowest;  ///< The key from which chords and their degrees are built.
    int transpose;
    float hold;   ///< The share of its written length for which a note is held.
    float strum;  ///< Seconds between the notes of a chord.
};

/// The sound of a stretch of music, with all that rings on after it.
struct Take {
    /// Growing note by note took a third of the baking time, and memory that is never touched costs nothing.
    Take() {
        for (Samples* samples : {&sides[0], &sides[1], &toRoom}) samples->reserve(ToSamples(kReservedSeconds));
    }

    std::array<Samples, 2> sides;
    Samples toRoom;
    size_t length = 0;  ///< Where the next stretch begins.

    // Pans at constant power: 0 gives both sides 0.707, -1 puts everything in the first side and 1
    // in the second. The room's feed is mono and ignores the pan.
    void Add(const Samples& sound, size_t at, float gain, float pan, float roomShare) {
        const float angle = (pan + 1) * kPi / 4;
        MixInto(sides[0], sound, at, gain * std::cos(angle));
        MixInto(sides[1], sound, at, gain * std::sin(angle));
        MixInto(toRoom, sound, at, gain * roomShare);
    }

    // The next take is mixed in at `length`, not at the end of the samples. If a section of 4
    // seconds rings for 5.5, its successor starts at 4 and the last 1.5 seconds sound on beneath
    // it.
    void Append(const Take& next) {
        for (size_t side = 0; side < sides.size(); ++side) MixInto(sides[side], next.sides[side], length, 1);
        MixInto(toRoom, next.toRoom, length, 1);
        length += next.length;
    }
};

/// Plays the sections of a score.
class Band {
public:
    explicit Band(const Node& score)
        : score(score),
          beatsPerBar(NumberIn(score["beats"], 1, 12, 4)),
          secondsPerBeat(60 / NumberIn(score.Require("tempo"), 30, 400)),
          swing(NumberIn(score["swing"], 0, 0.5f, 0)) {}

    Take Play(const Node& sectionNames) {
        Take take;
        for (const Node& name : sectionNames.items()) take.Append(PlaySection(Section(name)));
        return take;
    }

private:
    // Follows "like" through any number of sections up to the limit, merging on the way back. The
    // key itself is taken out first, so that it does not turn up among the lines to play.
    Node Section(const Node& name, int depth = 0) const {
        const Node& section = score.Require("sections")[name.text()];
        if (!section) name.Fail("there is no section \"{0}\"", name.text());
        if (depth > kDeepestLikeness) name.Fail("section \"{0}\" is like itself", name.text());
        return section["like"] ? Section(section["like"], depth + 1).MergedWith(section.Without("like")) : section;
    }

    Take PlaySection(const Node& section) {
        harmony = ReadLine(section.Require("chords"));
        Take take;
        take.length = ToSamples(SecondsAt(harmony.bars));
        for (const auto& [name, written] : section.entries()) {
            if (name.text() == "chords") continue;
            // A text such as "=bass" plays the line written under that name in the same section,
            // with this entry's own player or drum.
            const bool doubles = written.text().starts_with('=');
            const Node& line = doubles ? section[written.text().substr(1)] : written;
            if (!line) written.Fail("this section has no line \"{0}\" to double", written.text().substr(1));

            // Players are looked up before drums, so a player may take the name of a drum.
            if (const Node& player = score["players"][name.text()]) {
                PlayLine(Player(player), line, section["chords"], take);
            } else if (const Drum* drum = FindDrum(name.text())) {
                PlayDrum(*drum, line, take);
            } else {
                name.Fail("\"{0}\" is neither one of the players nor a drum", name.text());
            }
        }
        return take;
    }

    void PlayLine(const Player& player, const Node& line, const Node& chords, Take& take) {
        for (Step step : FillSection(ReadLine(line), line)) {
            const bool slides = step.text.starts_with('~');
            // The mark must go before KeysOf looks at the text, which tells notes from degrees by
            // the first character.
            if (slides) step.text.remove_prefix(1);
            const std::vector<int> keys = KeysOf(step, player, line, chords);
            const double start = SecondsAt(step.start);
            // Both ends are converted separately because swing gives steps of equal written length
            // different durations.
            const double held = (SecondsAt(step.start + step.length) - start) * player.hold;
            const bool isOnBeat = std::abs(std::remainder(step.start * beatsPerBar, 1)) < kSameMoment;
            // Dividing by the root of the number of keys keeps chords about as loud as single
            // notes; each of four keys plays at half gain. There is always at least one key, as
            // ReadKeys fails rather than return none.
            const float gain = player.gain * (isOnBeat ? 1 : kOffBeatGain) / std::sqrt(keys.size());
            for (size_t i = 0; i < keys.size(); ++i) {
                const Samples& note = orchestra.Play(player.instrument, keys[i] + player.transpose, held, line);
                take.Add(slides ? Resample(note, 1, kSlideSemitones) : note, ToSamples(start + i * player.strum), gain,
                         player.pan, 1);
            }
        }
    }

    // The "x" that plays the whole chord is tested first, because it is a letter too and would be
    // read as a note. Empty text, left by a lone "~", goes to ReadKeys to be reported. All else is
    // a degree of the chord.
    std::vector<int> KeysOf(const Step& step, const Player& player, const Node& line, const Node& chords) const {
        if (step.text == "x") return ChordAt(step.start, chords).Voiced(player.lowest);
        if (step.text.empty() || std::isalpha(static_cast<unsigned char>(step.text.front()))) {
            return ReadKeys(step.text, line);
        }
        return {ChordAt(step.start, chords).Degree(step.text, player.lowest, line)};
    }

    // Finds the last chord that starts at or before the bar, with the slack letting a start just
    // short of a chord change still get the new chord. Rests are not among the steps, so a chord
    // stays in force through them.
    Chord ChordAt(double bar, const Node& chords) const {
        const auto next = std::ranges::upper_bound(harmony.steps, bar + kSameMoment, {}, &Step::start);
        if (next == harmony.steps.begin()) chords.Fail("the first chord comes after it is needed");
        return Chord(std::prev(next)->text, chords);
    }

    void PlayDrum(const Drum& drum, const Node& line, Take& take) {
        for (const Step& step : FillSection(ReadDrumLine(line), line)) {
            // Each step holds a single letter here, so what is found is the index of a whole
            // stroke.
            const size_t stroke = kDrumStrokes.find(step.text);
            if (stroke == std::string_view::npos) line.Fail("a drum plays X, x or o, not \"{0}\"", step.text);
            take.Add(orchestra.Strike(drum), ToSamples(SecondsAt(step.start)),
                     DecibelGain(drum.level) * kDrumStrokeGains[stroke], drum.pan, kDrumShareOfRoom);
        }
    }

    /// A line shorter than its section repeats.
    std::vector<Step> FillSection(const Line& line, const Node& where) const {
        // ReadBars never returns a line without bars, so the remainder is defined. Two bars fill a
        // section of eight four times; three are refused.
        if (harmony.bars % line.bars != 0) {
            where.Fail("a line of {0} bars does not fit a section of {1}", line.bars, harmony.bars);
        }
        std::vector<Step> steps;
        for (int bar = 0; bar < harmony.bars; bar += line.bars) {
            for (const Step& step : line.steps) steps.push_back({step.text, bar + step.start, step.length});
        }
        return steps;
    }

    /// Swing stretches the first half of each beat and squeezes the second.
    double SecondsAt(double bars) const {
        // The remainder is the distance to the nearest whole beat, so beats themselves stay in
        // place and the middle moves most. With a swing of 0.2, beat 0.5 sounds at 0.5 + 0.2 * 0.5
        // = 0.6, which splits the beat 60 to 40.
        const double beats = bars * beatsPerBar;
        return (beats + swing * std::abs(std::remainder(beats, 1))) * secondsPerBeat;
    }

    const Node& score;
    double beatsPerBar, secondsPerBeat, swing;
    Orchestra orchestra;
    Line harmony;  ///< Of the section being played.
};

// The sides are cut only after the room is mixed in, and loudness is measured on what remains.
// Both sides get the same gain, so the balance between them holds; a middle measured at -20 is
// raised by 3 dB. Limiting comes last because the gain can push peaks up.
void Master(Take& take, size_t length, float room) {
    take.toRoom.resize(length);
    Samples middle;
    for (int ear = 0; Samples & side : take.sides) {
        MixInto(side, Reverberate(take.toRoom, ear++), 0, room);
        side.resize(length);
        MixInto(middle, side, 0, 0.5f);
    }
    const float gain = DecibelGain(kMusicLoudness - Loudness(middle, kMusicWindowSeconds));
    for (Samples& side : take.sides) {
        Amplify(side, gain);
        Limit(side);
    }
}

}  // namespace

void BakeMusic(Job& job) {
    const Node& score = job.recipe();
    score.AllowKeys("a score", {"tempo", "beats", "swing", "room", "players", "intro", "loop", "sections"});
    Band band(score);
    Take take = band.Play(score["intro"]);
    const Take loop = band.Play(score.Require("loop"));
    if (Peak(loop.toRoom) == 0) score["loop"].Fail("the loop is silent");

    // Read before the loop is appended, which moves `length` on.
    const size_t introEnd = take.length;
    const size_t loopStart = introEnd + ToSamples(kOverlapSeconds);
    const size_t loopEnd = loopStart + loop.length;
    // With an intro of 10 seconds and a loop of 20, the jump goes from 32.5 back to 12.5 and the
    // file needs 32.55. Two loops are appended, reaching 50, and Master cuts off the rest.
    const size_t length = loopEnd + ToSamples(kSpareSeconds);
    while (take.length < length) take.Append(loop);
    Master(take, length, NumberIn(score["room"], 0, 1, 0.2f));

    // The positions are in samples. Doubled braces come out as single ones.
    const std::string playback =
        Format("{{introEnd: {0}, loopStart: {1}, loopEnd: {2}}}", introEnd, loopStart, loopEnd);
    job.Write(job.address() + ".ogg", EncodeOgg(take.sides, playback, kMusicQuality));
}

}  // namespace bake
