/*
 * Drives the swimming obstacles and a ship, and holds the two helpers with which reef creatures
 * slow a runner. The pufferfish, eel and squid slow a ghost and report nothing; for others the
 * pufferfish and eel go through ReefBump(), whose result says whether the hero was really slowed,
 * and then react. The pufferfish borrows its swimming from a separate movement component, which
 * stays passive meanwhile. The eel runs two states side by side, one for the fish that warns and
 * one for the fish that attacks. The ship keeps no state: it slows a head-on hit and pushes the
 * player out of its hull vertically.
 */
#include "worlds/underwater/UnderwaterCreatures.h"

#include <cmath>

#include "characters/controller/ICharacterController.h"
#include "characters/ghosts/PlayerZabuGhost.h"
#include "characters/hero/PlayerZabuVisuals.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"

REGISTER(Underwater_PufferfishMovement);
REGISTER(Underwater_Pufferfish);
REGISTER(Underwater_Eel);
REGISTER(Underwater_Squid);
REGISTER(Underwater_Ship);

using namespace EntityRules;

namespace {

constexpr float kReefPuffSeconds = 2;  ///< A dead pufferfish tumbles this long, then shrinks away.
constexpr float kReefPuffLowest = 0.5f;

}  // namespace

void ReefSlowDown(PlayableCharacter& player, const MoveSpeedModifierConfig& config) {
    if (auto* ghost = dynamic_cast<PlayerZabuGhost*>(&player)) ghost->MoveSpeedMultiplier(config);
}

// The three reports go out before the checks, so a touch by an invulnerable hero still counts as a
// hit; Hit_Slowdown follows when he is really slowed. Null therefore means that nobody was slowed,
// and the caller decides what becomes of the creature. Ghosts have to be sorted out beforehand, as
// their touch would be reported here too.
PlayerZabu* ReefBump(PlayableCharacter& player, const MoveSpeedModifierConfig& config, ObjectiveEvent kind) {
    Report(ObjectiveEvent::Hit_Fish);
    Report(kind);
    Report(ObjectiveEvent::Hit_Animal);
    PlayerZabu* hero = Game::player.get();
    if (!IsHero(player) || !hero || hero->isInvulnerable()) return nullptr;
    hero->MoveSpeedMultiplier(config);
    Report(ObjectiveEvent::Hit_Slowdown);
    return hero;
}

// ---------------------------------------------------------------------------------------------------------------------

void Underwater_PufferfishMovement::OnCreate() {
    LevelEntity::OnCreate();
    initialPosition = position();
}

void Underwater_PufferfishMovement::OnReset() {
    LevelEntity::OnReset();
    SetLocalScale(Vec3(1));
    timer.Reset();
    if (freqOffsetRandomize) freqOffsetRandom = Random::Range(0.0f, 1.0f);
    RestoreInitialPose();
}

void Underwater_PufferfishMovement::UpdateBasePosition() {
    // The bob is measured from this point, so whoever puts the fish elsewhere must call this
    // afterwards.
    initialPosition = position();
}

// y is set afresh from the base height, so the bob cannot creep, while x adds up step by step. The
// caller writes the position back. With height 4 a curve value of 1 puts the fish 2 above its
// base, and -1 puts it 2 below.
void Underwater_PufferfishMovement::Move(float deltaTime, Vec3& at) {
    const float phase = freqOffset + freqOffsetRandom + timer * frequency;
    at.y = initialPosition.y + movementVertical.Evaluate(phase) * height * 0.5f;
    at.x += moveSpeed * deltaTime;
}

void Underwater_PufferfishMovement::Update() {
    // The pufferfish calls Move() from its own Update() and writes the position itself.
    if (isControlledByPufferfish) return;
    Vec3 at = position();
    Move(Time::deltaTime(), at);
    SetPosition(at);
}

void Underwater_Pufferfish::OnCreate() {
    LevelEntity::OnCreate();
    movement->isControlledByPufferfish = true;
    // The punch tweens act on this first child, so they do not clash with the position, rotation
    // and scale that Update() writes on the root.
    if (!object().children().empty()) visuals = object().children().front();
    initialPosition = position();
}

