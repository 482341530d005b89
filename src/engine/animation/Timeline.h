#pragma once

#include "engine/animation/ClipPlayer.h"
#include "engine/audio/SoundId.h"

class Timeline;

/// The stretch of a timeline that one clip of a custom track covers. Derive the clip from it and list these again.
struct TimelineSpan {
    float from = 0;  ///< Seconds, like the rest.
    float to = kInfinity;
    float fadeIn = 0;
    float fadeOut = 0;
    AUTHORED_STRUCT(from, to, fadeIn, fadeOut)

    /// 0 outside the span.
    float WeightAt(float seconds) const;
};

/// A kind of track that the game adds to timelines.
class TimelineTrack : public Record {
public:
    /// Runs whenever the timeline shows a pose, playing or not, after its keys have been applied.
    virtual void Evaluate(Timeline& timeline, float seconds) = 0;
};

/// A cut-scene: a clip, whose keys move and activate objects and whose events are cues and sounds, and custom tracks.
class Timeline : public ClipPlayer {
public:
    Timeline() { autoPlay = false; }

private:
    void OnPosed(float seconds) override;
    void Sound(const SoundId& id);

    std::vector<std::unique_ptr<TimelineTrack>> tracks;
    AUTHORED(ClipPlayer, tracks)
    CALLABLE(ClipPlayer, Sound)
};
