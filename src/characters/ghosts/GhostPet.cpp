/*
 * Handles what ghost pets share: taking a rider, letting it go, dying and fading. Each fixed step
 * runs the base character, then the pet's own move, and last the check for being overtaken, which
 * therefore sees the new position.
 */
#include "characters/ghosts/GhostPet.h"

#include "characters/ghosts/GhostPlayerManager.h"
#include "characters/hero/PlayerZabu.h"
#include "engine/animation/ParticleEmitter.h"
#include "game/Game.h"

void GhostPet::Initialize() {
    PlayableCharacter::Initialize();
    object().ForEachComponent<Collider>([](Collider& own) { own.SetTrigger(true); });
}

void GhostPet::Kill(CollisionFlag /*collisionFlags*/, WorldCollider* /*worldCollider*/, LevelEntity* /*levelEntity*/) {
    if (isDead() || isDying()) return;
    timeSinceLastKilled.Reset();
    // Must come before the rider is let go, since isDying is what stops the second call.
    PrimeDeath();
    if (attachedPlayer) DetachPlayer(*attachedPlayer, DetachType::PetDismount, true);
}

void GhostPet::AttachPlayer(PlayableCharacter& playableCharacter) {
    attachedPlayer = &playableCharacter;
    timeSinceLastAttachedPlayer.Reset();
    if (const auto* runner = dynamic_cast<const PlayerZabuGhost*>(&playableCharacter)) {
        // Other riders leave the speed as it was drawn at placing.
        globalSpeedModifier = runner->globalSpeedModifier();
    }
}

void GhostPet::DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) {
    // Cleared before the rider is told, so that anything it calls back here finds no rider to
    // detach again.
    attachedPlayer = nullptr;
    playableCharacter.OnDetach(*this, detachType, sendEvent);
}

void GhostPet::Dissolve() {
    if (particleDisolve) particleDisolve->Play();
    EnterDissolve();
    if (auto* runner = dynamic_cast<PlayerZabuGhost*>(attachedPlayer.get())) runner->Dissolve();
}

bool GhostPet::isRideOver() const {
    // Without a rider the ride is never over, however long ago the last one got on.
    return attachedPlayer && timeSinceLastAttachedPlayer > rideSeconds &&
           !(Game::player && Game::player->isRidingPet());
}

void GhostPet::FixedUpdate() {
    PlayableCharacter::FixedUpdate();
    Step(Time::kFixedStep);
    GhostPlayerManager::PayIfOvertaken(*this);
}
