/*
 * Runs the collectible items of a level: bonuses, the rainbow trail, the letters and the mission
 * items. A reset shows an item as waiting or hides it where it does not belong, and a touch swaps
 * its effects, grants the reward and reports objectives or sends events. The trail is the one that
 * works over time: FixedUpdate drops pickups along a spline, and the burst waits until the ride
 * has ended and enough of them were collected. Scene and run data come from Game, whose members
 * are tested for null before use.
 */
#include "level/entities/Pickups.h"

#include "engine/animation/ParticleEmitter.h"
#include "engine/physics/spline/SplineFollower.h"
#include "engine/render/Renderer.h"
#include "game/GameInfo.h"
#include "game/SceneManager.h"
#include "game/effects/FXRef.h"
#include "game/effects/ParticlePickup.h"
#include "level/entities/EntityRules.h"
#include "services/Analytics.h"

REGISTER(PickupGoldenBanana);
REGISTER(PickupMagnet);
REGISTER(PickupRainbowBurst);
REGISTER(PickupRainbowPath);
REGISTER(PickupZABULetter);
REGISTER(PickupCandycane);
REGISTER(PickupSnowCrystal);
REGISTER(PickupArtifact);
REGISTER(PickupDiamond);
REGISTER(PickupLostGiftbox);

using namespace EntityRules;

namespace {

constexpr int kLetterDistance = 150;  ///< Displayed metres into a world before its letter may show.
// Also the order in which the letters are offered: OnReset takes the first one not yet collected.
constexpr std::array kLetterOrder{ZABULetter::Z, ZABULetter::A, ZABULetter::B, ZABULetter::U};

SceneId CurrentScene() {
    return Game::scene ? Game::scene->currentSceneId : SceneId::None;
}

const SceneManager::SceneInfo* CurrentSceneInfo() {
    // The result may be null, so each caller tests it before reading a field.
    return SceneManager::GetSceneInfo(CurrentScene());
}

void Announce(SpecialItemCollectedEvent& event, LevelEntity& item) {
    // The event object belongs to the pickup and is used again, so the item is filled in before
    // each call.
    event.specialItem = &item;
    event.CallEvent();
}

/// A bonus that waits with its model shown, its sparks and beams playing.
void ShowBonusWaiting(Object& graphics, ParticleEmitter& sparks, ParticleEmitter& beams, ParticleEmitter& taken) {
    graphics.SetActive(true);
    beams.Play();
    sparks.Play();
    taken.Stop(ParticleStop::StopEmittingAndClear);
}

/// A bonus taken: its model gone, its sparks let die out, its beams cleared and its burst played.
void ShowBonusTaken(Object& graphics, ParticleEmitter& sparks, ParticleEmitter& beams, ParticleEmitter& taken) {
    graphics.SetActive(false);
    sparks.Stop(ParticleStop::StopEmitting);
    beams.Stop(ParticleStop::StopEmittingAndClear);
    taken.Play();
}

}  // namespace

void PickupGoldenBanana::OnPlayerEnter(PlayableCharacter& player) {
    // Ghosts of any kind take nothing.
    if (player.isGhost() || interactedWithPlayer) return;
    if (player.isDead() || player.isTransitioning() || !player.isControlling()) return;
    // Marked before the reward is given, so that a second entry returns early and cannot activate
    // the powerup again.
    interactedWithPlayer = true;
    if (Game::info) Game::info->powerupGoldenBanana.Activate();
    ShowBonusTaken(*graphics, *pIdleSparks, *pIdleBeams, *pComplete);
    Play3D("Pickup_GoldenBanana", position());
    Report(ObjectiveEvent::Pickup_GoldenBanana);
    Report(ObjectiveEvent::Pickup_Bonus);
    Announce(pickupEvent, *this);
}

void PickupGoldenBanana::OnReset() {
    LevelEntity::OnReset();
    ShowBonusWaiting(*graphics, *pIdleSparks, *pIdleBeams, *pComplete);
}

void PickupMagnet::OnPlayerEnter(PlayableCharacter& player) {
    if (!IsHero(player)) return;
    Game::player->SetPickupMagnetActive(true);
    visuals->SetActive(false);
    ShowPickupTaken(FX_Idle, FX_IdleBeams, FX_Pickup);
    Report(ObjectiveEvent::Pickup_Magnet);
    Report(ObjectiveEvent::Pickup_Bonus);
    Announce(pickupEvent, *this);
}

void PickupMagnet::OnReset() {
    visuals->SetActive(true);
    ShowPickupWaiting(FX_Idle, FX_IdleBeams, FX_Pickup);
}

void PickupRainbowBurst::OnCreate() {
    LevelEntity::OnCreate();
    // The authored speeds are kept because each pickup overwrites them. Scaling from these
    // originals stops the speed modifier from compounding over several pickups.
    initialStartSpeedMin = pickupBurst->particleSystem->speed.min;
    initialStartSpeedMax = pickupBurst->particleSystem->speed.max;
    pickupBurst->onPickupCollected.Connect(this, [] { Report(ObjectiveEvent::Pickup_BananaFromRainbowOrMulti); });
}

