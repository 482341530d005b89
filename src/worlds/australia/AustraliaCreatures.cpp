/*
 * Runs a koala and a spider as small state machines stepped at the fixed rate, and reports what
 * the hero does to them. The koala moves its own body, going from Idle through Climb and Fall to
 * Land as the hero nears. The spider follows a path worked out from the clock while idle, and
 * becomes a falling physics body once its thread is cut. In both, interactedWithPlayer marks a
 * creature the hero has dealt with, which withholds the report for passing it. OnReset undoes what
 * states, tweens and kills changed, so that each can start over from Idle.
 */
#include "worlds/australia/AustraliaCreatures.h"

#include <algorithm>
#include <cmath>

#include "characters/entities/WorldCollider.h"
#include "characters/ghosts/PlayerZabuGhost.h"
#include "data/perks/PerksManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Trail.h"
#include "engine/physics/RigidBody.h"
#include "foundation/DampedSpringMotionCopier.h"
#include "foundation/SafetyExtensions.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"

REGISTER(Australia_Koala);
REGISTER(Australia_Tree);
REGISTER(Australia_Spider);

using namespace EntityRules;
using SafetyExtensions::SetActiveSafe;

namespace {

const AnimationName kCreatureIdle{"Idle"};
const AnimationName kKoalaClimb{"Climb"};
const AnimationName kKoalaJump{"Jump"};
const AnimationName kCreatureDead{"Dead"};
const AnimationName kSpiderFall{"Fall"};
const AnimationName kSpiderBounce{"Bounce"};

}  // namespace

// ---- The koala

void Australia_Koala::OnCreate() {
    LevelEntity::OnCreate();
    // The authored pose is taken once, and before ForceState below, because entering Idle puts the
    // visuals back to it. A second call must not store a pose that climbing has moved.
    if (!visualTransformSet) {
        _startingRotation = visuals->localRotation();
        _startingPosition = visuals->localPosition();
        visualTransformSet = true;
    }
    fsm.CreateState(
        State::Idle, [this](float dt) { StateIdleUpdate(dt); }, [this] { StateIdleEnter(); });
    fsm.CreateState(State::Climb, [this](float dt) { StateClimbUpdate(dt); });
    fsm.CreateState(
        State::Fall, [this](float dt) { StateFallUpdate(dt); }, [this] { StateFallEnter(); });
    fsm.CreateState(
        State::Land, {}, [this] { StateLandEnter(); }, [this] { StateLandExit(); });
    fsm.CreateState(State::Dead, [this](float dt) { StateDeadUpdate(dt); });
    fsm.ForceState(State::Idle);
}

void Australia_Koala::FixedUpdate() {
    fsm.UpdateState(Time::kFixedStep);
}

// Measured along x alone. Without a hero the result is infinite, so the koala stays idle. Once he
// is past, it is negative and still counts as within range.
float Australia_Koala::distanceToPlayer() const {
    const Object* hero = target ? target.get() : (Game::player ? &Game::player->object() : nullptr);
    return hero ? position().x - hero->position().x : kInfinity;
}

float Australia_Koala::distanceOfFall() const {
    return startFallPosition.y - _body->position().y;
}

void Australia_Koala::StateIdleEnter() {
    StopFx(FX_Landed, ParticleStop::StopEmittingAndClear);
    StopFx(FX_Destroyed, ParticleStop::StopEmittingAndClear);
    // Killed before the rotation is set, or a running wobble would go on writing over it.
    punch.Kill();
    visuals->SetLocalRotation(_startingRotation);
    Vec3 scale = visuals->localScale();
    // Mirrors the koala about half the time. The absolute value keeps the last draw's sign out of
    // it.
    scale.x = Random::Range(0, 100) <= 50 ? -std::abs(scale.x) : std::abs(scale.x);
    visuals->SetLocalScale(scale);
    visuals->SetLocalPosition(_startingPosition);
    animator->CrossFade(kCreatureIdle, 0);
}

void Australia_Koala::StateIdleUpdate(float /*deltaTime*/) {
    if (distanceToPlayer() < rangeClimbing) {
        fsm.ForceState(State::Climb);
        animator->Play(kKoalaClimb);
    }
}

