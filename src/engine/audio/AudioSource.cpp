/*
 * Keeps one sound handle per source and pushes mute, volume and pitch to it on each late update.
 */
#include "engine/audio/AudioSource.h"

REGISTER(AudioSource);

void AudioSource::Play() {
    Stop();
    if (!isActiveAndEnabled() || clip.isBlank()) return;
    sound = Sounds::Play(
        clip, {.position = spatial ? std::optional(position()) : std::nullopt, .parent = &object(), .loop = loop});
    // The options above carry neither volume nor pitch, so both are set before the sound is first
    // mixed.
    LateUpdate();
}

void AudioSource::Stop() {
    sound.Stop();
}

void AudioSource::OnEnable() {
    if (playOnEnable) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::LateUpdate() {
    sound.SetVolume(mute ? 0 : volume);
    sound.SetPitch(pitch);
}
