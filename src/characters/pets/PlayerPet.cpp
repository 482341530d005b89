/*
 * Carries the bookkeeping that pet rides share: ResetRide puts the pet back to waiting, StartRide
 * sets up the magnet and the hint for a mounted hero, EndRide counts the ride, and Die lets the
 * rider go. A pet's own class calls these as it resets, attaches, detaches and dies. What differs
 * between pets comes from ride(), so sounds, objectives and events follow from that one record.
 */
#include "characters/pets/PlayerPet.h"

#include "characters/PlayerPickupAttractor.h"
#include "data/objectives/ObjectivesManager.h"
#include "data/perks/PerksManager.h"
#include "data/stats/StatsManager.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "game/Game.h"
#include "game/GameInfo.h"
#include "game/audio/AudioHelper.h"
#include "game/camera/LevelCamera.h"
#include "level/generation/LevelSegmentController.h"
#include "services/Analytics.h"
#include "services/AnalyticsEvents.h"
#include "ui/framework/UI.h"
#include "ui/hud/UIHud.h"

namespace {

/// The magnet lingers this long after a pet is knocked out of the air, for the bananas already on their way.
constexpr float kMagnetOffDelay = 3;

template <class Event>
void ReportRide(float seconds) {
    Analytics::Report<Event>(seconds);
}

}  // namespace

std::optional<PlayableCharacter::Mount> PlayerPet::mount() const {
    return Mount{.riderState = ride().riderState, .objective = ride().rideObjective};
}

void PlayerPet::PlayEffect(ParticleEmitter* effect) {
    if (effect) effect->Play();
}

void PlayerPet::Report(ObjectiveEvent objectiveEvent) {
    if (Game::objectives) Game::objectives->Progress(objectiveEvent);
}

void PlayerPet::PlaySound(std::string_view what) const {
    if (Game::audio) Game::audio->Play_2D(Format("{0}_{1}", ride().soundPrefix, what));
}

void PlayerPet::ResetRide(int freeHits) {
    freeHit.Initialize(freeHits, ride().type);
    if (_pickupAttractor) _pickupAttractor->SetActivePickupAttractor(false);
    // Without statistics this comes out true, and the second test of Game::stats below then keeps
    // the hint hidden.
    const bool neverRidden = !Game::stats || Game::stats->GetStatCount(ride().mountStat) <= 0;
    if (hintPetRide) hintPetRide->SetActive(neverRidden && Game::stats);
    Analytics::Report<Analytics::PetSpawnedEvent>(std::string(ride().analyticsName));
}

void PlayerPet::CheckPassedWhileWaiting() {
    if (CheckPlayerPassed()) Report(ride().passObjective);
}

void PlayerPet::StartRide(bool announceFreeHits) {
    if (announceFreeHits) freeHit.Refresh();
    // The perk is asked once, as the ride starts; if it declines, the magnet is switched off
    // explicitly.
    const bool magnet = Game::perks && Game::perks->TryUsePerk(PerkId::PET_RIDE_MAGNET);
    if (_pickupAttractor) _pickupAttractor->SetActivePickupAttractor(magnet);
    if (hintPetRide) hintPetRide->SetActive(false);
    PlaySound("Mount");
}

void PlayerPet::EndRide() {
    if (UI::hud) UI::hud->RemoveInGameLayoutStyle(ride().hudFlag);
    const float seconds = timeSinceLastAttachedPlayer;
    // Each kind of ride has its own event type, so the runtime value must be matched to a template
    // argument; a new PetRideType needs a case here or its rides go unreported.
    switch (ride().type) {
        case PetRideType::Toucan: ReportRide<Analytics::ToucanRideEvent>(seconds); break;
        case PetRideType::Boar: ReportRide<Analytics::BoarRideEvent>(seconds); break;
        case PetRideType::Snake: ReportRide<Analytics::SnakeRideEvent>(seconds); break;
        case PetRideType::Penguin: ReportRide<Analytics::PenguinRideEvent>(seconds); break;
        case PetRideType::Turtle: ReportRide<Analytics::TurtleRideEvent>(seconds); break;
        case PetRideType::Kangaroo: ReportRide<Analytics::KangarooRideEvent>(seconds); break;
        case PetRideType::None: break;
    }
}

void PlayerPet::PlayHitFeedback() {
    if (Game::levelCamera) Game::levelCamera->Shake();
    PlaySound("Hit");
}

void PlayerPet::Die(CollisionFlag collisionFlags, bool magnetOffLater) {
    timeSinceLastKilled.Reset();
    if (attachedPlayer) {
        DetachPlayer(*attachedPlayer, DetachType::PetDismount, true);
        PlaySound("Death");
    }
    if (!_pickupAttractor) return;
    // A ride that ends without a collision arrives here with None, and its magnet goes at once.
    if (magnetOffLater && collisionFlags != CollisionFlag::None) {
        _pickupAttractor->SetActivePickupAttractor(false, kMagnetOffDelay);
    } else {
        _pickupAttractor->SetActivePickupAttractor(false);
    }
}

void PlayerPet::OnPickNextLevelSegment(LevelPickNextSegmentEvent& /*event*/) {
    if (!shouldPlacePetFinish() || !Game::info) return;
    Log::Info("Placed pet finish after {0:0.00} seconds. Target: {1}s", static_cast<float>(timeSinceLastAttachedPlayer),
              Game::info->petRideDuration());
    if (Game::level) Game::level->PlacePetRideFinish();
}

void PlayerPet::StepOverOrDuckUnderOnDash(float distance, float stepUp) {
    const std::optional<CastHit> hit = PredictGroundCollision({distance, 0, 0});
    if (!hit || !hit->collider) return;
    const float y = position().y;
    const float origin = hit->collider->object().position().y;
    const Vec3 offset = config().colliderOffset;
    // A hit point of exactly zero is handled here too, so the other branch never takes a height
    // from it.
    if (positionCenter().y - origin >= 0 || hit->point == Vec3(0)) {
        const float target = origin + offset.y - config().colliderRadius;
        // With a stepUp of 0.5, a pet at height 1 is lifted to a target of 1.4 but left where it
        // is for one of 1.6.
        if (target > y && target - y <= stepUp) controller().MoveTo({position().x, target, position().z});
    } else {
        // Brings the top of the collider level with the hit: for a point at 3, an offset of 0.5
        // and a radius of 0.4 the pet goes to 2.1. There is no limit on how far down.
        controller().MoveTo({position().x, hit->point.y - offset.y - config().colliderRadius, position().z});
    }
}
