/*
 * While an object shows a blend of its last two poses, its real pose waits in `to`. BeginStep has
 * to run before the objects are stepped and Show after it, since both take the pose left by
 * PutBack as the real one.
 */
#include "engine/physics/world/Interpolation.h"

#include <algorithm>

namespace Physics {

void Interpolation::Watch(Object& object, bool isWatched) {
    const auto track = std::ranges::find(tracks, &object, &Track::object);
    if (isWatched == (track != tracks.end())) return;
    if (isWatched) {
        tracks.push_back({&object, Pose::Of(object), Pose::Of(object)});
    } else {
        track->PutBack();
        tracks.erase(track);
    }
}

void Interpolation::BeginStep() {
    for (Track& track : tracks) {
        track.PutBack();
        track.from = Pose::Of(*track.object);
    }
}

void Interpolation::Show(float fraction) {
    for (Track& track : tracks) {
        track.PutBack();
        track.to = Pose::Of(*track.object);
        Pose{Lerp(track.from.position, track.to.position, fraction),
             Slerp(track.from.rotation, track.to.rotation, fraction)}
            .ApplyTo(*track.object);
        track.shown = Pose::Of(*track.object);
    }
}

// A pose that no longer equals the shown one was set by someone else. It is kept and also becomes
// `from`, so the object jumps there instead of gliding.
void Interpolation::Track::PutBack() {
    if (shown == Pose::Of(*object)) {
        to.ApplyTo(*object);
    } else if (shown) {
        from = Pose::Of(*object);
    }
    shown.reset();
}

}  // namespace Physics
