/*
 * Drives the seal, snowman, tornado and whale of the snow world, and the wind in its snowfall.
 * Contact calls tell the hero, the penguin and ghost runners apart, so that ghosts are thrown
 * without reporting objectives or using anything up. The seal and the tornado also act in
 * FixedUpdate, one following its ice until it falls, the other waiting for the hero and then
 * moving. OnReset makes the creatures ready for another run, while the snowfall restarts on events
 * and eases its wind in Update.
 */
#include "worlds/snow/SnowCreatures.h"

#include <algorithm>
#include <cmath>

#include "characters/ghosts/PlayerZabuGhost.h"
#include "characters/pets/PlayerPenguin.h"
#include "data/perks/PerksManager.h"
#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/physics/RigidBody.h"
#include "game/GameInfo.h"
#include "game/effects/FXRef.h"
#include "game/motion/PositionFollower.h"
#include "level/entities/EntityRules.h"

REGISTER(Snow_Geyser);
REGISTER(Snow_Seal);
REGISTER(Snow_ObstacleStatic_Snowman);
REGISTER(Snow_Tornado);
REGISTER(Snow_Whale);
REGISTER(Snow_SnowFX);

using namespace EntityRules;

namespace {

const AnimationName kAnimBounce{"Bounce"};
const AnimationName kAnimReset{"Reset"};
const AnimationName kAnimIdle{"Idle"};
const AnimationName kAnimIdleSpeed{"IdleSpeed"};

/// The seal looks for the ice it lies on from this far above its belly, this far down.
constexpr float kSealGroundProbeAbove = 1;
// The ray covers 1 above to 2 below the seal's position: with the seal at y 10 it runs from 11
// down to 8. Ice that moves further than that between two fixed steps is lost, and the seal falls.
constexpr float kSealGroundProbeLength = 3;

}  // namespace

// Seal.

void Snow_Seal::OnCreate() {
    LevelEntity::OnCreate();
    groundLayerMask = {Layer::Ground, Layer::GroundTraversable};
}

// Only the look of a bounce. Callers handle the state, jump and sound themselves, and FixedUpdate
// uses it for the flop as well.
void Snow_Seal::Bounced() {
    if (animator) animator->SetTrigger(kAnimBounce);
    if (_fxBounce) _fxBounce->Play();
}

void Snow_Seal::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    const JumpPadConfig& pad = *_config;
    if (IsHero(player)) {
        if (_state != State::Idle) return;
        // Only OnReset leads back to Idle, so one toss serves the hero and the penguin together:
        // whoever comes second gets none.
        _state = State::Bounce;
        PlayerZabu& hero = *Game::player;
        // A hero who dashes or jumps into the seal isn't thrown, yet the touch is reported and the
        // seal is spent.
        if (!hero.isDashing() && !hero.isJumping()) {
            const bool high = hero.isJumpingDown();
            if (high) {
                Report(ObjectiveEvent::Jump_High);
                Report(ObjectiveEvent::Jump_Seal_High);
            }
            Report(ObjectiveEvent::Jump_Seal);
            const float height = high ? pad.JumpHeightDashDown : pad.JumpHeight;
            hero.Jump(height + (position().y - hero.position().y));
            Play3D(high ? "Snow_Seal_Jump_High" : "Snow_Seal_Jump", position());
        }
        Report(ObjectiveEvent::Hit_Animal);
        Report(ObjectiveEvent::Touched_Seal);
        Bounced();
    } else if (auto* penguin = dynamic_cast<PlayerPenguin*>(&player)) {
        if (_state != State::Idle) return;
        _state = State::Bounce;
        penguin->Jump(pad.JumpHeight + (position().y - penguin->position().y));
        Bounced();
        Play3D("Snow_Seal_Jump", position());
        Report(ObjectiveEvent::Hit_Animal);
        Report(ObjectiveEvent::Touched_Seal);
    } else if (PlayerZabuGhost* ghost = AsGhostRunner(player)) {
        const float height = ghost->isJumpingDown() ? pad.JumpHeightDashDown : pad.JumpHeight;
        // Neither reads nor changes the state, so a ghost can't use up the toss before the hero
        // arrives.
        ghost->Jump(height + (position().y - ghost->position().y));
    }
}

void Snow_Seal::FixedUpdate() {
    // Once it falls, physics moves the body; following the ice again would pull it back. A seal
    // that has bounced still rides its ice and can still fall.
    if (_state == State::Falling) return;
    const Vec3 from = position() + Vec3(0, kSealGroundProbeAbove, 0);
    if (const auto ground = Physics::Raycast(from, kDown, kSealGroundProbeLength, groundLayerMask)) {
        // It rides whatever ice it lies on.
        body->MovePosition(ground->point);
        return;
    }
    _state = State::Falling;
    Bounced();
    Play3D("Snow_Seal_Jump", position());
    // Must come before the impulses, since a kinematic body doesn't respond to them.
    body->SetKinematic(false);
    body->AddImpulse(fallImpulse);
    body->AddTorqueImpulse(fallTorque);
}