void PickupRainbowBurst::OnPlayerEnter(PlayableCharacter& player) {
    // Ghosts of any kind take nothing.
    if (player.isGhost()) return;
    const SceneId scene = CurrentScene();
    // In these two scenes the bananas are paid straight to the player. Elsewhere they fly out as
    // particles and are collected one by one.
    if (scene != SceneId::Level_Underwater && scene != SceneId::Level_Treetops) {
        const float m = Game::info ? Game::info->globalSpeedModifier() : 1;
        // With authored speeds of 4 to 6 and a modifier of 1.5, the burst flies at 6 to 9.
        pickupBurst->particleSystem->speed = {initialStartSpeedMin * m, initialStartSpeedMax * m};
        // The receiver is set before the spawn, so that the new particles have someone to go to.
        pickupBurst->SetPlayer(&player, player.attachedPlayer);
        pickupBurst->SpawnPickup(burstBananas);
    } else {
        player.AddPickup(burstBananas, position(), true);
    }
    ShowBonusTaken(*graphics, *pIdleSparks, *pIdleBeams, *pComplete);
    Play3D("Pickup_Rainbow_Finish", position());
    Report(ObjectiveEvent::Pickup_RainbowBanana);
    Report(ObjectiveEvent::Pickup_Bonus);
    Announce(pickupEvent, *this);
}

void PickupRainbowBurst::OnReset() {
    ShowBonusWaiting(*graphics, *pIdleSparks, *pIdleBeams, *pComplete);
}

void PickupRainbowPath::OnCreate() {
    LevelEntity::OnCreate();
    totalDistance = _spline->spline().length();
    // Nothing is dropped from here on, which leaves the last stretch, one spacing long, empty.
    endDistance = totalDistance - pickupSpacing;
    _spline->onEndReached.Connect(this, [this] { OnComplete(); });
    pickupTrail->onPickupCollected.Connect(this, [this] { OnPickupCollected(); });
    pickupBurst->particleSystem->color.Fill(gradient.Evaluate(Random::looks.Value()));
}

void PickupRainbowPath::OnPlayerEnter(PlayableCharacter& player) {
    if (!IsHero(player)) return;
    pickupTrail->SetPlayer(&player, player.attachedPlayer);
    pickupBurst->SetPlayer(&player, player.attachedPlayer);
    state = State::Move;
}

void PickupRainbowPath::OnComplete() {
    state = State::Complete;
    // The ride may end before or after the last pickup is collected, so both callbacks try the
    // burst and whichever completes the conditions sets it off.
    TryBurst();
}

void PickupRainbowPath::OnPickupCollected() {
    ++pickupsCollected;
    TryBurst();
}

void PickupRainbowPath::TryBurst() {
    // The test for zero spawned pickups also guards the division below.
    if (state != State::Complete || pickupsSpawned <= 0) return;
    // Nine tenths are enough. Of 20 dropped, 18 set off the burst and 17 do not.
    if (static_cast<float>(pickupsCollected) / static_cast<float>(pickupsSpawned) < 0.9f) return;
    // Leaving Complete makes the burst happen once, although pickups collected later still call
    // this method.
    state = State::Idle;
    pickupBurst->SpawnPickup(burstBananas);
    pComplete->Play();
    graphics->SetActive(false);
    Play3D("Pickup_Rainbow_Finish", position());
    Report(ObjectiveEvent::Pickup_RainbowBanana);
    Report(ObjectiveEvent::Pickup_Bonus);
}

void PickupRainbowPath::FixedUpdate() {
    // The colour goes round the rainbow once a second.
    const Color color = gradient.Evaluate(std::fmod(Time::fixedTime(), 1.0f));
    // Done before the state is tested, so the model changes colour while it waits as well.
    if (graphicsRenderer) graphicsRenderer->SetColor("_BaseTint", color);
    if (state != State::Move) return;
    const float step = speed * Time::kFixedStep * (Game::info ? Game::info->globalSpeedModifier() : 1);
    _spline->Move(step);
    movedDistance += step;
    // The next drop is measured from where the last one really fell, so gaps are never shorter
    // than the spacing but may be a little longer. With a spacing of 2 and steps of 0.3, pickups
    // fall at 2.1 and 4.2.
    if (movedDistance >= placeDistance + pickupSpacing && movedDistance < endDistance) {
        placeDistance = movedDistance;
        pickupTrail->particleSystem->color.Fill(color);
        pickupTrail->SpawnPickup(1);
        ++pickupsSpawned;
    }
}

void PickupRainbowPath::OnReset() {
    state = State::Idle;
    pickupsSpawned = pickupsCollected = 0;
    movedDistance = placeDistance = 0;
    _spline->Restart();
    _spline->SetLocalPosition(Vec3(0));
    graphics->SetActive(true);
    pComplete->Stop(ParticleStop::StopEmittingAndClear);
}

