/*
 * Handles three pickups met on pet rides: a clock that adds to the ride's time count, a shell that
 * changes the turtle's look, and a marker that only bursts. Each swaps its waiting effects for the
 * taken ones on contact, and OnReset puts them back for the next use.
 */
#include "characters/pets/PetPickups.h"

#include "characters/pets/PlayerKangaroo.h"
#include "characters/pets/PlayerTurtle.h"
#include "data/save/SaveDataSystem.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "game/audio/AudioHelper.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"

REGISTER(PickupPetTime);
REGISTER(PickupTurtleEffect);
REGISTER(PickupKangarooBoost);

using namespace EntityRules;

namespace {

constexpr float kPickupHandSpin = 600;  ///< Degrees a second.

}  // namespace

void PickupPetTime::OnReset() {
    LevelEntity::OnReset();
    const SceneManager::SceneInfo* scene =
        Game::scene ? SceneManager::GetSceneInfo(Game::scene->currentSceneId) : nullptr;
    // Stays false without a known scene, or for a ride other than the turtle's or penguin's, and
    // the clock is then switched off.
    bool placed = false;
    if (scene && petRideType == PetRideType::Turtle) placed = scene->canPlaceTurtleTimePickup;
    if (scene && petRideType == PetRideType::Penguin) placed = scene->canPlacePenguinTimePickup;
    object().SetActive(placed);
    // Showing the visuals also makes the clock collectable again, since isCollected reads nothing
    // but their active flag.
    if (visuals) visuals->SetActive(true);
    ShowPickupWaiting(FX_Idle, FX_IdleBeams, FX_Pickup);
}

void PickupPetTime::Update() {
    if (hand && !isCollected())
        hand->SetLocalRotation(hand->localRotation() * Euler(0, 0, kPickupHandSpin * Time::deltaTime()));
}

void PickupPetTime::OnPickup(PlayableCharacter& /*player*/) {
    // Keeps a second contact from counting the same clock twice. This relies on visuals being set.
    if (isCollected()) return;
    if (visuals) visuals->SetActive(false);
    ShowPickupTaken(FX_Idle, FX_IdleBeams, FX_Pickup);
    if (Game::info) ++Game::info->petRideTimeIncreaseCount;
    if (Game::audio && petRideType == PetRideType::Turtle) Game::audio->Play_2D("Pickup_TurtleClock");
    if (Game::audio && petRideType == PetRideType::Penguin) Game::audio->Play_2D("Pickup_PenguinClock");
    Report(ObjectiveEvent::Pickup_TimeClock);
}

void PickupTurtleEffect::OnReset() {
    LevelEntity::OnReset();
    object().SetActive(Game::save && Game::save->HasDataById("Upgrade_Turtle_4"));
    if (visuals) visuals->SetActive(false);
    // Pickup switches the collider off, so it must come back here.
    if (collider) collider->SetEnabled(true);
    ShowPickupWaiting(FX_Idle, FX_IdleBeams, FX_Pickup);
}

void PickupTurtleEffect::OnPickup(PlayableCharacter& player) {
    if (visuals) visuals->SetActive(false);
    if (collider) collider->SetEnabled(false);
    ShowPickupTaken(FX_Idle, FX_IdleBeams, FX_Pickup);
    auto* turtle = dynamic_cast<PlayerTurtle*>(&player);
    // Only an exact PlayerTurtle gets the new look and the sound. For a derived class or another
    // character the shell has still burst by now.
    if (!turtle || typeid(*turtle) != typeid(PlayerTurtle)) return;
    if (turtle->visuals) turtle->visuals->RandomizeVisualEffect();
    if (Game::audio) Game::audio->Play_2D("Pickup_TurtleShell");
}

void PickupKangarooBoost::OnReset() {
    LevelEntity::OnReset();
    if (visuals) visuals->SetActive(true);
    ShowPickupWaiting(FX_Idle, FX_IdleBeams, FX_Pickup);
}

void PickupKangarooBoost::OnPlayerEnter(PlayableCharacter& player) {
    // Compares the exact type, so a class derived from PlayerKangaroo passes without effect.
    if (typeid(player) != typeid(PlayerKangaroo)) return;
    if (visuals) visuals->SetActive(false);
    ShowPickupTaken(FX_Idle, FX_IdleBeams, FX_Pickup);
}
