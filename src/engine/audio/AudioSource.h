#pragma once

#include "engine/audio/Sounds.h"
#include "engine/core/Component.h"

/// Plays one sound from its object. Disabling it stops the sound.
class AudioSource : public Component {
public:
    /// From the beginning. Does nothing while the source is disabled or has no clip.
    void Play();
    void Stop();
    bool isPlaying() const { return static_cast<bool>(sound); }

    SoundId clip;
    // These three may be changed while it plays.
    float volume = 1;
    float pitch = 1;
    bool mute = false;
    std::optional<bool> loop;  ///< With none, as the clip's recipe says.
    bool playOnEnable = false;
    bool spatial = true;

private:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    AUTHORED(Component, clip, volume, pitch, mute, loop, playOnEnable, spatial)
    CALLABLE(Component, Play, Stop)

    SoundHandle sound;
};