void Snow_Seal::OnPlayerPassed(PlayableCharacter& player) {
    LevelEntity::OnPlayerPassed(player);
    if (_state == State::Idle) Report(ObjectiveEvent::Pass_Seal);
}

void Snow_Seal::OnReset() {
    LevelEntity::OnReset();
    _state = State::Idle;
    body->SetKinematic(true);
    RestoreInitialPose();
    if (animator) {
        animator->Play(kAnimIdle, Random::Value());
        animator->SetFloat(kAnimIdleSpeed, Random::Range(0.4f, 1.0f));
    }
    if (_visuals) {
        _visuals->SetLocalRotation(Euler(0, static_cast<float>(Random::Range(-20, 20)), 0));
        Vec3 scale = _visuals->localScale();
        // The sign is put on the absolute value, so a mirrored scale from the last reset doesn't
        // affect this one: -1.2 can become 1.2 or stay -1.2.
        scale.x = Random::Range(0, 100) <= 50 ? -std::abs(scale.x) : std::abs(scale.x);
        _visuals->SetLocalScale(scale);
    }
}

// Snowman.

void Snow_ObstacleStatic_Snowman::OnPlayerEnter(PlayableCharacter& player) {
    ObstacleStatic::OnPlayerEnter(player);
    if (!IsHero(player)) return;
    PlayerZabu& hero = *Game::player;
    // Sweeps the hero along his velocity against the hat's collider alone. A miss means that he
    // met the body, which counts as destroying the snowman; a hit costs only the hat.
    raycastHit = hero.GetHitInfo(collider_Hat, hero.velocity());
    if (!raycastHit) {
        interactedWithPlayer = true;
        Report(ObjectiveEvent::Destroy_Snowman);
    } else if (hasHat()) {
        if (FX_Hat) FX_Hat->Play();
        // Also the record that the hat is gone: hasHat reads this active flag, so a second hit on
        // the hat does nothing until OnReset shows it again.
        visuals_Hat->SetActive(false);
        Report(ObjectiveEvent::Hit_Snowman_Hat);
        Play3D("Snow_Snowman_Lose_Hat", visuals_Hat->position());
    }
}

void Snow_ObstacleStatic_Snowman::Kill(PlayableCharacter* player) {
    ObstacleStatic::Kill(player);
    if (FX_Hat && hasHat()) FX_Hat->Play();
}

void Snow_ObstacleStatic_Snowman::OnPlayerPassed(PlayableCharacter& player) {
    ObstacleStatic::OnPlayerPassed(player);
    if (!interactedWithPlayer) Report(ObjectiveEvent::Pass_Snowman);
}

void Snow_ObstacleStatic_Snowman::OnReset() {
    ObstacleStatic::OnReset();
    if (FX_Hat) FX_Hat->Stop(true, ParticleStop::StopEmittingAndClear);
    visuals_Hat->SetActive(true);
}

// Tornado.

void Snow_Tornado::OnCreate() {
    LevelEntity::OnCreate();
    triggered = false;
}

void Snow_Tornado::FixedUpdate() {
    if (triggered) {
        SetPosition(position() - object().right() * (speed * Time::kFixedStep));
    } else if (player && position().x - player->position().x < range) {
        // The distance is signed and along x only. With a range of 20, a tornado at x 50 wakes
        // once the hero is past x 30, whatever his height, and starts to move on the next fixed
        // step.
        triggered = true;
    }
}

void Snow_Tornado::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    // Time inside doesn't add up over visits, and clearing frozePlayer lets each new entry freeze
    // him again.
    timePlayerInside.Reset();
    frozePlayer = false;
}

void Snow_Tornado::OnPlayerUpdate(PlayableCharacter& character) {
    LevelEntity::OnPlayerUpdate(character);
    // A dash puts off the check but doesn't restart the timer, so the freeze can come as soon as
    // the dash ends inside.
    if (!IsHero(character) || character.isDashing() || frozePlayer) return;
    PlayerZabu& hero = *Game::player;
    // The wait shrinks as the run speeds up: 0.2857 s at a run speed of 1, about 0.143 s at 2.
    if (hero.isFrozen() || timePlayerInside < freezeDelayDuration / RunSpeed()) return;
    // Set before the perk is tried, so the perk is asked once for each entry and, if it works,
    // covers the rest of that stay.
    frozePlayer = true;
    if (Game::perks && Game::perks->TryUsePerk(PerkId::IGNORE_FREEZE)) return;
    hero.ChangeState(ZabuState::Frozen);
    Play3D("Snow_Tornado_Freeze", position());
}

