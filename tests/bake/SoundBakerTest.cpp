/*
 * Bakes small sounds and scores from text and listens to the result by measuring single
 * frequencies in the decoded file. Bake returns the first error or an empty string, so the same
 * helper serves the tests that expect a file and those that expect a complaint. The notation is
 * also tested on its own, without any audio.
 */
#include <gmock/gmock.h>

#include "bake/BakeFolders.h"
#include "bake/sound/MusicBaker.h"
#include "bake/sound/Notation.h"
#include "bake/sound/SoundBaker.h"
#include "engine/audio/AudioFile.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SoundBakerTest : public BakeFolders {
protected:
    std::string Bake(const std::string& file, std::string_view text) {
        static constexpr bake::RecipeKind kKinds[] = {{".sounds.yaml", 1, bake::BakeSounds},
                                                      {".music.yaml", 1, bake::BakeMusic}};
        // Clears out the recipe of an earlier call, which would otherwise be baked again and could
        // put its own error first.
        std::filesystem::remove_all(content);
        Author(file, text);
        const bake::Report report = bake::BakeFolder(content, assets, kKinds);
        return report.errors.empty() ? "" : report.errors.front();
    }
};

/// How strongly a frequency sounds in the tenth of a second from `start`.
float StrengthOf(float hz, AudioFile& file, float start) {
    const std::vector<float> samples = file.ReadAll();
    Vec2 sum;
    // Correlates the first channel with a cosine and a sine, so the length of the sum does not
    // depend on the tone's phase. The sum is not scaled, so only ratios within a file mean
    // anything. The window must lie inside the file, or `at` throws.
    for (int i = RoundToInt(start * file.rate()); i < (start + 0.1f) * file.rate(); ++i) {
        const float angle = 2 * kPi * hz * i / file.rate();
        sum += samples.at(i * file.channels()) * Vec2(std::cos(angle), std::sin(angle));
    }
    return Length(sum);
}

TEST_F(SoundBakerTest, LayersSoundWhenAndAsHighAsTheyAreWritten) {
    ASSERT_EQ(Bake("a.sounds.yaml", R"(
        category: Hero
        parts: {beep: [{sine: 500, for: 0.3, decay: 0}]}
        sounds:
          Test: {volume: 0.5, layers: [{use: beep, repeat: 2, every: 0.3, rise: 12}, {flute: A5, at: 0.5, for: 0.3}]})"),
              "");
    AudioFile file(assets / "sounds/Test.ogg");
    EXPECT_EQ(file.playback()["category"].text(), "Hero");
    EXPECT_EQ(file.playback()["volume"].AsFloat(), 0.5f);
    // The second beep starts at 0.3 s and 12 semitones higher, which doubles 500 Hz to 1000. Each
    // window lies inside one layer, and 831 Hz is the semitone below the flute's A5.
    EXPECT_GT(StrengthOf(500, file, 0.1f), 10 * StrengthOf(1000, file, 0.1f));
    EXPECT_GT(StrengthOf(1000, file, 0.32f), 10 * StrengthOf(500, file, 0.32f));
    EXPECT_GT(StrengthOf(880, file, 0.65f), 5 * StrengthOf(831, file, 0.65f));
}

TEST_F(SoundBakerTest, AScoreFollowsItsChordsAndMarksItsLoop) {
    ASSERT_EQ(Bake("a.music.yaml", R"(
        tempo: 240
        room: 0
        players: {lead: {instrument: flute, from: A4}}
        intro: [First]
        loop: [Second]
        sections:
          First: {chords: A, lead: "1 5"}
          Second: {like: First, chords: C | D})"),
              "");
    AudioFile file(assets / "a.ogg");
    const Node& marks = file.playback();
    // At tempo 240 a beat lasts 0.25 s and a bar of four beats 1 s, so the one-bar intro is `rate`
    // samples long and the two-bar loop twice that.
    EXPECT_EQ(marks["introEnd"].AsInt(), file.rate());
    EXPECT_EQ(marks["loopEnd"].AsInt() - marks["loopStart"].AsInt(), 2 * file.rate());
    float start = 0.25f;
    // Two notes a bar put one in every half second, and each window starts 0.25 s into its note.
    // The numbers 1 and 5 are the root and fifth of the bar's chord: A and E, C and G, then D and
    // A. The last 523 is the loop's first note, heard again after its end.
    for (const float hz : {440, 659, 523, 784, 587, 880, 523}) {
        EXPECT_GT(StrengthOf(hz, file, start), 4 * StrengthOf(hz * 1.06f, file, start)) << hz;
        start += 0.5f;
    }
}

