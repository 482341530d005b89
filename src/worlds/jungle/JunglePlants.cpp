/*
 * Slows, bounces or cheers as the hero meets the jungle's plants, the toucan ring and the totem.
 * Contact comes in through OnPlayerEnter, which sorts the hero from ghosts and mounts, reports
 * objective events, and then starts the slowdown or jump with its tweens and effects. The
 * interactedWithPlayer flag ties the steps together: SlowDown and the flower's bounces set it,
 * while the bush's shake and the flower's passing report read it. OnReset puts back the poses and
 * colours that the plants rest in, some of them stored earlier by OnCreate.
 */
#include "worlds/jungle/JunglePlants.h"

#include "characters/ghosts/PlayerZabuGhost.h"
#include "characters/pets/PlayerToucan.h"
#include "data/perks/PerksManager.h"
#include "data/save/SaveDataSystem.h"
#include "engine/animation/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"
#include "level/entities/RollingObstacle.h"

REGISTER(Jungle_Bush);
REGISTER(Jungle_Flower);
REGISTER(Jungle_Lianas);
REGISTER(Jungle_ToucanRing);
REGISTER(JungleTotem);

using namespace EntityRules;

namespace {

const AnimationName kBounce{"Bounce"};

/// The hero runs into a plant that slows him. Whether he was slowed.
bool SlowDown(LevelEntity& plant, PlayableCharacter& player, ObjectiveEvent hit,
              const MoveSpeedModifierConfig& config) {
    if (!IsHero(player)) return false;
    // Set before the invulnerability test, so a hero who can't be slowed still counts as having
    // touched the plant and the hit is still reported. Only the slowdown and its own event are
    // withheld.
    plant.interactedWithPlayer = true;
    Report(hit);
    if (player.isInvulnerable()) return false;
    Report(ObjectiveEvent::Hit_Slowdown);
    Game::player->MoveSpeedMultiplier(config);
    return true;
}

bool CanAlwaysHighJump() {
    return Game::perks && Game::perks->TryUsePerk(PerkId::ALWAYS_HIGHJUMP);
}

}  // namespace

void Jungle_Bush::OnCreate() {
    LevelEntity::OnCreate();
    // Kill and OnReset both return to this rotation, because a punch stopped halfway would leave
    // the bush tilted.
    shakeObjectStartRot = shakeObject->localRotation();
}

void Jungle_Bush::OnPlayerEnter(PlayableCharacter& player) {
    if (IsGhostRunner(player)) return;
    // Has to come before SlowDown, which sets interactedWithPlayer: Kill returns early on that
    // flag, so in the other order the hero's touch would not shake the bush.
    Kill(&player);
    SlowDown(*this, player, ObjectiveEvent::Hit_Bush, *_config);
}

void Jungle_Bush::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    if (interactedWithPlayer) return;
    // The old punch is stopped and the rest pose restored first, so that the new one doesn't start
    // from mid-swing.
    tiggeredSeq.Kill();
    shakeObject->SetLocalRotation(shakeObjectStartRot);
    tiggeredSeq = Tweens::PunchRotation(shakeObject, {15, 5, 5}, 0.75f, 10, 1).Unscaled();
    if (_fxHit) _fxHit->Play();
}

void Jungle_Bush::OnLevelEntityEnter(LevelEntity& levelEntity) {
    // A rolling obstacle passes no player and leaves interactedWithPlayer alone, so it can shake
    // the bush again and again until the hero has touched it.
    if (dynamic_cast<RollingObstacle*>(&levelEntity)) Kill(nullptr);
}

void Jungle_Bush::OnReset() {
    LevelEntity::OnReset();
    if (_fxHit) _fxHit->Stop(true, ParticleStop::StopEmitting);
    tiggeredSeq.Kill();
    shakeObject->SetLocalRotation(shakeObjectStartRot);
}

