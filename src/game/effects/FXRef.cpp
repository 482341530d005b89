/*
 * Passes each request on to the listed emitters, skipping empty entries; sound and camera shake
 * are set off by Play alone.
 */
#include "game/effects/FXRef.h"

#include "engine/animation/CameraRig.h"
#include "game/Game.h"
#include "game/audio/AudioHelper.h"

REGISTER(FXRef);

void FXRef::ForEachEmitter(auto&& visit) const {
    for (ParticleEmitter* emitter : _particles) {
        if (emitter) visit(*emitter);
    }
}

void FXRef::Play() {
    // With no sound set or no audio present, the particles and the shake still play. World sounds
    // are placed where this object is at that moment.
    if (!SFX.isBlank() && Game::audio) {
        _soundEffectType == SoundEffectType::UI ? Game::audio->Play_2D(SFX) : Game::audio->Play_3D(SFX, position());
    }
    ForEachEmitter([](ParticleEmitter& emitter) { emitter.Play(); });
    if (_impulseSource) _impulseSource->Fire();
}

void FXRef::PlayFrom(float startTime) {
    // Play comes first and Simulate then moves the particles ahead: a start time of 0.5 affects
    // them alone, while the sound and shake begin as usual.
    Play();
    ForEachEmitter([&](ParticleEmitter& emitter) { emitter.Simulate(startTime); });
}

void FXRef::Stop(bool withChildren, ParticleStop how) {
    ForEachEmitter([&](ParticleEmitter& emitter) { emitter.Stop(how, withChildren); });
}

void FXRef::SetEmissionRateOverDistance(float emissionRate) {
    ForEachEmitter([&](ParticleEmitter& emitter) { emitter.rateOverDistance = emissionRate; });
}

void FXRef::SetVelocityOverLifetime(Vec3 velocity) {
    ForEachEmitter([&](ParticleEmitter& emitter) { emitter.velocity = velocity; });
}
