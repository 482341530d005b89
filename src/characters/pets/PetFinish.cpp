/*
 * Ends a pet ride at a line in the level. Until then Update raises the sound's volume and pitch
 * along curves as the hero comes nearer; crossing the line detaches the rider and starts a fade.
 * OnReset undoes all of that, so the same object can serve again.
 */
#include "characters/pets/PetFinish.h"

#include "characters/PlayableCharacter.h"
#include "characters/hero/PlayerZabu.h"
#include "data/objectives/ObjectivesManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/Game.h"
#include "game/SceneManager.h"
#include "game/effects/FXRef.h"
#include "level/generation/LevelSegmentController.h"
#include "services/Analytics.h"
#include "services/AnalyticsEvents.h"

REGISTER(PetFinishConfig);
REGISTER(PetFinish);

namespace {

/// The finish glides toward this far under the hero, when it follows him up and down.
constexpr float kFollowDepth = 12;
constexpr float kFollowRate = 2;

// Under water the rider goes straight to his default state; anywhere else, or without a level, he
// jumps off.
PlayableCharacter::DetachType DismountType() {
    const bool underwater = Game::level && Game::level->isUnderwater();
    return underwater ? PlayableCharacter::DetachType::DefaultState : PlayableCharacter::DetachType::Jump;
}

}  // namespace

float PetFinishConfig::Nearness(float finishX, float riderX) const {
    if (distance == 0) return 0;
    // With a distance of 40, a finish at 110 and a rider at 100, the gap of 10 gives 0.75.
    return Clamp01((distance - (finishX - riderX)) / distance);
}

void PetFinish::OnPlayerEnter(PlayableCharacter& player) {
    PlayableCharacter* rider = player.attachedPlayer;
    if (!rider) return;
    // A ghost's pet lets its rider off too, but the line stays visible and no objective or event
    // is reported.
    if (player.isGhostPet()) {
        player.DetachPlayer(*rider, DismountType(), true);
        return;
    }
    if (Game::objectives) Game::objectives->Progress(ObjectiveEvent::Ride_Finish);
    player.DetachPlayer(*rider, DismountType(), true);
    StartSequence(FinishSequence());
    Analytics::Report<Analytics::PetFinishEvent>();
}

void PetFinish::OnReset() {
    LevelEntity::OnReset();
    // Stopped before the alpha is restored, since a fade still running would lower it again.
    StopAllSequences();
    if (meshRenderer) meshRenderer->SetFloat("_Alpha", 1);
    if (FX_Finish) FX_Finish->Stop(true, ParticleStop::StopEmittingAndClear);
    if (FX_Idle) FX_Idle->Play();
    if (sfxNearFinish) sfxNearFinish->mute = false;
    const SceneId scene = Game::scene ? Game::scene->currentSceneId : SceneId::Level_Jungle;
    // The three looks belong to the Jungle and the Beach, the Snow, and the sea; a finish elsewhere brings its own.
    int look = -1;
    if (scene == SceneId::Level_Jungle || scene == SceneId::Level_Beach) look = 0;
    if (scene == SceneId::Level_Snow) look = 1;
    if (scene == SceneId::Level_Underwater) look = 2;
    for (int i = 0; i < static_cast<int>(levelThemeVisuals.size()); ++i) {
        if (levelThemeVisuals[i]) levelThemeVisuals[i]->SetActive(i == look);
    }
}

void PetFinish::Update() {
    const PlayerZabu* hero = Game::player;
    if (!hero) return;
    const float t = config->Nearness(position().x, hero->position().x);
    if (sfxNearFinish) {
        sfxNearFinish->volume = config->volume.Evaluate(t);
        sfxNearFinish->pitch = config->pitch.Evaluate(t);
    }
    if (moveVertically) {
        Vec3 at = position();
        // Eases toward the depth instead of snapping. With the hero at 20 and the finish at 0, the
        // target is 8, and a frame of 0.02 seconds covers 4% of the way, or 0.32.
        at.y += (hero->position().y - kFollowDepth - at.y) * Clamp01(kFollowRate * Time::deltaTime());
        SetPosition(at);
    }
}

Sequence PetFinish::FinishSequence() {
    if (FX_Finish) FX_Finish->Play();
    if (FX_Idle) FX_Idle->Stop(true, ParticleStop::StopEmitting);
    if (sfxNearFinish) sfxNearFinish->mute = true;
    // Fades over one second of frame time. The last pass has s at 1 or more, so the alpha ends at
    // exactly 0.
    for (float s = 0; s < 1;) {
        s += Time::deltaTime();
        if (meshRenderer) meshRenderer->SetFloat("_Alpha", Clamp01(1 - s));
        co_await NextFrame();
    }
}
