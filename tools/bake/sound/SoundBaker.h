#pragma once

#include "bake/Job.h"

namespace bake {

/// Every sound is baked to this loudness over its loudest stretch, so that only its `volume` sets it apart.
constexpr float kSoundLoudness = -15;
constexpr double kSoundWindowSeconds = 0.1;

constexpr int kSoundVersion = 1;

/// Bakes each sound of an `x.sounds.yaml` to `sounds/<id>.ogg`.
void BakeSounds(Job& job);

}  // namespace bake