TEST(NotationTest, StepsShareTheirBarAndHoldAcrossBarLines) {
    const Node written = Node::Scalar("C4 . (D4 E4) F4 | - G4");
    std::vector<std::string> steps;
    for (const bake::Step& step : bake::ReadLine(written).steps) {
        // Starts and lengths are in bars, so times 8 they read as eighths. F4 begins at 6 with 2
        // left in its bar, and the dash holds it for half of the next: 2 + 4 = 6.
        steps.push_back(Format("{0} {1} {2}", step.text, step.start * 8, step.length * 8));
    }
    EXPECT_THAT(steps, ElementsAre("C4 0 2", "D4 4 1", "E4 5 1", "F4 6 6", "G4 12 4"));
    EXPECT_THAT(bake::ReadKeys("C4+Bb3+F#5", written), ElementsAre(60, 58, 78));
    // Voicing lifts each note to the first place at or above 60: D flat 61, F 65, A flat 68 and B
    // flat 70.
    EXPECT_THAT(bake::Chord("Bbm7", written).Voiced(60), ElementsAre(61, 65, 68, 70));
}

TEST_F(SoundBakerTest, MistakesGiveTheFileAndLine) {
    const std::pair<const char*, const char*> sounds[] = {
        {"A: [{sine: 440, fro: 1}]", "fro"},
        {"A: [{marimbo: C4}]", "marimba"},
        {"A: [{marimba: H4}]", "H4"},
        {"A: [{sine: -3}]", "from 10 to"},
        {"A: [{voice: 300, say: x}]", "vowels"},
        {"A: [{use: B}]", "no part"},
        {"A: [{use: A}]", "uses itself"},
        {"A: [{sine: 440, gain: 0}]", "silent"},
        {"../A: [{sine: 440}]", "only letters"},
    };
    for (const auto& [sound, complaint] : sounds) {
        // The sound is written on the third line of the file, and the error has to point there.
        EXPECT_THAT(Bake("a.sounds.yaml", Format("category: Hero\nsounds:\n  {0}", sound)),
                    testing::AllOf(HasSubstr("a.sounds.yaml:3"), HasSubstr(complaint)));
    }

    // In the first case two bars of lead cannot fill three bars of chords, whereas the one-bar
    // lead of the score test repeats over two. In the third, the dash follows a rest and has no
    // note to hold.
    const std::pair<const char*, const char*> sections[] = {
        {"{chords: C | G | F, lead: C4 | D4}", "does not fit"},
        {"{chords: Cq, lead: x}", "not a chord"},
        {"{chords: C, lead: . - C4}", "holds a note"},
        {"{chords: C, lead: (C4 D4}", "not closed"},
        {"{chords: C, tuba: C2}", "neither"},
        {"{chords: C, kick: x.y.}", "a drum plays"},
        {"{like: A}", "like itself"},
    };
    for (const auto& [section, complaint] : sections) {
        const std::string score = "tempo: 120\nplayers: {lead: {instrument: flute}}\nloop: [A]\nsections:\n  A: ";
        EXPECT_THAT(Bake("a.music.yaml", score + section),
                    testing::AllOf(HasSubstr("a.music.yaml:5"), HasSubstr(complaint)));
    }
}

}  // namespace