void Underwater_Pufferfish::OnReset() {
    LevelEntity::OnReset();
    _state = State::Idle;
    triggeredSeq.Kill();
    dying.Stop();
    StopAllSequences();
    SetLocalScale(Vec3(1));
    if (visuals) {
        Tweens::Kill(visuals.get());
        visuals->SetLocalScale(Vec3(1));
        visuals->SetLocalRotation(Quat(1, 0, 0, 0));
    }
    timer.Reset();
    if (animator) animator->SetTrigger("Reset");
    for (FXRef* fx : {FX_Triggered.get(), FX_Hit.get(), FX_Died.get()}) {
        if (fx) fx->Stop(true, ParticleStop::StopEmittingAndClear);
    }
    if (SFX_Died) SFX_Died->Stop();
    // The pose comes back first: UpdateBasePosition() reads the position, and would otherwise take
    // the place where the fish died as its base.
    RestoreInitialPose();
    UpdateBasePosition();
    if (renderer && !textures.empty()) {
        renderer->SetTexture("_MainTex",
                             textures[static_cast<size_t>(Random::looks.Range(0, static_cast<int>(textures.size())))]);
    }
}

void Underwater_Pufferfish::UpdateBasePosition() {
    initialPosition = position();
    movement->UpdateBasePosition();
}

void Underwater_Pufferfish::Update() {
    const float dt = Time::deltaTime();
    Vec3 at = position();
    switch (_state) {
        case State::Idle:
            // Being triggered changes the look, not the path: the same Move() carries the fish
            // before and after.
            if (PlayerZabu* hero = Game::player.get(); hero && position().x - hero->position().x < range) Triggered();
            movement->Move(dt, at);
            break;
        case State::Triggered: movement->Move(dt, at); break;
        case State::Died: {
            // A paused game has no frame time, and the fish must hang still in it.
            if (dt <= 0) return;
            const float t = timer;
            if (t >= kReefPuffSeconds) {
                SetLocalScale(Vec3(0));
                return;
            }
            const Quat target = LookRotation(dieDirection, kUp) * Euler(0, -90, 0);
            SetRotation(Slerp(rotation(), target, 5 * dt));
            at -= rotation() * kRight * Clamp(t, 0.3f, 2.0f);
            if (at.y < kReefPuffLowest) at.y = kReefPuffLowest;
            // The share grows from 0 at one second to 1 at two, so at 1.5 seconds half the
            // remaining gap to 0.5 closes in a frame.
            if (t > 1) SetLocalScale(Lerp(localScale(), Vec3(0.5f), Clamp01(t - 1)));
            break;
        }
    }
    SetPosition(at);
}

void Underwater_Pufferfish::Triggered() {
    _state = State::Triggered;
    if (animator) animator->SetTrigger("Triggered");
    triggeredSeq.Kill();
    if (visuals) triggeredSeq = Tweens::Group(this).Append(Tweens::PunchScale(visuals, Vec3(1.1f), 0.6f, 7, 0.2f));
    Play3D("Underwater_Pufferfish_Blows_Up", position());
    if (FX_Triggered) FX_Triggered->Play();
}

void Underwater_Pufferfish::Hit() {
    if (FX_Hit) FX_Hit->Play();
    triggeredSeq.Kill();
    if (!visuals) return;
    const Vec3 turn(Random::Range(-45, 45), Random::Range(-45, 45), Random::Range(-45, 45));
    triggeredSeq = Tweens::Group(this)
                       .Append(Tweens::PunchRotation(visuals, turn, 1, 7, 0.2f))
                       .Join(Tweens::PunchScale(visuals, Vec3(1), 1, 7, 0.1f));
}

void Underwater_Pufferfish::OnPlayerEnter(PlayableCharacter& player) {
    if (_state == State::Died) return;
    if (IsGhostRunner(player)) return ReefSlowDown(player, *_config);
    // An invulnerable hero, or a character other than the hero, bursts the fish. A hero who was
    // slowed leaves it alive, shaken by Hit().
    if (!ReefBump(player, *_config, ObjectiveEvent::Hit_Pufferfish)) return Kill(&player);
    Hit();
}

