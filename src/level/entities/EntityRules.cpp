/*
 * Gives level entities null-tolerant access to the perks, the run's speed and optional effects: a
 * missing service means no jump granted or a speed of 1, and a missing effect is passed over.
 */
#include "level/entities/EntityRules.h"

#include "characters/ghosts/PlayerZabuGhost.h"
#include "data/perks/PerksManager.h"
#include "game/GameInfo.h"
#include "game/effects/FXRef.h"

namespace EntityRules {

PlayerZabuGhost* AsGhostRunner(PlayableCharacter& character) {
    return IsGhostRunner(character) ? dynamic_cast<PlayerZabuGhost*>(&character) : nullptr;
}

bool TryHighJumpPerk() {
    // Without a perks manager the answer is false and no use is asked for, since the null check
    // comes first.
    return Game::perks && Game::perks->TryUsePerk(PerkId::ALWAYS_HIGHJUMP);
}

float RunSpeed() {
    return Game::info ? Game::info->globalSpeedModifier() : 1;
}

void PlayFx(FXRef* effect) {
    if (effect) effect->Play();
}

void StopFx(FXRef* effect, ParticleStop how) {
    if (effect) effect->Stop(true, how);
}

void ShowPickupWaiting(FXRef* idle, FXRef* beams, FXRef* taken) {
    PlayFx(idle);
    PlayFx(beams);
    StopFx(taken, ParticleStop::StopEmittingAndClear);
}

void ShowPickupTaken(FXRef* idle, FXRef* beams, FXRef* taken) {
    StopFx(idle, ParticleStop::StopEmitting);
    StopFx(beams, ParticleStop::StopEmittingAndClear);
    PlayFx(taken);
}

}  // namespace EntityRules