void PickupZABULetter::OnDestroy() {
    if (bulkEventRegistration) bulkEventRegistration->Unregister();
    bulkEventRegistration.reset();
}

void PickupZABULetter::SetVisible(bool visible) {
    _isVisible = visible;
    visuals->SetActive(visible);
    collider->SetEnabled(visible);
    if (visible) {
        // It listens only while visible, and the check keeps a second call from registering it
        // twice.
        if (!bulkEventRegistration) bulkEventRegistration = Tavrin::EventSystem::Register(this);
        if (fxIdle) fxIdle->Play();
        return;
    }
    if (bulkEventRegistration) bulkEventRegistration->Unregister();
    bulkEventRegistration.reset();
    if (fxIdle) fxIdle->Stop(true, ParticleStop::StopEmittingAndClear);
    if (fxPickup) fxPickup->Stop(true, ParticleStop::StopEmittingAndClear);
}

void PickupZABULetter::OnReset() {
    GameInfo* info = Game::info;
    // A letter needs champion mode, enough distance in this level, no extended dash and no letter
    // already taken in this scene.
    const bool mayShow =
        Game::isGameModeChampion() && info && info->distanceTraveledCurrentLevel() >= kLetterDistance &&
        !(Game::player && Game::player->isExtededDashing()) && !info->levels.HasCollectedZabuLetter(CurrentScene());
    ZABULetter next = ZABULetter::None;
    if (mayShow) {
        for (const ZABULetter letter : kLetterOrder) {
            // With Z and A collected, this stops at B. With all four collected, next stays None
            // and the item hides.
            if (!HasAll(info->ZABULettersCollected, letter)) {
                next = letter;
                break;
            }
        }
    }
    if (next == ZABULetter::None) {
        SetVisible(false);
        return;
    }
    currentLetter = next;
    for (const LetterInfo& shown : letterInfos) {
        if (shown.model) shown.model->SetActive(shown.letter == currentLetter);
    }
    SetVisible(true);
}

void PickupZABULetter::OnPickup(PlayableCharacter&) {
    // Hiding comes first because it also clears fxPickup, which would cut off the effect if it
    // were played earlier.
    SetVisible(false);
    if (Game::info) {
        Game::info->SetZABULetterCollected(currentLetter);
        Game::info->levels.SetCollectedZABULetter(CurrentScene(), true);
    }
    pickupEvent.letter = currentLetter;
    pickupEvent.CallEvent();
    // Read after the letter is stored, so that the fourth one already counts towards the full set.
    const bool all = Game::info && Game::info->hasCollectedAllZabuLetters();
    if (fxPickup) fxPickup->Play();
    if (Game::audio) Game::audio->Play_2D(all ? "Pickup_ZabuLetter_Complete" : "Pickup_ZabuLetter");

    using Analytics::EventType;
    const int64_t distance = Game::info ? Game::info->distanceTraveledTotal() : 0;
    const auto letterEvent = [](ZABULetter letter) {
        switch (letter) {
            case ZABULetter::Z: return EventType::CollectZABULetter_Z;
            case ZABULetter::A: return EventType::CollectZABULetter_A;
            case ZABULetter::B: return EventType::CollectZABULetter_B;
            // None would land here as U, so it is ruled out before the call below.
            default: return EventType::CollectZABULetter_U;
        }
    };
    if (currentLetter != ZABULetter::None) Analytics::Send(letterEvent(currentLetter), "distance", distance);
    if (all) Analytics::Send(EventType::CollectZABULetter_ALL, "distance", distance);
}

void PickupZABULetter::OnPickupZABULetter(PickupZABULetterEvent& event) {
    // Other visible copies of the same letter vanish when one is taken. The one just picked up has
    // already stopped listening.
    if (_isVisible && event.letter == currentLetter) SetVisible(false);
}

void MissionCollectible::OnReset() {
    LevelEntity::OnReset();
    const bool present = isPresent();
    // An item that does not belong in this scene is switched off as a whole, and its effects are
    // never started.
    object().SetActive(present);
    if (!present) return;
    visuals->SetActive(true);
    ShowPickupWaiting(FX_Idle, FX_IdleBeams, FX_Pickup);
}

void MissionCollectible::OnPickup(PlayableCharacter&) {
    // A second touch after collection neither replays the effects nor reports the objective again.
    if (isCollected()) return;
    visuals->SetActive(false);
    ShowPickupTaken(FX_Idle, FX_IdleBeams, FX_Pickup);
    Report(objective());
}

bool PickupCandycane::isPresent() const {
    const auto* info = CurrentSceneInfo();
    // Without scene info it counts as absent. The artifact and the giftbox below follow the same
    // rule with flags of their own.
    return info && info->canPlaceCandycanePickup;
}

bool PickupArtifact::isPresent() const {
    const auto* info = CurrentSceneInfo();
    return info && info->canPlaceTreasureMapArtifactPickup;
}

bool PickupLostGiftbox::isPresent() const {
    const auto* info = CurrentSceneInfo();
    return info && info->canPlaceLostGiftboxPickup;
}
