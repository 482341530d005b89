#pragma once

#include "engine/core/Component.h"
#include "engine/core/Signal.h"

class FXRef;
class ParticleEmitter;
class PlayableCharacter;
struct Particle;

/// Makes each particle of an emitter a banana that pays when it is touched.
class ParticlePickup : public Component {
public:
    /// The enabled ones, for the magnet to pull at.
    static std::span<ParticlePickup* const> activeParticlePickups();

    /// Either character can collect the bananas, but only the first is credited.
    void SetPlayer(PlayableCharacter* player, PlayableCharacter* player2 = nullptr);
    void SpawnPickup(int amount);

    Signal<> onPickupCollected;
    Ref<ParticleEmitter> particleSystem;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void Collect(Particle& particle);

    Ref<FXRef> _fxPickup;
    AUTHORED(Component, Required(particleSystem), Required(_fxPickup))

    Ref<PlayableCharacter> _player;
};
