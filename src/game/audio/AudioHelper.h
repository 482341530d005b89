#pragma once

#include "engine/animation/Tween.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Sounds.h"
#include "engine/content/Content.h"
#include "foundation/events/GameEvents.h"
#include "game/Manager.h"

/// The game's way to sound: it plays sounds by id, and keeps the mixer in step with the settings and the world.
class AudioHelper : public Manager {
public:
    void Initialize() override;

    /// Heard the same wherever the listener is. `startTime` is in seconds into the clip.
    SoundHandle Play_2D(std::string_view sfx, float volume = 1, float delay = 0, float startTime = 0);
    /// Heard from a place in the world, which moves with `parentObj`.
    SoundHandle Play_3D(std::string_view sfx, Vec3 worldPos, Object* parentObj = nullptr);
    SoundHandle Play_3D(std::string_view sfx, Vec3 worldPos, float volume, float delay, Object* parentObj = nullptr);

    // From 0 to 1. A change is saved at once.
    float musicVolumeLinear() const;
    void SetMusicVolumeLinear(float volume);
    float soundeffectsVolumeLinear() const;
    void SetSoundeffectsVolumeLinear(float volume);

    bool musicEnabled() const { return musicVolumeLinear() > kQuietestEnabled; }
    bool soundEffectsEnabled() const { return soundeffectsVolumeLinear() > kQuietestEnabled; }

    /// Hushes the run's sounds while a screen covers it.
    void SetMuteInGameAudio(bool mute);
    /// `fade` and `delay` are unscaled seconds. A fade that is running stops where it stands.
    void SetMusicDuringPowerupVolumeLinear(float linearVolume, float fade, float delay);

    void AudioMixerNormal();
    void AudioMixerUnderwater();
    void AudioMixerUnderground();

    // For developers.
    void PlayMusic();
    void ReorderCategories();

private:
    static constexpr float kQuietestEnabled = 0.001f;

    void OnCreate() override;
    void Start() override;

    void OnSceneActivated(const SceneActivatedEvent& event);
    HANDLES(Manager, OnSceneActivated)

    Asset<AudioMixer> audioMixer;
    AUTHORED(Manager, Required(audioMixer))
    CALLABLE(Manager, AudioMixerNormal, AudioMixerUnderwater, AudioMixerUnderground, PlayMusic, ReorderCategories)

    Ref<Object> sfxParent;
    TweenHandle tween;
};