void Snow_Tornado::OnReset() {
    LevelEntity::OnReset();
    // Null until the first reset, and without a hero, in which case FixedUpdate never triggers the
    // tornado.
    player = Game::player ? &Game::player->object() : nullptr;
    SetLocalPosition(initialLocalPosition);
    triggered = false;
    frozePlayer = false;
}

// Whale.

void Snow_Whale::TouchedByHero() {
    // OnPlayerEnter and ApplyImpact can both come from one meeting; the flag keeps Hit_Animal to
    // one report until the next reset.
    if (playerTouched) return;
    playerTouched = true;
    Report(ObjectiveEvent::Hit_Animal);
}

void Snow_Whale::OnPlayerEnter(PlayableCharacter& player) {
    LevelEntity::OnPlayerEnter(player);
    const JumpPadConfig& pad = *_config;
    if (IsHero(player)) {
        interactedWithPlayer = true;
        Report(ObjectiveEvent::Jump_Whale);
        TouchedByHero();
        // The hero gets the dash-down height however he lands, the penguin the lower one. The
        // whale's own height isn't added in, as it is for the seal.
        Game::player->Jump(pad.JumpHeightDashDown);
    } else if (auto* penguin = dynamic_cast<PlayerPenguin*>(&player)) {
        Report(ObjectiveEvent::Jump_Whale);
        penguin->Jump(pad.JumpHeight);
    } else if (PlayerZabuGhost* ghost = AsGhostRunner(player)) {
        ghost->Jump(pad.JumpHeightDashDown);
        // Leaves before the spout and animation, so a ghost's bounce doesn't show on the whale.
        return;
    }
    if (FX_Bounce) FX_Bounce->PlayFrom(kBounceEffectStart);
    if (animator) animator->SetTrigger(kAnimBounce);
}

void Snow_Whale::ApplyImpact(float impact, PlayerZabu& player) {
    LevelEntity::ApplyImpact(impact, player);
    TouchedByHero();
}

void Snow_Whale::OnPlayerPassed(PlayableCharacter& player) {
    LevelEntity::OnPlayerPassed(player);
    if (!interactedWithPlayer && !playerTouched) Report(ObjectiveEvent::Pass_Whale);
}

void Snow_Whale::OnReset() {
    LevelEntity::OnReset();
    playerTouched = false;
    if (FX_Bounce) FX_Bounce->Stop(true, ParticleStop::StopEmittingAndClear);
    if (animator) animator->SetTrigger(kAnimReset);
}

// Snowfall.

void Snow_SnowFX::Start() {
    bulkEventRegistration = Tavrin::EventSystem::Register(this);
    Reset();
}

void Snow_SnowFX::OnDestroy() {
    if (bulkEventRegistration) bulkEventRegistration->Unregister();
    bulkEventRegistration.reset();
}

void Snow_SnowFX::Update() {
    timer += Time::deltaTime() * timerSpeed;
    // Closes a growing share of the gap: at a timer of 0.25, a wind of 5 heading for 13 goes to 7
    // in that frame. Once the timer reaches 1 the whole gap closes, so the wind is at its target
    // before a new one is drawn.
    snowVelocity += (snowVelocityTarget - snowVelocity) * std::clamp(timer, 0.0f, 1.0f);
    FX_Snow->SetVelocityOverLifetime({-snowVelocity, 1, 1});
    if (timer > 1) {
        timer = 0;
        snowVelocityTarget = static_cast<float>(Random::Range(5, 15));
        // A gust lasts one second divided by this speed, so between 1 and 2 seconds.
        timerSpeed = Random::Range(0.5f, 1.0f);
    }
}

void Snow_SnowFX::Reset() {
    // Events still arrive while the object is inactive; they then change nothing.
    if (!object().activeInHierarchy()) return;
    timer = 0;
    // The current wind is kept and only its target changes, so a restart eases in from the present
    // speed.
    snowVelocityTarget = static_cast<float>(Random::Range(5, 10));
    timerSpeed = Random::Range(0.5f, 1.0f);
    StartSequence(Restart());
}

Sequence Snow_SnowFX::Restart() {
    co_await EndOfFrame();
    // Comes before the clear and the replay, so that new flakes start at the follower's new place.
    // The wait for the end of the frame lets the other updates of that frame finish first.
    if (positionFollower) positionFollower->MoveToTarget();
    FX_Snow->Stop(true, ParticleStop::StopEmittingAndClear);
    FX_Snow->Play();
}