// Only the visuals rise, at 2 units a second; the body stays put. With the default ranges the
// climb starts when the hero is less than 35 away and ends under 20.
void Australia_Koala::StateClimbUpdate(float deltaTime) {
    visuals->SetLocalPosition(visuals->localPosition() + kUp * (2 * deltaTime));
    if (distanceToPlayer() < rangeFall) {
        // A plain drop starts from rest. ApplyImpact enters Fall with a speed of its own, so
        // StateFallEnter must not clear it.
        velocity.y = 0;
        fsm.ForceState(State::Fall);
        Play3D("Australia_Koala_Fall", position());
    }
}

// The fall is measured from here, so a koala knocked down after landing starts a new count. Coming
// from Land, it keeps its lying pose.
void Australia_Koala::StateFallEnter() {
    startFallPosition = _body->position();
    if (fsm.PreviousStateID() != State::Land) animator->Play(kKoalaJump, 0.0f);
}

void Australia_Koala::StateFallUpdate(float deltaTime) {
    // Closes a share of the gap that climbing opened between visuals and body; the clamp keeps a
    // long step from overshooting.
    visuals->SetLocalPosition(Lerp(visuals->localPosition(), Vec3(), Clamp01(10 * deltaTime)));
    velocity.y -= 1.5f * deltaTime;
    // Ground is ignored for the first 2 units, which lets a dive push a landed koala through the
    // ground it lies on. Leaving at just over 0.5 a step, it is past 2 after four steps, and then
    // the ray looks for a lower surface.
    if (distanceOfFall() > 2) {
        const LayerMask ground = LayerMask(Layer::Ground) | LayerMask(Layer::GroundTraversable);
        if (const auto hit = Physics::Raycast(_body->position(), kDown, groundCheckDistance + velocity.y, ground)) {
            groundHitPosition = hit->point;
            fsm.ForceState(State::Land);
            return;
        }
    }
    // With no ground within 30 of where it let go, it stops where it is.
    if (distanceOfFall() < 30) _body->SetPosition(_body->position() + Vec3(0, velocity.y, 0));
}

void Australia_Koala::StateLandEnter() {
    const Vec3 at = _body->position();
    // Snaps the body down to the hit, which the last step may have left below it. With the default
    // groundCheckDistance of 2 the offset is zero.
    _body->SetPosition({at.x, groundHitPosition.y + groundCheckDistance - 2, at.z});
    SetActiveSafe(collisionGround.get(), true);
    if (FX_Landed) FX_Landed->Play();
    animator->Play(kCreatureDead, 0.0f);
    Play3D("Australia_Koala_Hit_Ground", _body->position());
}

void Australia_Koala::StateLandExit() {
    SetActiveSafe(collisionGround.get(), false);
}

// Velocity is in units per step and is added whole, while the spin is in degrees per second and
// must be scaled. There is no ground test, so the flight goes on until a reset.
void Australia_Koala::StateDeadUpdate(float deltaTime) {
    velocity.y -= 1.2f * deltaTime;
    _body->SetPosition(_body->position() + velocity);
    _body->SetRotation(_body->rotation() * Euler(angularVelocity * deltaTime));
}

void Australia_Koala::Wobble() {
    punch.Kill();
    punch = Tweens::PunchRotation(visuals, {10, 10, 15}, 0.75f, 10, 1);
}

void Australia_Koala::ApplyImpact(float /*impact*/, PlayerZabu& player) {
    if (interactedWithPlayer) return;
    interactedWithPlayer = true;
    // The dive is tested first, so that it spends no charge of the high-jump perk. An ordinary
    // landing gives no jump here, only a report, a sound and the wobble.
    if (player.CurrentState() == ZabuState::JumpDown || TryHighJumpPerk()) {
        velocity.y = -0.5f;
        fsm.ForceState(State::Fall);
        player.Jump(_configJumpPad->JumpHeightDashDown);
        Report(ObjectiveEvent::Jump_Koala);
        Report(ObjectiveEvent::Jump_Koala_High);
        Play3D("Australia_Koala_Jump_High", _body->position());
    } else {
        Report(ObjectiveEvent::Jump_Koala);
        Play3D("Australia_Koala_Jump", _body->position());
        Wobble();
    }
    Report(ObjectiveEvent::Hit_Animal);
}

