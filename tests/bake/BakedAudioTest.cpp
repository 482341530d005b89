// Measures the game's real sounds and music, as decoded from the files that it plays.

#include <gtest/gtest.h>

#include "bake/sound/MusicBaker.h"
#include "bake/sound/Signal.h"
#include "bake/sound/SoundBaker.h"
#include "engine/audio/AudioFile.h"
#include "engine/audio/Mixer.h"
#include "support/TestEngine.h"

namespace {

constexpr float kHighestPeak = 0.98f;
constexpr size_t kSeamReach = 256;

/// The sharpest bend in the wave, which is what a click is.
float SharpestBend(std::span<const float> samples) {
    float sharpest = 0;
    for (size_t i = 2; i < samples.size(); ++i) {
        sharpest = std::max(sharpest, std::abs(samples[i] - 2 * samples[i - 1] + samples[i - 2]));
    }
    return sharpest;
}

/// A seam may bend the wave little more than the sound itself does on either side of it.
void ExpectNoClick(std::span<const float> loop) {
    const auto end = loop.last(kSeamReach), start = loop.first(kSeamReach);
    const float seam[] = {end[kSeamReach - 2], end.back(), start[0], start[1]};
    EXPECT_LT(SharpestBend(seam), 1.5f * std::max(SharpestBend(end), SharpestBend(start)) + 0.01f);
}

TEST(BakedAudioTest, EverySoundIsEvenlyLoudUnclippedAndFreeOfClicks) {
    TestEngine engine;
    Mixer::Use(*Content::Load<AudioMixer>("audio/mixer"));
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Content::bakedFolder() / "sounds")) {
        SCOPED_TRACE(entry.path().stem());
        AudioFile file(entry.path());
        const std::vector<float> samples = file.ReadAll();
        EXPECT_TRUE(Mixer::FindCategory(file.playback()["category"].text()));
        EXPECT_NEAR(bake::Loudness(samples, bake::kSoundWindowSeconds), bake::kSoundLoudness, 1.5f);
        EXPECT_LT(bake::Peak(samples), kHighestPeak);
        if (file.playback()["loop"].AsBool()) {
            ExpectNoClick(samples);
        } else {
            EXPECT_LT(std::abs(samples.back()), 0.005f);
        }
        ++count;
    }
    EXPECT_GT(count, 0);
}

TEST(BakedAudioTest, EveryTrackIsEvenlyLoudUnclippedAndLoopsCleanly) {
    TestEngine engine;
    const std::vector<std::string> scores = Content::List("", ".music.yaml");
    EXPECT_FALSE(scores.empty());
    for (const std::string& address : scores) {
        SCOPED_TRACE(address);
        AudioFile file(Content::bakedFolder() / (address + ".ogg"));
        const std::vector<float> stereo = file.ReadAll();
        EXPECT_LT(bake::Peak(stereo), kHighestPeak);

        const int loopStart = file.playback()["loopStart"].AsInt(), loopEnd = file.playback()["loopEnd"].AsInt();
        std::vector<float> loop;
        for (int i = loopStart; i < loopEnd; ++i) loop.push_back((stereo[2 * i] + stereo[2 * i + 1]) / 2);
        EXPECT_GE(loop.size(), bake::ToSamples(30));
        EXPECT_NEAR(bake::Loudness(loop, bake::kMusicWindowSeconds), bake::kMusicLoudness, 1.5f);
        ExpectNoClick(loop);

        // The player jumps back by seeking, which must land on the very sample.
        std::vector<float> afterJump(2 * kSeamReach);
        file.Seek(loopStart);
        file.Read(afterJump);
        EXPECT_TRUE(std::equal(afterJump.begin(), afterJump.end(), stereo.begin() + 2 * loopStart));
    }
}

}  // namespace