void Underwater_Pufferfish::Kill(PlayableCharacter* player) {
    if (_state == State::Died) return;
    LevelEntity::Kill(player);
    if (player) {
        Report(ObjectiveEvent::Destroy_Pufferfish);
        Report(ObjectiveEvent::Destroy_ObstacleLiving);
    }
    Die();
}

void Underwater_Pufferfish::Die() {
    if (_state == State::Died) return;
    _state = State::Died;
    if (animator) animator->SetTrigger("Die");
    triggeredSeq.Kill();
    if (visuals) {
        const Vec3 turn(Random::Range(-45, 45), Random::Range(-45, 45), Random::Range(-45, 45));
        triggeredSeq = Tweens::Group(this)
                           .Append(Tweens::PunchRotation(visuals, turn, 0.6f, 7, 0.2f))
                           .Join(Tweens::PunchScale(visuals, Vec3(1), 0.6f, 7, 0.1f));
    }
    // Update() measures the death from here, and DieSequence() loops while the state is Died, so
    // both state and timer are set before the sequence starts.
    timer.Reset();
    if (FX_Triggered) FX_Triggered->Play();
    if (FX_Died) FX_Died->Play();
    if (SFX_Died) SFX_Died->Play();
    dying = StartSequence(DieSequence());
}

Sequence Underwater_Pufferfish::DieSequence() {
    dieDirection = {-1, Random::Range(-1.0f, 1.0f), Random::Range(-0.25f, 0.25f)};
    while (_state == State::Died) {
        co_await WaitSeconds(Random::Range(0.2f, 0.5f));
        dieDirection = Random::OnUnitSphere();
    }
}

// ---------------------------------------------------------------------------------------------------------------------

void Underwater_Eel::OnCreate() {
    LevelEntity::OnCreate();
}

void Underwater_Eel::OnReset() {
    LevelEntity::OnReset();
    alertState = attackState = State::Idle;
    triggeredSeq.Kill();
    alertFish->SetPosition(position() + Vec3(alertDistanceMax, 0, 0));
    alertFish->SetLocalScale(Vec3(1));
    alertFish->SetActive(true);
    if (fxWarning) fxWarning->Stop(true, ParticleStop::StopEmittingAndClear);
    if (alertFishAnimator) alertFishAnimator->SetTrigger("Reset");
    if (alertFishRenderer) {
        alertFishRenderer->SetBlendShapeWeight(0, 100);
        alertFishRenderer->SetBlendShapeWeight(1, 0);
    }
    attackFish->SetLocalPose({10, 0, 0}, Quat(1, 0, 0, 0), Vec3(1));
    if (eelRenderer) eelRenderer->SetFloat("_AnimationSpeed", materialAnimationSpeed);
    if (fxKilled) fxKilled->Stop(true, ParticleStop::StopEmittingAndClear);
    if (fxSwim) fxSwim->Play();
    deadTimer = 0;
}

