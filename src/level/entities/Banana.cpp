/*
 * Takes a banana off the track when it is picked up, pays its value and puts it back on reset. A
 * banana with a group also raises an event that carries its segment and group, and
 * ConditionalBanana counts those events until it shows its reward. Both classes hide and show by
 * switching visuals and collider together.
 */
#include "level/entities/Banana.h"

#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"
#include "level/generation/LevelSegment.h"

REGISTER(Banana);
REGISTER(ConditionalBanana);

using namespace EntityRules;

bool Banana::isCollected() const {
    // A disabled collider is the only mark of a collected banana, so a reward still waiting hidden
    // counts as collected too, and OnPlayerPassed reports nothing for it.
    return collider && !collider->enabled();
}

void Banana::Hide() {
    visuals->SetActive(false);
    collider->SetEnabled(false);
}

void Banana::OnPickup(PlayableCharacter& playableCharacter) {
    Hide();
    fxPickup->Play();
    if (fxIdle) fxIdle->Stop(true, ParticleStop::StopEmitting);
    if (pickupGroupId >= 0) {
        LevelSegment* segment = GetParentLevelSegment();
        pickupEvent.levelSegment = segment;
        pickupEvent.levelSegmentId = segment ? segment->segmentId : 0;
        pickupEvent.pickupGroupId = pickupGroupId;
        pickupEvent.CallEvent();
    }
    playableCharacter.AddPickup(_value, position(), true);
}

void Banana::OnReset() {
    LevelEntity::OnReset();
    RestoreInitialPose();
    visuals->SetActive(true);
    collider->SetEnabled(true);
    fxPickup->Stop(true, ParticleStop::StopEmittingAndClear);
    if (fxIdle) fxIdle->Play();
}

void Banana::OnPlayerPassed(PlayableCharacter&) {
    if (!isCollected()) Report(ObjectiveEvent::Pass_Banana);
}

void ConditionalBanana::OnCreate() {
    registration = Tavrin::EventSystem::Register(this);
    Banana::OnCreate();
}

void ConditionalBanana::OnDestroy() {
    if (registration) registration->Unregister();
    registration.reset();
}

void ConditionalBanana::OnReset() {
    Banana::OnReset();
    rewardPickupCount = 0;
    // Has to follow Banana::OnReset, which turns the visuals and the collider on again.
    HideReward();
    fxShow->Stop(true, ParticleStop::StopEmittingAndClear);
}

void ConditionalBanana::HideReward() {
    visuals->SetActive(false);
    collider->SetEnabled(false);
    fxHidden->Play();
}

void ConditionalBanana::ShowReward() {
    fxHidden->Stop(true, ParticleStop::StopEmittingAndClear);
    visuals->SetActive(true);
    collider->SetEnabled(true);
    fxShow->Play();
}

void ConditionalBanana::OnPickupCollected(PickupCollectedEvent& evt) {
    if (!object().activeInHierarchy() || evt.pickupGroupId != rewardGroupId) return;
    LevelSegment* segment = GetParentLevelSegment();
    if (!segment) {
        Log::Warning("ConditionalBanana '{0}' parentSegment is null. This is not supposed to happen", name());
        return;
    }
    // Two placed copies of one segment share its id, so only the very object counts.
    if (evt.levelSegmentId != segment->segmentId || evt.levelSegment != segment) return;
    // The count rises before the comparison: with a threshold of 3, two pickups only count and the
    // third shows the reward. A threshold of 0 or 1 shows it at the first.
    if (++rewardPickupCount >= rewardThreshold) ShowReward();
}