void Australia_Koala::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    // A death already queued must not be reported twice.
    if (fsm.NextState() && fsm.NextState()->StateID == State::Dead) return;
    SetActiveSafe(collisionHazard.get(), false);
    SetActiveSafe(collisionGround.get(), false);
    // Without a player the colliders are off, but the koala keeps its state and nothing is
    // reported.
    if (!player) return;
    interactedWithPlayer = true;
    if (currentState() != State::Dead) {
        fsm.ChangeState(State::Dead);
        const Vec3 push = player->velocity();
        // The player's speed carries over with a random lift under a cap: a push.y of 0.1 gives
        // 0.45 to 0.75, cut to at most 0.5.
        velocity = {push.x, std::min(push.y + Random::Range(0.35f, 0.65f), 0.5f), push.z + Random::Range(-0.5f, -0.1f)};
        angularVelocity = {90, 90, -360};
    }
    Report(ObjectiveEvent::Destroy_Obstacle);
    Report(ObjectiveEvent::Destroy_ObstacleLiving);
    Report(ObjectiveEvent::Destroy_Koala);
    Report(ObjectiveEvent::Hit_Animal);
    if (FX_Destroyed) FX_Destroyed->Play();
    Wobble();
}

void Australia_Koala::OnPlayerPassed(PlayableCharacter& /*player*/) {
    if (!interactedWithPlayer) Report(ObjectiveEvent::Pass_Koala);
}

void Australia_Koala::OnReset() {
    LevelEntity::OnReset();
    velocity = {};
    angularVelocity = {};
    target = Game::player ? &Game::player->object() : nullptr;
    // The body falls and flies apart from the entity, whose own position stays the reference for
    // the ranges.
    _body->SetPosition(position());
    _body->SetRotation(Quat());
    visuals->SetLocalRotation(_startingRotation);
    visuals->SetLocalPosition(_startingPosition);
    SetActiveSafe(collisionHazard.get(), true);
    SetActiveSafe(collisionGround.get(), false);
    fsm.ForceState(State::Idle);
}

void Australia_Tree::OnCreate() {
    if (koalaCollider) koalaCollider->SetEnabled(false);
}

// ---- The spider

float Australia_Spider::angle() const {
    // The swing to each side, from half the distance over the length: with 10 and 15, atan(5 / 15)
    // is about 18.4 degrees.
    return std::atan2(distance * 0.5f, length) * kRadToDeg;
}

void Australia_Spider::OnCreate() {
    LevelEntity::OnCreate();
    // Where it rests until its segment first puts it in order.
    timeStart = Time::fixedTime();
    initialPosition = posCenter() + posDistance();
    fsm.CreateState(State::Idle, [this](float dt) { StateIdleUpdate(dt); });
    fsm.CreateState(State::Dead, [this](float dt) { StateDeadUpdate(dt); });
    fsm.CreateState(State::Fall, [this](float dt) { UpdateWebStringMovement(dt); });
    fsm.ForceState(State::Idle);
}

void Australia_Spider::FixedUpdate() {
    fsm.UpdateState(Time::kFixedStep);
}