void Jungle_Flower::Shake() {
    Object& part = animator->object();
    shakeSeq.Kill();
    // The rest pose is this fixed rotation, used by OnReset too. Unlike the bush, the flower
    // stores none, so a local rotation authored on the animator's part is overwritten.
    part.SetLocalRotation(Quat(1, 0, 0, 0));
    shakeSeq = Tweens::PunchRotation(&part, {5, 5, 25}, 1.25f, 10, 1).Unscaled();
    if (_fxShake) _fxShake->Play();
}

void Jungle_Flower::Bounce(float height, FXRef* effect) {
    // The height counts from the flower, not from the hero. With the flower at y 2, the hero at
    // 2.5 and a height of 6, Jump gets 5.5, which aims at 8 wherever he touches it.
    Game::player->Jump(height + (position().y - Game::player->position().y));
    animator->SetTrigger(kBounce);
    if (effect) effect->Play();
}

void Jungle_Flower::OnGhostEnter(PlayerZabuGhost& ghost) {
    // A ghost runner bounces or stumbles as the hero would, with no perk, count, effect or shake.
    const ZabuState state = ghost.CurrentState();
    const bool falling =
        state == ZabuState::Fall || state == ZabuState::Glide || (state == ZabuState::Roll && ghost.isFalling());
    if (state == ZabuState::Run) return ghost.MoveSpeedMultiplier(*_configSlowdown);
    float height = 0;
    if (state == ZabuState::JumpDown) {
        height = _configJumpPad->JumpHeightDashDown;
    } else if (falling) {
        height = _configJumpPad->JumpHeight;
    } else {
        // A ghost that is rising, or rolling without falling, goes through unaffected.
        return;
    }
    ghost.Jump(height + (position().y - ghost.position().y));
}

void Jungle_Flower::OnPlayerEnter(PlayableCharacter& player) {
    // The exact type is compared, so a class derived from the ghost is not taken here and goes on
    // to the hero test.
    if (typeid(player) == typeid(PlayerZabuGhost)) return OnGhostEnter(static_cast<PlayerZabuGhost&>(player));
    if (!IsHero(player)) return;
    const PlayerZabu& hero = *Game::player;
    ZabuState state = hero.CurrentState();
    // Changes only the local copy that picks the case below. It must precede the perk test, so
    // that a falling roll can also be raised to a high jump.
    if (state == ZabuState::Roll && hero.isFalling()) state = ZabuState::Fall;
    // The state is tested first, so the perk is tried only on a fall or glide, not when he runs in
    // or is already dashing down.
    if ((state == ZabuState::Fall || state == ZabuState::Glide) && CanAlwaysHighJump()) state = ZabuState::JumpDown;
    switch (state) {
        case ZabuState::Run:
            if (SlowDown(*this, player, ObjectiveEvent::Hit_Flower, *_configSlowdown)) {
                Play3D("Jungle_Flower_Hit", position());
            }
            Shake();
            break;
        case ZabuState::Fall:
        case ZabuState::Glide:
            interactedWithPlayer = true;
            Report(ObjectiveEvent::Jump_Flower);
            Bounce(_configJumpPad->JumpHeight, _fxBounce);
            break;
        case ZabuState::JumpDown:
            interactedWithPlayer = true;
            Report(ObjectiveEvent::Jump_High);
            Report(ObjectiveEvent::Jump_Flower_High);
            Report(ObjectiveEvent::Jump_Flower);
            Bounce(_configJumpPad->JumpHeightDashDown, _fxBounceHigh);
            break;
        // Other states shake the flower without setting interactedWithPlayer, so OnPlayerPassed
        // can still report it as passed.
        default: Shake(); break;
    }
}

void Jungle_Flower::OnLevelEntityEnter(LevelEntity& levelEntity) {
    if (dynamic_cast<RollingObstacle*>(&levelEntity)) Shake();
}

void Jungle_Flower::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    Shake();
}

void Jungle_Flower::OnPlayerPassed(PlayableCharacter&) {
    if (!interactedWithPlayer) Report(ObjectiveEvent::Pass_Flower);
}

void Jungle_Flower::OnReset() {
    LevelEntity::OnReset();
    shakeSeq.Kill();
    if (_fxBounce) _fxBounce->Stop(true, ParticleStop::StopEmitting);
    if (_fxShake) _fxShake->Stop(true, ParticleStop::StopEmitting);
    animator->object().SetLocalRotation(Quat(1, 0, 0, 0));
}

