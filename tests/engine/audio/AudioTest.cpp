/*
 * Checks the audio engine by ear: it writes pure tones as sound files, plays them into a loopback
 * device and measures the level and pitch of what was mixed. Hear drives everything, running one
 * engine frame for each sixtieth of a second of sound so that both clocks advance together. Levels
 * are compared with a full level measured in the same test, since the absolute loudness matters
 * little. Because each call to Hear moves time on, the order and lengths of the calls are part of
 * each test.
 */
#include <sndfile.h>

#include <numeric>

#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/base/Files.h"
#include "support/TestEngine.h"

namespace {

constexpr int kTestRate = Audio::kLoopbackRate;
constexpr int kTestFramesPerStep = kTestRate / 60;

/// What the loopback device mixed.
struct Heard {
    // The root mean square of the samples. It divides by their number, so the side must not be
    // empty.
    static float Level(const std::vector<float>& side) {
        return std::sqrt(std::inner_product(side.begin(), side.end(), side.begin(), 0.0f) / side.size());
    }
    float level() const { return Level(left); }

    // Counts the upward zero crossings, one for each cycle, and divides by the time heard. Over
    // 0.1 s one crossing more or less shifts the result by 10 Hz, so short measurements need a
    // wide tolerance.
    float hz() const {
        int rises = 0;
        for (size_t i = 1; i < left.size(); ++i) rises += left[i - 1] < 0 && left[i] >= 0;
        return static_cast<float>(rises) * kTestRate / left.size();
    }

    std::vector<float> left, right;
};

/// An engine whose sounds are pure tones, so that what is heard can be measured.
class AudioTest : public testing::Test {
protected:
    // The mixer document must be added before Open, which loads it. World sounds pass through Run
    // and then All, so the settings of both groups apply to them.
    AudioTest() {
        WriteTone("sounds/Beep", 440, 1, "{category: World}");
        WriteTone("sounds/Hum", 440, 0.5f, "{category: World, loop: true}");
        WriteTone("sounds/Hiss", 8000, 1, "{category: World}");
        Content::AddDocument("test/mixer", R"(
            AudioMixer:
              groups: [{name: All, parameter: AllVolume}, {name: Run, parent: All, parameter: RunVolume}]
              categories: [{name: World, group: Run, range: [10, 50]}]
              snapshots: {Clear: {}, Muffled: {Run: {treble: -24}}, Cave: {All: {echo: 1}}})");
        Open(Audio::Output::Loopback);
    }

    // Also called by a test to change the output, so it applies the mixer anew each time.
    void Open(Audio::Output output) {
        Audio::Open(assets.path, output);
        Mixer::Use(*Content::Load<AudioMixer>("test/mixer"));
    }

    void WriteTone(const std::string& address, float hz, float seconds, const char* playback) const {
        std::vector<float> samples(RoundToInt(seconds * kTestRate));
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(2.0 * kPi * hz * i / kTestRate);
        const std::filesystem::path path = assets.path / (address + ".ogg");
        std::filesystem::create_directories(path.parent_path());
        SF_INFO info{.samplerate = kTestRate, .channels = 1, .format = SF_FORMAT_OGG | SF_FORMAT_VORBIS};
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        // The playback settings travel in the file's comment. Vorbis stores comments ahead of the
        // audio, so this has to come before the samples are written.
        sf_set_string(file, SF_STR_COMMENT, playback);
        sf_write_float(file, samples.data(), samples.size());
        sf_close(file);
    }

    Heard Hear(float seconds) {
        Heard heard;
        for (int step = 0; step < RoundToInt(seconds * 60); ++step) {
            engine.Frame();
            const std::vector<float> mix = Audio::Listen(kTestFramesPerStep);
            // The mix is interleaved, left then right, so each pair is one frame of sound.
            for (size_t i = 0; i < mix.size(); i += 2) {
                heard.left.push_back(mix[i]);
                heard.right.push_back(mix[i + 1]);
            }
        }
        return heard;
    }

    /// Once a change has taken hold.
    Heard Settled() {
        // The first 0.05 s is dropped, so a call moves time on by 0.15 s in all.
        Hear(0.05f);
        return Hear(0.1f);
    }

