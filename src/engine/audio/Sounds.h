#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/audio/SoundId.h"
#include "engine/base/Math.h"

class Object;

/// A playing sound. Once the sound has ended the handle reads as false, and using it does nothing.
class SoundHandle {
public:
    SoundHandle() = default;
    SoundHandle(int slot, uint32_t serial) : slot(slot), serial(serial) {}

    explicit operator bool() const;

    std::string_view id() const;
    std::string_view category() const;
    /// For messages; at first the name of its category.
    std::string_view name() const;
    void SetName(std::string_view name) const;

    /// Seconds into the clip.
    float time() const;
    /// A factor of speed and pitch.
    float pitch() const;
    void SetPitch(float pitch) const;
    void SetVolume(float volume) const;

    void FadeIn(float seconds) const;
    void Stop(float fadeSeconds = 0) const;

private:
    friend struct SoundVoice;

    int slot = 0;
    uint32_t serial = 0;
};

/// Plays the sounds that the `*.sounds.yaml` recipes define, by id. They run on unscaled time.
namespace Sounds {

struct Options {
    float volume = 1;
    float delay = 0;      ///< Seconds.
    float startTime = 0;  ///< Seconds into the clip.
    /// Where in the world it is heard from. With none it is equally loud everywhere.
    std::optional<Vec3> position;
    /// Carries a placed sound along. When it is destroyed a loop stops, and any other sound plays out.
    Object* parent = nullptr;
    /// With none, as the recipe says.
    std::optional<bool> loop;
};

/// An unknown id logs an error, once. A sound that has just been started at the same spot is not started again.
SoundHandle Play(std::string_view id, const Options& options);
SoundHandle Play(std::string_view id);

bool Exists(std::string_view id);
bool IsLooping(std::string_view id);
/// How many of this sound are playing or waiting to.
int CountPlaying(std::string_view id);

inline float PitchToSemitones(float pitch) {
    return 12 * std::log2(pitch);
}

/// Placed sounds are heard from this object; with none, from the origin.
void SetListener(Object* listener);

// For Audio.
void Update(float deltaTime);
void Reset();

}  // namespace Sounds
