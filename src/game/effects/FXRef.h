#pragma once

#include "engine/animation/ParticleEmitter.h"
#include "engine/audio/SoundId.h"

class CameraShake;

/// One effect as the game thinks of it: a sound, some particles and a shake of the camera, each optional.
class FXRef : public Component {
public:
    NESTED_ENUM(SoundEffectType, World, UI);

    void Play();
    /// The particles look as if they had been running for `startTime` seconds.
    void PlayFrom(float startTime);
    void Stop(bool withChildren = true, ParticleStop how = ParticleStop::StopEmitting);

    void SetEmissionRateOverDistance(float emissionRate);
    void SetVelocityOverLifetime(Vec3 velocity);

    SoundId SFX;

private:
    void ForEachEmitter(auto&& visit) const;

    SoundEffectType _soundEffectType = SoundEffectType::World;
    Ref<CameraShake> _impulseSource;
    std::vector<Ref<ParticleEmitter>> _particles;
    AUTHORED(Component, SFX, _soundEffectType, _impulseSource, _particles)
    CALLABLE(Component, Play)
};