    // Declared before the engine and so destroyed after it, which keeps the sound files in place
    // for as long as the engine lives.
    ScratchFolder assets;
    TestEngine engine;
};

TEST_F(AudioTest, VolumesMultiplyFromTheSoundThroughItsGroups) {
    const SoundHandle hum = Sounds::Play("Hum");
    const float full = Settled().level();
    ASSERT_GT(full, 0.1f);

    hum.SetVolume(0.5f);
    EXPECT_NEAR(Settled().level() / full, 0.5f, 0.02f);
    EXPECT_TRUE(Mixer::SetVolume("RunVolume", -6));
    EXPECT_TRUE(Mixer::SetVolume("AllVolume", -14));
    // In decibels -6 is about 0.5 and -14 about 0.2; with the sound's own 0.5 that makes 0.05.
    EXPECT_NEAR(Settled().level() / full, 0.05f, 0.003f);

    EXPECT_FALSE(Mixer::SetVolume("Nothing", 0));
    EXPECT_FALSE(Mixer::GetVolume(""));
}

TEST_F(AudioTest, PitchRaisesASoundAndShortensIt) {
    const SoundHandle beep = Sounds::Play("Beep");
    beep.SetPitch(2);
    // Twice the pitch turns 440 Hz into 880 and plays the 1 s tone in half a second, so after 0.55
    // s the handle is no longer valid.
    EXPECT_NEAR(Hear(0.4f).hz(), 880, 5);
    Hear(0.15f);
    EXPECT_FALSE(beep);
    EXPECT_LT(Hear(0.1f).level(), 0.001f);
}

TEST_F(AudioTest, DelayStartOffsetAndFadeAreHeard) {
    // The sound waits 0.3 s and then plays only its last 0.3 s, from 0.7 to 1. It is heard from
    // 0.3 to 0.6, and the pieces listened to below lie before, within and after that.
    Sounds::Play("Beep", {.delay = 0.3f, .startTime = 0.7f});
    EXPECT_LT(Hear(0.25f).level(), 0.001f);
    Hear(0.05f);
    const float full = Hear(0.25f).level();
    EXPECT_GT(full, 0.1f);
    Hear(0.1f);
    EXPECT_LT(Hear(0.1f).level(), 0.001f);

    const SoundHandle hum = Sounds::Play("Hum");
    Hear(0.7f);
    hum.Stop(1);
    Hear(0.45f);
    // This stretch runs from 0.45 to 0.55 of the one-second fade, so its mean lies at the half.
    EXPECT_NEAR(Hear(0.1f).level() / full, 0.5f, 0.05f);
    Hear(0.5f);
    EXPECT_FALSE(hum);
    EXPECT_LT(Hear(0.1f).level(), 0.001f);
}

TEST_F(AudioTest, APlacedSoundPansFadesAndFollowsItsSource) {
    // The listener stands far from the origin, so the result must depend on the distance between
    // the two and not on where they are. The category's range is 10 to 50: at 9 to the right the
    // sound is full, at 30 to the left it is weaker, and at 60 it is silent but still playing.
    constexpr float kTrackStart = -10000;
    engine.Spawn("{at: [-10000, 0], SoundListener: {}}");
    auto& source = engine.Spawn<AudioSource>("{at: [-9991, 0], AudioSource: {clip: Hum, playOnEnable: true}}");
    const Heard near = Settled();
    EXPECT_GT(Heard::Level(near.right), 1.2f * near.level());

    source.SetPosition({kTrackStart - 30, 0, 0});
    const Heard far = Settled();
    EXPECT_GT(far.level(), 1.2f * Heard::Level(far.right));
    EXPECT_LT(far.level(), 0.5f * Heard::Level(near.right));

    source.SetPosition({kTrackStart + 60, 0, 0});
    EXPECT_LT(Settled().level(), 0.001f);
    EXPECT_TRUE(source.isPlaying());
    source.SetEnabled(false);
    EXPECT_EQ(Sounds::CountPlaying("Hum"), 0);
}

TEST_F(AudioTest, SnapshotsMuffleAndEcho) {
    Sounds::Play("Hiss");
    const float clear = Settled().level();
    EXPECT_TRUE(Mixer::TransitionTo("Muffled", 0));
    EXPECT_FALSE(Mixer::TransitionTo("Nowhere", 0));
    // The muffling lowers the treble, which is why this test plays the 8000 Hz tone.
    EXPECT_LT(Settled().level(), 0.2f * clear);
    // Lets the rest of the one-second Hiss run out, so that it cannot be taken for an echo.
    Hear(1);

    Mixer::TransitionTo("Cave", 0.01f);
    Sounds::Play("Beep", {.startTime = 0.7f});
    Hear(0.4f);
    // The Beep had only 0.3 s left to play, so what is heard after 0.4 s can only be its echo.
    EXPECT_GT(Hear(0.1f).level(), 0.01f * clear);
}

TEST_F(AudioTest, MusicLoopsWithoutAGap) {
    // The loop holds a whole number of cycles, so a perfect seam leaves one unbroken tone.
    WriteTone("song", 441, 1, "{introEnd: 5000, loopStart: 10030, loopEnd: 30030}");
    MusicPlayer::Play(MusicTrack::Open("song"));
    const float full = Settled().level();
    ASSERT_GT(full, 0.1f);

    const Heard heard = Hear(3);
    // In an unbroken tone each sample equals the one a cycle before it, so the largest difference
    // between them shows a bad seam. This needs a cycle of a whole number of frames: at 44100 a
    // second it is 100, and the loop of 20000 frames holds 200.
    constexpr size_t kCycle = kTestRate / 441;
    float worst = 0;
    for (size_t i = kCycle; i < heard.left.size(); ++i) {
        worst = std::max(worst, std::abs(heard.left[i] - heard.left[i - kCycle]));
    }
    EXPECT_LT(worst, 0.06f * full);  // A slip of one sample would give 0.09.
}

TEST_F(AudioTest, MusicCrossFadesPausesAndOutlivesAStall) {
    WriteTone("low", 300, 1, "{}");
    WriteTone("high", 900, 1, "{introEnd: 22050}");
    MusicPlayer::Play(MusicTrack::Open("low"));
    EXPECT_NEAR(Settled().hz(), 300, 15);
    MusicPlayer::Play(MusicTrack::Open("high"), 0.2f, 1.2f);
    Hear(0.2f);
    // The start of 1.2 lies beyond the 1 s track and wraps into the half second after the intro,
    // to 0.7. The 0.2 s heard since then bring it to 0.9.
    EXPECT_NEAR(MusicPlayer::position(), 0.9f, 0.02f);
    EXPECT_NEAR(Settled().hz(), 900, 15);

    MusicPlayer::Pause();
    const float position = MusicPlayer::position();
    EXPECT_LT(Settled().level(), 0.001f);
    EXPECT_EQ(MusicPlayer::position(), position);
    MusicPlayer::Resume();
    EXPECT_NEAR(Settled().hz(), 900, 15);

    // Takes three seconds of sound without a single engine frame, as when the game hangs. The
    // music must be playing again afterwards.
    Audio::Listen(3 * kTestRate);
    EXPECT_NEAR(Settled().hz(), 900, 15);

    MusicPlayer::Stop(0.1f);
    Hear(0.1f);
    EXPECT_LT(Settled().level(), 0.001f);
}

TEST_F(AudioTest, SoundsLastAsLongWithoutADevice) {
    const auto lifetime = [&](Audio::Output output) {
        Open(output);
        // Time stands still for the game, but sounds must run out all the same.
        Time::SetScale(0);
        const SoundHandle beep = Sounds::Play("Beep", {.delay = 0.25f, .startTime = 0.5f});
        int frames = 0;
        // The limit of 600 frames keeps the test from running for ever should the sound never end.
        for (; beep && frames < 600; ++frames) engine.Frame();
        return frames;
    };
    const int silent = lifetime(Audio::Output::Silent);
    // The delay of 0.25 s and the 0.5 s left of the Beep make 0.75 s, or 45 frames, and one more
    // to notice the end.
    EXPECT_NEAR(silent, 46, 1);
    EXPECT_EQ(lifetime(Audio::Output::Loopback), silent);
}

TEST_F(AudioTest, ACrowdOfSoundsNeverCutsALoopOrRevivesAHandle) {
    const SoundHandle hum = Sounds::Play("Hum");
    const SoundHandle first = Sounds::Play("Beep");
    EXPECT_FALSE(Sounds::Play("Beep")) << "twice at once";
    for (int i = 0; i < 10; ++i) {
        // Three frames apart the same sound is accepted again. Ten such steps take half a second,
        // less than a Beep lasts, so the early ones are gone because newer ones took their place.
        engine.Frames(3);
        EXPECT_TRUE(Sounds::Play("Beep"));
    }
    EXPECT_FALSE(first);
    // Stopping through the old handle must not reach a newer Beep, so the count stays at 4.
    first.Stop();
    EXPECT_EQ(Sounds::CountPlaying("Beep"), 4);

    // Far more loops than the game would ask for, yet the first must still be playing.
    for (int i = 0; i < 200; ++i) Sounds::Play("Hum");
    engine.Frames(2);
    EXPECT_TRUE(hum);
}

TEST_F(AudioTest, ALoopEndsWithItsParent) {
    Object& parent = Object::Create("Bee");
    const SoundHandle hum = Sounds::Play("Hum", {.parent = &parent});
    const SoundHandle beep = Sounds::Play("Beep", {.parent = &parent});
    // The loop would otherwise never end, so it goes with its parent. The Beep ends by itself and
    // is left to finish.
    parent.Destroy();
    engine.Frames(2);
    EXPECT_FALSE(hum);
    EXPECT_TRUE(beep);
}

TEST_F(AudioTest, MissingAndDamagedSoundsAreReportedOnce) {
    ASSERT_TRUE(Files::Write(assets.path / "sounds/Broken.ogg", "not a recording"));
    for (const char* id : {"Nothing", "Broken"}) {
        EXPECT_FALSE(Sounds::Play(id));
        EXPECT_TRUE(engine.TakeError(id));
        // The failure is remembered: the second try also yields no sound, but the error was
        // already taken above.
        EXPECT_FALSE(Sounds::Play(id));
    }

    // While checking is on, a clip that does not exist fails when the component is built and not
    // when it is played. The switch is global, so it is turned off again below.
    Content::SetChecking(true);
    EXPECT_THROW(Content::Build(Node::Parse("AudioSource: {clip: Nothing}")), ContentError);
    EXPECT_NO_THROW(Content::Build(Node::Parse("AudioSource: {clip: Beep}")));
    Content::SetChecking(false);
}

TEST_F(AudioTest, AMixerMustNameItsOwnGroups) {
    Content::AddDocument("test/bad", "AudioMixer:\n  groups:\n    - {name: A, parent: B}\n    - {name: B, parent: A}");
    EXPECT_FALSE(Content::Load<AudioMixer>("test/bad"));
    EXPECT_TRUE(engine.TakeError(":3: no group \"B\""));
}

}  // namespace