void Underwater_Eel::FixedUpdate() {
    const PlayerZabu* hero = Game::player.get();
    if (!hero) return;
    const float dt = Time::kFixedStep;
    // A dead hero counts as being where he died, so later motion of his body does not set off or
    // shift the eel.
    const float hx = hero->isDead() ? hero->lastDeathPosition.x : hero->position().x;
    const float ex = position().x;

    if (alertState == State::Idle || alertState == State::Warn) {
        if (alertState == State::Idle) {
            if (alertFishRenderer) alertFishRenderer->SetBlendShapeWeight(0, 100);
            if (ex - hx <= alertDistanceWarning) {
                alertState = State::Warn;
                if (fxWarning) fxWarning->Play();
                if (alertFishAnimator) alertFishAnimator->SetTrigger("Triggered");
                triggeredSeq.Kill();
                triggeredSeq = Tweens::Group(this).Append(Tweens::PunchScale(alertFish, Vec3(0.75f), 0.6f, 7, 0.2f));
            }
        } else if (alertFishRenderer) {
            alertFishRenderer->SetBlendShapeWeight(0, 0);
            alertFishRenderer->SetBlendShapeWeight(1, 100);
        }
        // The attack fish starts at local x 10; below 0 it has passed the root, and the warning is
        // over.
        if (attackFish->localPosition().x < 0) {
            alertState = State::Dead;
            alertFish->SetActive(false);
        } else {
            // Just ahead of the hero, never far ahead of the eel and never behind it.
            const float ahead = Clamp(ex - hx - alertDistancePlayer, 0, alertDistanceMax);
            // With alertDistancePlayer 5, alertDistanceMax 20 and the eel at 100, a hero at 50
            // puts the alert fish at 80. At 85 he has it at 90, five ahead of him, and at 98 it
            // stays at 100.
            alertFish->SetPosition({ex - ahead, position().y, position().z});
        }
    }

    switch (attackState) {
        case State::Dead: {
            deadTimer += 2 * dt;
            const float t = Clamp01(deadTimer);
            // velocityDead is in units per step, not per second. x keeps 95% of its speed in a
            // step at first and 1% once t is 1, half a second after the death.
            velocityDead.x *= 0.95f - 0.94f * t;
            const float y = attackFish->position().y;
            // The pull fades from 0.03 to 0.005 a step. The lower bound stops the body at height
            // -1: from y = -0.9 it can fall by 0.1 at most.
            velocityDead.y = std::max(velocityDead.y - (0.03f - 0.025f * t), -1 - y);
            attackFish->SetPosition(attackFish->position() + velocityDead);
            const float turn = 5 - 4 * t;
            attackFish->SetLocalRotation(attackFish->localRotation() * Euler(turn, 0, turn));
            attackFish->SetLocalScale(Lerp(Vec3(1), Vec3(0.6f, 0.8f, 0.8f), t));
            break;
        }
        case State::Attack: attackFish->SetPosition(attackFish->position() - Vec3(attackMoveSpeed, 0, 0)); break;
        case State::Idle:
            if (ex - hx <= attackDistance) attackState = State::Attack;
            break;
        case State::Warn: break;
    }
}

void Underwater_Eel::OnPlayerEnter(PlayableCharacter& player) {
    if (isDead()) return;
    if (IsGhostRunner(player)) return ReefSlowDown(player, *config);
    PlayerZabu* hero = ReefBump(player, *config, ObjectiveEvent::Hit_Eel);
    // An invulnerable hero leaves the eel alive here; a dash kills it in OnPlayerUpdate().
    if (!hero) return;
    Play3D("Underwater_Eel_Hit", attackFish->position());
    if (hero->visuals) hero->visuals->HitEel();
}

void Underwater_Eel::OnPlayerUpdate(PlayableCharacter& player) {
    if (player.isDashing()) Kill(&player);
}

void Underwater_Eel::Kill(PlayableCharacter* player) {
    if (isDead()) return;
    LevelEntity::Kill(player);
    attackState = State::Dead;
    velocityDead = {0.2f, 0.5f, 0.1f};
    if (player) {
        Report(ObjectiveEvent::Destroy_Eel);
        Report(ObjectiveEvent::Destroy_ObstacleLiving);
    }
    if (eelRenderer) eelRenderer->SetFloat("_AnimationSpeed", materialAnimationSpeed / 5);
    if (fxSwim) fxSwim->Stop();
    if (fxKilled) fxKilled->Play();
}

// ---------------------------------------------------------------------------------------------------------------------

void Underwater_Squid::OnCreate() {
    LevelEntity::OnCreate();
    rotationPoint = position() + rotation() * kRight * radius;
}

float Underwater_Squid::GetForwardHeight(float t) const {
    return forwardMovementHorizontal.Evaluate(freqOffset + frequency * t) * height * 0.5f;
}

void Underwater_Squid::MoveBody(Vec3 to, Quat turn) {
    if (body) {
        body->MovePosition(to);
        body->MoveRotation(turn);
    }
    // The transform is set along with the body, so that code reading position() straight
    // afterwards, as OnReset() does for oldPos, gets the new place. Without a body this is the
    // whole move.
    SetPosition(to);
    SetRotation(turn);
}