void Jungle_Lianas::OnPlayerEnter(PlayableCharacter& player) {
    if (_fxHit) _fxHit->Play();
    if (!IsHero(player)) return;
    if (animator) animator->SetBool("Activated", true);
    const bool interacted = interactedWithPlayer;
    SlowDown(*this, player, ObjectiveEvent::Hit_Lianas, *_config);
    // SlowDown may have set the flag; the old value goes back, so tangling in the lianas doesn't
    // count as an interaction.
    interactedWithPlayer = interacted;
}

void Jungle_Lianas::OnReset() {
    LevelEntity::OnReset();
    if (animator) animator->SetBool("Activated", false);
    if (_fxHit) _fxHit->Stop(true, ParticleStop::StopEmitting);
}

void Jungle_ToucanRing::OnCreate() {
    LevelEntity::OnCreate();
    if (renderer) startColor = renderer->ValuesOver(renderer->materialAt()).baseTint;
}

void Jungle_ToucanRing::OnPlayerEnter(PlayableCharacter& player) {
    // Only a ridden toucan flies through it; a ghost's passes it by.
    const auto mount = player.mount();
    if (player.isGhost() || !mount || mount->riderState != ZabuState::RideBird) return;
    if (auto* toucan = dynamic_cast<PlayerToucan*>(&player)) toucan->CollectedRing();
    StartSequence(HitSequence());
    Report(ObjectiveEvent::Hit_ToucanRing);
    if (FX_Idle) FX_Idle->Stop(true, ParticleStop::StopEmitting);
    if (FX_Hit) FX_Hit->Play();
}

Sequence Jungle_ToucanRing::HitSequence() {
    for (float t = 0; t < 1;) {
        // Runs from 0 to 1 in a third of a second: at 0.05 s a frame, t grows by 0.15 and the loop
        // takes seven steps. The last t is then 1.05, which is clamped for the colour but reaches
        // the curve as it is.
        t += Time::deltaTime() * 3;
        if (renderer) renderer->SetColor("_BaseTint", Lerp(startColor, hitColor, Clamp01(t)));
        visuals->SetLocalScale(Vec3(1 + hitCurve.Evaluate(t)));
        co_await NextFrame();
    }
    if (renderer) renderer->SetColor("_BaseTint", hitColor);
}

void Jungle_ToucanRing::OnReset() {
    LevelEntity::OnReset();
    // A HitSequence still running would write its scale and tint over the values restored below.
    StopAllSequences();
    // Looked up at each reset, so a change in the saved value shows from the next one. With no
    // save data the ring stays hidden.
    object().SetActive(Game::save && Game::save->GetDataById("Upgrade_Toucan_2") > 0);
    visuals->SetLocalScale(Vec3(1));
    if (renderer) renderer->SetColor("_BaseTint", startColor);
    if (FX_Hit) FX_Hit->Stop(true, ParticleStop::StopEmittingAndClear);
    if (FX_Idle) FX_Idle->Play();
}

void JungleTotem::OnCreate() {
    LevelEntity::OnCreate();
    bulkEventRegistration = Tavrin::EventSystem::Register(this);
    if (!pickup) Log::Warning("Add pickupCollider!");
}

void JungleTotem::OnDestroy() {
    if (bulkEventRegistration) bulkEventRegistration->Unregister();
    bulkEventRegistration.reset();
}

void JungleTotem::OnSpecialItemCollected(SpecialItemCollectedEvent& event) {
    // The event tells of any special item, so the pointer decides whether it is this totem's own.
    // A totem with no pickup stays still.
    if (!pickup || event.specialItem != pickup.get()) return;
    if (animator) animator->SetTrigger("Triggered");
    if (fxTriggered) fxTriggered->Play();
}

void JungleTotem::OnReset() {
    LevelEntity::OnReset();
    if (animator) animator->SetTrigger("Idle");
    if (fxTriggered) fxTriggered->Stop(true, ParticleStop::StopEmittingAndClear);
}