void Australia_Spider::StateIdleUpdate(float /*deltaTime*/) {
    // Turns time into a wave from 0 to 1 and back. t grows by 1 in 2 * duration seconds, u wraps
    // it into 0 to 2, and p folds that: 0.5 gives 0.5, 1 gives 1, 1.5 gives 0.5. The default
    // offset of 1 therefore starts at the far end. Using floor keeps u from going negative with a
    // negative offset.
    const float t = (Time::fixedTime() - timeStart) / (2 * duration) + offset;
    const float u = t - 2 * std::floor(t / 2);
    const float p = 1 - std::abs(std::clamp(u, 0.0f, 2.0f) - 1);
    const float b = Clamp01(moveEase.Evaluate(p));
    Vec3 at = body->position();
    switch (movement) {
        case Movement::Vertical:
            at = initialPosition + Lerp(kUp * distance, kDown * distance, b);
            body->MovePosition(at);
            if (moveOffset) moveOffset->SetPosition(at);
            // The thread stretches to keep reaching the spider. With length 15 and distance 10 it
            // is 5 long at the top (b = 0) and 25 at the bottom (b = 1).
            webstring->SetLocalScale({0.2f, (length - distance) + b * 2 * distance, 1});
            break;
        case Movement::Swing: {
            const Quat turn = AngleAxis(std::lerp(-angle(), angle(), b), kForward);
            at = posCenter() + turn * posDistance();
            body->MovePosition(at);
            body->MoveRotation(turn);
            if (moveOffset) moveOffset->SetPosition(at);
            webstring->SetRotation(turn);
            break;
        }
        case Movement::None: at = body->position(); break;
    }
    // After any contact that set the flag, even an ordinary bounce, the thread can no longer be
    // cut.
    if (interactedWithPlayer) return;
    float cut = length;
    if (DetectPlayerDashThroughWebString(posCenter(), at, cut)) CutThread(cut);
}

bool Australia_Spider::DetectPlayerDashThroughWebString(Vec3 anchor, Vec3 spider, float& cutDistance) const {
    cutDistance = length;
    const PlayerZabu* hero = Game::player.get();
    if (!hero || !hero->isDashing()) return false;
    // Projects the hero's centre onto the thread's line and compares the gap with his radius. With
    // the spider 15 straight below the anchor and the hero 6 below it, 0.3 aside, with radius 0.5,
    // the cut is at 6, and 0.09 is within 0.25, so it hits. A spider at the anchor gives no
    // direction, hence the guard against dividing by zero.
    const Vec3 s = spider - anchor;
    const Vec3 h = hero->positionCenter() - anchor;
    const float along = LengthSquared(s);
    const Vec3 projection = along < std::numeric_limits<float>::min() ? Vec3() : s * (Dot(h, s) / along);
    // The line runs on beyond the thread, so points above the anchor or more than length below it
    // are refused.
    if (projection.y < -length || projection.y > 0) return false;
    cutDistance = -projection.y;
    const float radius = hero->config().colliderRadius;
    return LengthSquared(h - projection) <= radius * radius;
}

// Takes the spider off its idle path and hands it to physics. The flag stops further tests against
// the hero, and with colliderJump off the back is no longer a pad.
void Australia_Spider::CutThread(float cutDistance) {
    interactedWithPlayer = true;
    fsm.ChangeState(State::Fall);
    collider->SetEnabled(true);
    colliderJump->SetEnabled(false);
    body->SetKinematic(false);
    body->SetUseGravity(true);
    const float push = Game::player ? Game::player->velocity().x : 0;
    body->SetVelocity({push * 5, -5, 0});
    SetActiveSafe(eventTriggerOver.get(), false);
    SetActiveSafe(eventTriggerOverSwing.get(), false);
    Report(ObjectiveEvent::Destroy_SpiderWebstring);

    threadTween.Kill();
    // The tween drives y alone: a cut at 6 starts at 7 and springs back to 6 in 1.5 seconds. An
    // earlier tween is killed first, as both would write the scale.
    const Vec3 scale = webstring->localScale();
    threadTween = Tweens::Between(this, cutDistance + 1, cutDistance, 1.5f, [this, scale](float y) {
                      webstring->SetLocalScale({scale.x, y, scale.z});
                  }).WithEase(Ease::OutElastic, 5, 0.35f);
    threadVelocity = {0, 0, 0.5f};
    animator->Play(kSpiderFall, 0.0f);
    Play3D("Australia_Spider_CutWeb", body->position());

    if (!_fxWebTrail) return;
    _fxWebTrail->Clear();
    _fxWebTrail->SetEnabled(true);
    const Vec3 from = posCenter() + webstring->rotation() * (kDown * cutDistance);
    const Vec3 to = body->position();
    // Draws the severed piece as evenly spaced points: length 15, cut at 6 and spacing 0.5 give 18
    // gaps and 19 points. The 0.01 prevents a division by zero, and a cut at the very end leaves a
    // single point.
    const int n = CeilToInt((length - cutDistance) / std::max(_fxWebTrail->minVertexDistance, 0.01f));
    if (n <= 0) return _fxWebTrail->AddPoint(from);
    for (int i = 0; i <= n; ++i) _fxWebTrail->AddPoint(Lerp(from, to, static_cast<float>(i) / static_cast<float>(n)));
}

