#pragma once

#include "characters/PlayableCharacter.h"
#include "characters/hero/PlayerZabu.h"
#include "data/objectives/ObjectivesManager.h"
#include "engine/animation/ParticleEmitter.h"
#include "game/Game.h"
#include "game/audio/AudioHelper.h"

class FXRef;
class PlayerZabuGhost;

/// The rules by which the level's entities tell characters apart and report what happened to them.
namespace EntityRules {

/// The hero himself, not a pet or a ghost.
inline bool IsHero(const PlayableCharacter& character) {
    const PlayableCharacter* hero = Game::player.get();
    return hero == &character;
}

/// A ghost runner on foot; a ghost's pet is not one.
inline bool IsGhostRunner(const PlayableCharacter& character) {
    return character.isGhost() && !character.isGhostPet();
}

/// Progress of one, and nothing when no run is being tracked (a scene on its own).
inline void Report(ObjectiveEvent objectiveEvent) {
    if (Game::objectives) Game::objectives->Progress(objectiveEvent);
}

inline void Play3D(std::string_view sound, Vec3 position, float volume = 1) {
    if (Game::audio) Game::audio->Play_3D(sound, position, volume, 0);
}

/// The ghost runner this character is, or null for the hero, a pet or a ghost's pet.
PlayerZabuGhost* AsGhostRunner(PlayableCharacter& character);

/// Whether the hat pin that always jumps high grants a jump now; asking spends one.
bool TryHighJumpPerk();

/// How fast the run goes, 1 when no run is being tracked.
float RunSpeed();

/// Plays an effect that content may have left out.
void PlayFx(FXRef* effect);
/// Stops an effect that content may have left out; `how` says whether what it has emitted stays.
void StopFx(FXRef* effect, ParticleStop how = ParticleStop::StopEmitting);

/// A pickup waiting to be taken: its glow and beams play, and what its taking left behind is cleared.
void ShowPickupWaiting(FXRef* idle, FXRef* beams, FXRef* taken);
/// A pickup just taken: its glow dies down, its beams vanish, and its burst plays.
void ShowPickupTaken(FXRef* idle, FXRef* beams, FXRef* taken);

}  // namespace EntityRules
