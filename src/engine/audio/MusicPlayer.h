#pragma once

#include <string>
#include <string_view>

class Node;
struct LoadContext;

/// A piece of music: an intro, which may be empty, and then a loop. Content gives the address of its score.
struct MusicTrack {
    /// Throws a ContentError when no such score was baked.
    static MusicTrack Open(std::string_view address);

    void Load(const Node& node, const LoadContext& context);

    std::string address;
    float introLength = 0;  ///< Seconds.
    float length = 0;       ///< Seconds, of the intro and one pass of the loop.
};

/// Plays one track at a time, through the mixer's "Music" category.
namespace MusicPlayer {

/// Fades the track in while the one before fades out. A start past the intro lies in the loop.
void Play(const MusicTrack& track, float crossFadeSeconds = 0, float startSeconds = 0);
void Stop(float fadeSeconds = 0);
/// Also holds a track that is started meanwhile.
void Pause();
void Resume();

/// Seconds into the track that plays.
float position();
bool isPaused();

// For Audio.
void Update(float deltaTime);
void Reset();

}  // namespace MusicPlayer