void Underwater_Squid::OnReset() {
    LevelEntity::OnReset();
    _state = State::Idle;
    fleeTimer = 0;
    moveTimer.Reset();
    for (FXRef* fx : {FX_Swim.get(), FX_Ink.get(), FX_Flee.get()}) {
        if (fx) fx->Stop(true, ParticleStop::StopEmittingAndClear);
    }
    SetLocalPosition(initialLocalPosition);
    SetLocalRotation(movement == Movement::CircleCCW ? Euler(-180, 180, 0) : initalLocalRotation);
    // Worked out after the pose is back, since the centre lies one radius along the squid's own
    // right axis.
    rotationPoint = position() + rotation() * kRight * radius;
    const Vec3 axis = movement == Movement::CircleCCW ? kForward : kBack;
    // offset is a share of a full turn: 0.25 starts the squid 90 degrees round the circle.
    const Quat around = AngleAxis(offset * 360, axis);
    MoveBody(rotationPoint + around * (position() - rotationPoint), around * rotation());
    oldPos = position();
}

void Underwater_Squid::FixedUpdate() {
    const float dt = Time::kFixedStep;
    if (_state == State::Idle) {
        if (movement == Movement::Forward) {
            // x goes on by moveSpeed each step, but y is worked out anew from the authored height,
            // so the wave does not creep. That height is local, hence the parent's is added below.
            Vec3 to{position().x + moveSpeed, initialLocalPosition.y + GetForwardHeight(moveTimer), 0};
            if (const Object* parent = object().parent()) to.y += parent->position().y;
            const Vec3 heading = to - oldPos;
            const Quat turn =
                Length(heading) > 0.00001f ? LookRotation(heading, kForward) * Euler(-90, 180, 0) : rotation();
            MoveBody(to, turn);
            oldPos = to;
        } else {
            // normalizedTime counts whole loops too, and the fraction is the place within one:
            // 3.25 gives 0.25. The circling thus keeps in step with the animation.
            float cycle = animator ? animator->currentState().normalizedTime : moveTimer.timeSince();
            cycle -= std::floor(cycle);
            const Vec3 axis = movement == Movement::CircleCCW ? kForward : kBack;
            // A curve value of 1 turns it by 100 degrees a second. Position and rotation take the
            // same turn, so the squid keeps its distance from the centre and the same side toward
            // it.
            const Quat around = AngleAxis(dt * 100 * animationCurveCircle.Evaluate(cycle), axis);
            MoveBody(rotationPoint + around * (position() - rotationPoint), around * rotation());
        }
        return;
    }
    // Reached by a fleeing squid and a killed one alike. Up to fleeTimer 1 it aims at -90 degrees,
    // then weaves between -110 and -70. Speed is 50 * fleeTimer units a second and keeps growing:
    // a squid that starts at 0.5 sets off at about 25 and weaves after a quarter of a second.
    fleeTimer += 2 * dt;
    const float angle = fleeTimer <= 1 ? -90 : std::sin(5 * fleeTimer) * 20 - 90;
    const Quat turned = Slerp(rotation(), AngleAxis(angle, kForward), 10 * dt);
    MoveBody(position() + turned * kUp * (fleeTimer * dt * 50), turned);
}

void Underwater_Squid::AnimationCallback() {
    if (FX_Swim) FX_Swim->Play();
}

void Underwater_Squid::OnPlayerEnter(PlayableCharacter& player) {
    if (_state != State::Idle) return;
    if (IsGhostRunner(player)) return ReefSlowDown(player, *config);
    Report(ObjectiveEvent::Hit_Fish);
    Report(ObjectiveEvent::Hit_Squid);
    // Kill() reports Hit_Animal itself, so returning here keeps the last line from counting it
    // twice.
    if (!IsHero(player)) return Kill(&player);
    PlayerZabu& hero = *Game::player;
    if (!hero.isInvulnerable()) {
        interactedWithPlayer = true;
        hero.MoveSpeedMultiplier(*config);
        if (hero.visuals) hero.visuals->HitSquid(2.5f);
        _state = State::Flee;
        fleeTimer = 0.5f;
        if (FX_Ink) FX_Ink->Play();
        if (FX_Flee) FX_Flee->Play();
        if (FX_Swim) FX_Swim->Stop();
        Report(ObjectiveEvent::Hit_Slowdown);
    }
    Report(ObjectiveEvent::Hit_Animal);
}