void Australia_Spider::UpdateWebStringMovement(float deltaTime) {
    Quat turn;
    Vec3 spin;
    // The results are written back to the rotation and threadVelocity, which are the input of the
    // next step. Fall and Dead both call this, so a cut thread keeps swinging after a kill.
    PhysicalWalk::DampedSpringMotionCopier::DampedSpringGeneralSolution(turn, spin, webstring->rotation(),
                                                                        threadVelocity, 2 * deltaTime, 0.2f, 2);
    webstring->SetRotation(turn);
    threadVelocity = spin;
}

void Australia_Spider::StateDeadUpdate(float deltaTime) {
    const float t = timer;
    // Up beats down at first: the net speed is 39 units a second upwards at t = 0, zero near 0.19
    // seconds, and a steady 13 downwards from 0.25 on.
    visuals->SetLocalPosition(visuals->localPosition() +
                              (kLeft + kDown + kUp * (4 * (1 - Clamp01(4 * t)))) * (13 * deltaTime));
    visuals->SetLocalRotation(visuals->localRotation() * Euler(4, 1, 7));
    visuals->SetLocalScale(Lerp(Vec3(1), Vec3(0.75f), Clamp01(t)));
    UpdateWebStringMovement(deltaTime);
}

// A switched-off collider counts as a miss, which is how CutThread and Kill take the pad out of
// play.
bool Australia_Spider::Sweeps(PlayableCharacter& character, Collider& part) {
    return part.enabled() && part.object().activeInHierarchy() &&
           character.GetHitInfo(&part, character.velocity()).has_value();
}

void Australia_Spider::OnPlayerEnter(PlayableCharacter& player) {
    if (!IsHero(player)) return;
    // On its back it is a pad, not a hazard.
    if (Sweeps(player, *colliderJump)) {
        worldCollider->SetEnabled(false);
        if (!interactedWithPlayer) Report(ObjectiveEvent::Hit_Animal);
    }
}

void Australia_Spider::OnPlayerUpdate(PlayableCharacter& player) {
    if (isDead()) return;
    // The type must match exactly. A ghost may bounce or be killed, but it sets no flag, reports
    // nothing and leaves the spider as it is for the hero.
    if (typeid(player) == typeid(PlayerZabuGhost)) {
        auto& ghost = static_cast<PlayerZabuGhost&>(player);
        if (Sweeps(ghost, *colliderJump)) {
            ghost.Jump(ghost.CurrentState() == ZabuState::JumpDown ? configJump->JumpHeightDashDown
                                                                   : configJump->JumpHeight);
        } else if (Sweeps(ghost, *colliderBody)) {
            ghost.TryKill(CollisionFlag::Hazard, this);
        }
        return;
    }
    if (!IsHero(player) || interactedWithPlayer) return;
    PlayerZabu& hero = *Game::player;
    if (hero.isTransitioning()) return;
    // The pad comes before the body because one sweep can meet both; the flag set here then spares
    // the hero the hazard test below.
    if (Sweeps(hero, *colliderJump)) {
        interactedWithPlayer = true;
        if (hero.CurrentState() == ZabuState::Dash) {
            Kill(&hero);
        } else if (hero.CurrentState() == ZabuState::JumpDown || TryHighJumpPerk()) {
            Report(ObjectiveEvent::Jump_High);
            Report(ObjectiveEvent::Jump_Spider_High);
            Report(ObjectiveEvent::Jump_Spider);
            hero.Jump(configJump->JumpHeightDashDown);
            // Must come before Kill, which otherwise plays _fxHit.
            shouldPlayKillSound = false;
            Kill(&hero);
            if (_fxBounceHigh) _fxBounceHigh->Play();
            threadTween.Kill();
            const Vec3 scale = webstring->localScale();
            threadTween = Tweens::Between(this, length + 1, length, 1.5f, [this, scale](float y) {
                              webstring->SetLocalScale({scale.x, y, scale.z});
                          }).WithEase(Ease::OutElastic, 5, 0.35f);
        } else {
            Report(ObjectiveEvent::Jump_Spider);
            Report(ObjectiveEvent::Touched_Spider);
            hero.Jump(configJump->JumpHeight);
            if (_fxBounce) _fxBounce->Play();
            animator->Play(kSpiderBounce, 0.0f);
            visualsTween.Kill();
            visualsTween = Tweens::PunchPosition(visuals, {0, -1.5f, 0}, 1.35f, 5, 1);
        }
    }
    // An invulnerable hero does not use up the contact, so the body can still hurt him later.
    if (!interactedWithPlayer && !hero.isInvulnerable() && Sweeps(hero, *colliderBody)) {
        interactedWithPlayer = true;
        hero.TryKill(CollisionFlag::Hazard, this);
    }
}

