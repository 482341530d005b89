/*
 * Hands the time of each shown pose to the custom tracks in order, and plays sounds by id.
 */
#include "engine/animation/Timeline.h"

#include "engine/audio/Sounds.h"

REGISTER(Timeline);

float TimelineSpan::WeightAt(float seconds) const {
    if (seconds < from || seconds > to) return 0;
    // From 1 to 5 with a fadeOut of 2, second 4 gives 0.5.
    const float arriving = fadeIn > 0 ? (seconds - from) / fadeIn : 1;
    const float leaving = fadeOut > 0 ? (to - seconds) / fadeOut : 1;
    return Clamp01(std::min(arriving, leaving));
}

void Timeline::OnPosed(float seconds) {
    for (const std::unique_ptr<TimelineTrack>& track : tracks) {
        if (track) track->Evaluate(*this, seconds);
    }
}

void Timeline::Sound(const SoundId& id) {
    Sounds::Play(id);
}
