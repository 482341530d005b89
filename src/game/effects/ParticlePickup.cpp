/*
 * Turns an emitter's trigger hits into pickups: OnCreate routes them to Collect, and SetPlayer
 * names the colliders that can cause them. Enabled instances also keep themselves in one shared
 * list.
 */
#include "game/effects/ParticlePickup.h"

#include "characters/PlayableCharacter.h"
#include "game/effects/FXRef.h"

REGISTER(ParticlePickup);

namespace {

std::vector<ParticlePickup*> enabledParticlePickups;

}  // namespace

std::span<ParticlePickup* const> ParticlePickup::activeParticlePickups() {
    // The span looks straight into the list, so it must not be held while a pickup is enabled or
    // disabled.
    return enabledParticlePickups;
}

void ParticlePickup::OnCreate() {
    particleSystem->affectsPlay = true;
    particleSystem->onTriggerEnter = [self = Ref(this)](Particle& particle) {
        if (self) self->Collect(particle);
    };
}

void ParticlePickup::OnEnable() {
    enabledParticlePickups.push_back(this);
}

void ParticlePickup::OnDisable() {
    std::erase(enabledParticlePickups, this);
}

void ParticlePickup::SetPlayer(PlayableCharacter* player, PlayableCharacter* player2) {
    _player = player;
    // A missing character or collider leaves its slot as it was.
    if (player && player->collider) particleSystem->triggerColliders[0] = player->collider;
    if (player2 && player2->collider) particleSystem->triggerColliders[1] = player2->collider;
}

void ParticlePickup::SpawnPickup(int amount) {
    particleSystem->Emit(amount);
}

void ParticlePickup::Collect(Particle& particle) {
    const Object& emitter = particleSystem->object();
    // Local particles are stored relative to the emitter, but the effect and the credit need a
    // world position.
    const Vec3 position = particleSystem->isLocal ? emitter.TransformPoint(particle.position) : particle.position;
    // Ending its life takes the particle out of play once it has been collected.
    particle.remainingLifetime = 0;
    _fxPickup->SetPosition(position);
    _fxPickup->Play();
    if (_player) _player->AddPickup(1, position, true);
    onPickupCollected();
}
