/*
 * Turns the events of a clip into sound, particles and camera shake, or passes them to a receiver;
 * a missing emitter, camera or receiver is skipped quietly, while a missing audio source is
 * logged.
 */
#include "game/animation/AnimationEvents.h"

#include "engine/animation/ParticleEmitter.h"
#include "engine/audio/AudioSource.h"
#include "game/Game.h"
#include "game/camera/LevelCamera.h"

REGISTER(AnimationEventHandler);
REGISTER(AnimationEventReceiver);

void AnimationEventHandler::PlaySound(const SoundId& audioClip) {
    if (!_audioSource) return Log::Error("{0} has no audio source to play \"{1}\" on", object().path(), audioClip);
    // The source holds one clip, so this replaces the last one set.
    _audioSource->clip = audioClip;
    _audioSource->pitch = Random::looks.Range(0.9f, 1.1f);
    _audioSource->Play();
}

void AnimationEventHandler::PlayParticle() {
    for (ParticleEmitter* emitter : _particles) {
        if (emitter) emitter->Play();
    }
}

void AnimationEventHandler::ScreenShake() {
    if (Game::levelCamera) Game::levelCamera->Shake();
}

void AnimationEventReceiver::AnimationEvent(const ClipEvent& event) {
    if (receiver) receiver->OnAnimationEvent(event);
}