void Australia_Spider::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    // Dead already, or about to be from an earlier kill this step.
    if (isDead() || (fsm.NextState() && fsm.NextState()->StateID == State::Dead)) return;
    fsm.ChangeState(State::Dead);
    // A kill without a player runs the same death but reports nothing.
    if (player) {
        Report(ObjectiveEvent::Destroy_Obstacle);
        Report(ObjectiveEvent::Destroy_ObstacleLiving);
        Report(ObjectiveEvent::Destroy_Spider);
        Report(ObjectiveEvent::Touched_Spider);
    }
    collider->SetEnabled(false);
    colliderJump->SetEnabled(false);
    SetActiveSafe(eventTriggerOver.get(), false);
    SetActiveSafe(eventTriggerOverSwing.get(), false);
    animator->Play(kCreatureDead, 0.0f);
    timer.Reset();
    if (shouldPlayKillSound && _fxHit) _fxHit->Play();
}

void Australia_Spider::OnPlayerPassed(PlayableCharacter& /*player*/) {
    if (!interactedWithPlayer) Report(ObjectiveEvent::Pass_Spider);
}

// The thread hangs from length above the entity, the height of posCenter, and its y scale is its
// length. A tween left running would write an old length back.
void Australia_Spider::RefreshWebstring() {
    threadTween.Kill();
    webstring->SetLocalPosition({0, length, 1.2f});
    webstring->SetLocalScale({0.2f, length, 1});
    webstring->SetLocalRotation(Quat());
}

void Australia_Spider::OnReset() {
    LevelEntity::OnReset();
    fsm.ForceState(State::Idle);
    // Restarts the wave, so the motion begins at offset after each reset.
    timeStart = Time::fixedTime();
    initialPosition = posCenter() + posDistance();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    body->object().SetPosition(initialPosition);
    body->object().SetRotation(Quat());
    SetActiveSafe(eventTriggerOver.get(), true);
    SetActiveSafe(eventTriggerOverSwing.get(), movement == Movement::Swing);
    collider->SetEnabled(true);
    colliderJump->SetEnabled(true);
    worldCollider->SetEnabled(true);
    // Ended before the local position is cleared, or a running bounce would move the visuals off
    // again.
    visualsTween.Kill();
    visuals->SetActive(true);
    visuals->SetLocalScale(Vec3(1));
    visuals->SetLocalPosition(Vec3());
    visuals->SetLocalRotation(Quat());
    animator->Play(kCreatureIdle, 0.0f);
    if (_fxBounce) _fxBounce->Stop(true, ParticleStop::StopEmitting);
    if (_fxHit) _fxHit->Stop(true, ParticleStop::StopEmitting);
    if (_fxWebTrail) {
        _fxWebTrail->Clear();
        _fxWebTrail->SetEnabled(false);
    }
    shouldPlayKillSound = true;
    RefreshWebstring();
}
