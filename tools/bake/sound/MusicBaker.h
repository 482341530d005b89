#pragma once

#include "bake/Job.h"

namespace bake {

/// Every track is baked to this loudness over its loudest stretch.
constexpr float kMusicLoudness = -17;
constexpr double kMusicWindowSeconds = 8;

constexpr int kMusicVersion = 1;

/// Bakes the score `x.music.yaml` to `x.ogg`, an intro followed by a seamless loop.
void BakeMusic(Job& job);

}  // namespace bake