void Underwater_Squid::Kill(PlayableCharacter* player) {
    if (_state == State::Died) return;
    LevelEntity::Kill(player);
    if (player) {
        Report(ObjectiveEvent::Destroy_Squid);
        Report(ObjectiveEvent::Destroy_ObstacleLiving);
        Report(ObjectiveEvent::Hit_Animal);
    }
    _state = State::Died;
}

void Underwater_Squid::OnPlayerPassed(PlayableCharacter& player) {
    LevelEntity::OnPlayerPassed(player);
    // interactedWithPlayer is set when the hero is slowed, so touching the squid while
    // invulnerable still counts as passing it.
    if (!interactedWithPlayer) Report(ObjectiveEvent::Pass_Squid);
}

// ---------------------------------------------------------------------------------------------------------------------

void Underwater_Ship::OnPlayerEnter(PlayableCharacter& player) {
    if (!IsHero(player)) return;
    PlayerZabu& hero = *Game::player;
    for (auto collider = colliders.rbegin(); collider != colliders.rend(); ++collider) {
        if (!*collider) continue;
        const auto hit = hero.GetHitInfo(collider->get(), hero.velocity());
        if (!hit) continue;
        // Into the bow, not onto the deck or up against the keel.
        const float angle = LengthSquared(hit->normal) < 0.0000001f ? 0 : Angle(hit->normal, kLeft);
        // A normal pointing straight up is 90 degrees from left and does not slow him; one
        // pointing left is at 0 and does. A hit without a usable normal counts as head-on.
        if (angle < 45) hero.MoveSpeedMultiplier(*config);
    }
}

// Casts rays against each enabled collider and moves the player out along y. The ray that asks for
// the smallest push wins, which decides whether he leaves over the top or underneath.
void Underwater_Ship::OnPlayerUpdate(PlayableCharacter& player) {
    const PlayableCharacterConfig& tuning = player.config();
    const float r = tuning.colliderRadius;
    const float top = tuning.clampHeightTopBottom.x, bottom = tuning.clampHeightTopBottom.y;
    for (auto collider = colliders.rbegin(); collider != colliders.rend(); ++collider) {
        if (!*collider || !(*collider)->enabled()) continue;
        // Read anew for each collider, as the one before may have moved the player.
        const Vec3 c = player.positionCenter();
        float best = kInfinity, sign = 0;
        bool found = false;
        for (const RayInfo& ray : rayInfos) {
            const Vec3 d = Length(ray.direction) < 0.00001f ? Vec3(0) : Normalized(ray.direction);
            // The ray starts far enough back to end at the player's edge. Pointing straight down,
            // with centre height 5, r 0.5 and length 4, it runs from 8.5 to 4.5.
            const Vec3 from{c.x + r, c.y + r * d.y - d.y * ray.length, 0};
            const auto hit = (*collider)->Raycast(from, d, ray.length);
            if (!hit || hit->point.y > top + 2 || hit->point.y < bottom - 2) continue;
            // In that example a hit after 3 units lies at 5.5 and gives depth 0.5, the surface's
            // height above the centre. MoveTo() then lifts him by r + 0.5 = 1, so his centre at 6
            // is one radius above the surface.
            const float depth = ray.length - hit->distance - r;
            if (depth < best) {
                best = depth;
                sign = -d.y;
                found = true;
            }
        }
        if (!found) continue;
        ICharacterController& motor = player.controller();
        motor.MoveTo(player.position() + Vec3(0, sign * (r + best), 0));
        // Clears the vertical speed, which could otherwise carry him straight back into the hull.
        motor.SetVelocityUp(0);
    }
}
