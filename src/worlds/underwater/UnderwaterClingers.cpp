/*
 * Runs two sea creatures that can fasten on to the hero, and the link that keeps them there. A
 * touch goes through ReefBump(), which slows the hero or refuses; on success the creature takes a
 * place with ClingSlot::Hold(), and LateUpdate() pins it to that place. Letting go runs through
 * SetAttachedToPlayer(false), called by the creature itself or by another that wants the place.
 * That call kills a creature whose state is still CaughtPlayer, so _state has to change first when
 * the creature lets go on purpose. The fish moves in fixed steps, the jellyfish by frame time and
 * a tween.
 */
#include "worlds/underwater/UnderwaterClingers.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Renderer.h"
#include "game/effects/FXRef.h"
#include "level/entities/EntityRules.h"
#include "level/generation/LevelSegment.h"
#include "worlds/underwater/UnderwaterCreatures.h"

REGISTER(Underwater_Fish);
REGISTER(Underwater_Jellyfish);

using namespace EntityRules;

namespace {

constexpr float kReefFishClingSeconds = 2.5f;
constexpr float kReefFishDrift = 0.2f;             ///< Of its speed, up or down, as it darts.
constexpr float kReefFishFleeTurn = 20;            ///< Rate at which a fleeing fish rights itself.
constexpr float kReefBackgroundDepth[] = {9, 12};  ///< How far behind the track a linked segment's fish wait.
// Share of the way per second, so the trip to the front lasts an eighth of a second.
constexpr float kReefToFrontRate = 8;
constexpr float kReefOverlayAlpha = 0.4f;
constexpr float kReefFrontPause = 0.4f;

constexpr float kReefJellyStingSeconds = 1.5f;
// World heights, as Update() tests position().y: it turns at 2 and 16, and its targets are held
// within 2 and 17. The step is the length of one bob; the drift is in units per second along x.
constexpr float kReefJellyLow = 2, kJellyHigh = 16, kJellyTop = 17, kJellyStep = 4, kJellyDrift = 3;

/// The tumble of something knocked dead: up for a quarter of a second, then sinking away.
Vec3 ReefTumble(float timer, float dt, float sideways) {
    // The lift fades out as timer reaches 0.25. Net vertical speed is 30 units a second at timer
    // 0, nothing at 0.1875 and -10 from 0.25 on.
    return Vec3(sideways, -1, 0) * (10 * dt) + Vec3(0, 40 * dt * (1 - Clamp01(4 * timer)), 0);
}

Color ReefFogOverlay(float alpha) {
    Color fog = Atmosphere::current() ? Atmosphere::current()->fogColor : Color::Hex(0x3c8cc4);
    fog.a = alpha;
    return fog;
}

/// A creature has taken hold of the hero: its segment keeps it from now on, wherever it is carried.
void ClingOn(LevelEntity& creature, IPlayerAttachable& clinger) {
    clinger.wasAttached = true;
    if (LevelSegment* segment = creature.GetParentLevelSegment()) segment->SetLevelEntityInView(&creature);
}

}  // namespace

PlayerAttach::AttachmentInfo* ClingSlot::get() const {
    // The place is kept as an index and looked up on each call, so a list that has moved or shrunk
    // since Hold() gives a fresh address or null, not a stale pointer.
    if (!owner || index < 0 || index >= static_cast<int>(owner->attachmentPositions.size())) return nullptr;
    return &owner->attachmentPositions[index];
}

void ClingSlot::Hold(IPlayerAttachable& creature, PlayerAttach& attach, PlayerAttach::AttachmentInfo& slot) {
    owner = &attach;
    // The slot must be an element of this attach's own list, or the subtraction gives a
    // meaningless index.
    index = static_cast<int>(&slot - attach.attachmentPositions.data());
    slot.attachedLevelEntity = &creature;
    creature.SetAttachedToPlayer(true);
}

void ClingSlot::Release(const IPlayerAttachable& creature) {
    if (PlayerAttach::AttachmentInfo* slot = get()) slot->Remove(&creature);
    Forget();
}

void ClingSlot::Follow(LevelEntity& creature, Vec3 offset, Vec3 turn) const {
    const PlayerAttach::AttachmentInfo* slot = get();
    if (!slot || !slot->targetTransform) return;
    const Quat holds = slot->rotation();
    // The offset is turned by the place's rotation, so the creature stays at the same spot on the
    // body as the hero leans or spins.
    creature.SetPosition(slot->position() + holds * offset);
    creature.SetRotation(holds * Euler(turn));
}

// ---------------------------------------------------------------------------------------------------------------------

void Underwater_Fish::OnCreate() {
    LevelEntity::OnCreate();
}

void Underwater_Fish::OnReset() {
    LevelEntity::OnReset();
    // Stopped first, as MoveToFront() would go on writing the pose after the reset.
    moving.Stop();
    wasAttached = false;
    // Idle() has to come before SetAttachedToPlayer(false) below: a fish reset while still in
    // CaughtPlayer would be killed by that call.
    Idle();
    if (animator) animator->SetTrigger("Reset");
    timer.Reset();
    SetAttachedToPlayer(false);
    RestoreInitialPose();
    for (FXRef* fx : {FX_Swim.get(), FX_Triggered.get()}) {
        if (fx) fx->Stop(true, ParticleStop::StopEmittingAndClear);
    }
    if (visuals) visuals->SetLocalPose(Vec3(0), Quat(1, 0, 0, 0), visuals->localScale());
    SetOverlayAlpha(0);
}

void Underwater_Fish::SetOverlayAlpha(float alpha) {
    if (renderer) renderer->SetColor("_BaseOverlay", ReefFogOverlay(alpha));
}

void Underwater_Fish::Idle() {
    _state = State::Idle;
    if (FX_Idle) FX_Idle->Play();
}

void Underwater_Fish::Triggered() {
    _state = State::Triggered;
    if (animator) animator->SetTrigger("Triggered");
    // FixedUpdate() subtracts this, so 1 sends the fish down and -1 up, at 0.2 * 8 = 1.6 units a
    // second with the default speed.
    moveUpDirection = Random::Range(0, 100) <= 50 ? -1.0f : 1.0f;
    Play3D("Underwater_Piranha_Dash", position());
    if (FX_Triggered) FX_Triggered->Play();
    if (FX_Swim) FX_Swim->Play();
}

void Underwater_Fish::CaughtPlayer() {
    _state = State::CaughtPlayer;
    if (animator) animator->SetTrigger("Biting");
    timer.Reset();
    Play3D("Underwater_Piranha_Bite", position());
    if (FX_Triggered) FX_Triggered->Play();
}

void Underwater_Fish::Flee() {
    // Leaving CaughtPlayer before letting go is what keeps SetAttachedToPlayer(false) from killing
    // the fish.
    _state = State::Flee;
    if (animator) animator->SetTrigger("Reset");
    SetAttachedToPlayer(false);
}

void Underwater_Fish::Die() {
    // Set before SetAttachedToPlayer(false), which may itself have led here through Kill(): the
    // nested call then finds Died and an empty slot, and the recursion ends.
    _state = State::Died;
    if (animator) animator->SetTrigger("Died");
    timer.Reset();
    SetAttachedToPlayer(false);
    Play3D("Underwater_Piranha_Destroy", position());
    if (FX_Triggered) FX_Triggered->Play();
}

void Underwater_Fish::SetAttachedToPlayer(bool attach) {
    if (attach) return ClingOn(*this, *this);
    attachedToPlayer.Release(*this);
    // Pulled off by someone else while it still held on.
    if (_state == State::CaughtPlayer) Kill(nullptr);
}

void Underwater_Fish::FixedUpdate() {
    const float dt = Time::kFixedStep;
    const PlayerZabu* hero = Game::player.get();
    switch (_state) {
        case State::Idle:
            // The test is on x alone and also holds once the hero is past. With range 29 a fish at
            // x = 100 darts when he gets beyond 71.
            if (hero && position().x - hero->position().x < range) Triggered();
            break;
        case State::Triggered: {
            Vec3 at = localPosition();
            at.x -= moveSpeed * dt;
            at.y -= kReefFishDrift * moveUpDirection * moveSpeed * dt;
            SetLocalPosition(at);
            break;
        }
        case State::CaughtPlayer:
            if (timer > kReefFishClingSeconds) {
                Flee();
            } else if (hero && hero->isInvulnerable()) {
                Die();
            }
            break;
        case State::Flee:
            SetLocalPosition(localPosition() - Vec3(moveSpeed * dt, 0, 0));
            SetLocalRotation(Lerp(localRotation(), Quat(1, 0, 0, 0), kReefFishFleeTurn * dt));
            break;
        case State::Died:
            SetLocalRotation(localRotation() * Euler(4, 1, 7));
            SetLocalPosition(localPosition() + ReefTumble(timer, dt, 1));
            break;
        case State::InBackGround:
        case State::MovingToFront: break;
    }
}

void Underwater_Fish::LateUpdate() {
    attachedToPlayer.Follow(*this, caughtPlayerPositionOffset, caughtPlayerRotationOffset);
}

// The order of the tests matters. A ghost is slowed before anything is reported, so its touch
// reports no hit here. A fish in the background, on its way to the front or fleeing dies without
// slowing the hero.
void Underwater_Fish::OnPlayerEnter(PlayableCharacter& player) {
    if (_state == State::Died) return;
    if (IsGhostRunner(player)) return ReefSlowDown(player, *_config);
    if (_state == State::CaughtPlayer) return;
    if (_state == State::InBackGround || _state == State::MovingToFront || _state == State::Flee) return Die();

    PlayerZabu* hero = ReefBump(player, *_config, ObjectiveEvent::Hit_Piranha);
    if (!hero) return Die();
    PlayerAttach* attach = hero->playerAttach.get();
    PlayerAttach::AttachmentInfo* slot =
        attach ? attach->GetFreeAttachPosition(PlayerAttach::PositionFlag::Any) : nullptr;
    // With no free place the hero is slowed all the same, since ReefBump() has already done it,
    // but the fish dies.
    if (!slot) return Die();
    attachedToPlayer.Hold(*this, *attach, *slot);
    CaughtPlayer();
}

void Underwater_Fish::Kill(PlayableCharacter* player) {
    if (_state == State::Died) return;
    LevelEntity::Kill(player);
    // SetAttachedToPlayer() passes null when the fish is pulled off, and such a death earns no
    // reports.
    if (player) {
        Report(ObjectiveEvent::Destroy_Piranha);
        Report(ObjectiveEvent::Destroy_PiranhaAny);
        Report(ObjectiveEvent::Destroy_ObstacleLiving);
        Report(ObjectiveEvent::Hit_Animal);
    }
    Die();
}

void Underwater_Fish::OnLevelSegmentPlaced(LevelSegment& /*segment*/) {
    _state = State::InBackGround;
    SetOverlayAlpha(kReefOverlayAlpha);
    SetRotation(Quat(1, 0, 0, 0));
    SetLocalPosition(localPosition() + kForward * Random::Range(kReefBackgroundDepth[0], kReefBackgroundDepth[1]));
    if (visuals) visuals->SetLocalRotation(visuals->localRotation() * Euler(0, 180, 0));
    if (FX_Idle) FX_Idle->Stop(true, ParticleStop::StopEmittingAndClear);
}

void Underwater_Fish::OnLevelSegmentLinked(LevelSegment& /*segment*/) {
    moving.Stop();
    moving = StartSequence(MoveToFront());
}

Sequence Underwater_Fish::MoveToFront() {
    _state = State::MovingToFront;
    if (visuals) visuals->SetLocalRotation(Quat(1, 0, 0, 0));
    const Vec3 start = localPosition();
    const Quat startRotation = localRotation();
    float t = 0;
    while (t < 1) {
        t += Time::deltaTime() * kReefToFrontRate;
        const float share = Clamp01(t);
        SetOverlayAlpha(kReefOverlayAlpha * (1 - share));
        // Only z travels, from the background depth to the authored one; x and y stay as they were
        // at the start. Half way, at share 0.5, the overlay alpha is 0.2.
        SetLocalPosition({start.x, start.y, start.z + (initialLocalPosition.z - start.z) * share});
        SetLocalRotation(Slerp(startRotation, initalLocalRotation, share));
        co_await NextFrame();
    }
    SetOverlayAlpha(0);
    if (FX_Triggered) FX_Triggered->Play();
    // FixedUpdate() does nothing in MovingToFront, so the fish cannot dart until this pause is
    // over and Idle() runs.
    co_await WaitSeconds(kReefFrontPause);
    Idle();
}

// ---------------------------------------------------------------------------------------------------------------------

void Underwater_Jellyfish::OnCreate() {
    LevelEntity::OnCreate();
    ChooseRandomDirection();
}

void Underwater_Jellyfish::OnReset() {
    LevelEntity::OnReset();
    wasAttached = false;
    movingSeq.Kill();
    _state = State::Idle;
    timer = 0;
    SetAttachedToPlayer(false);
    if (animator) animator->SetTrigger("Reset");
    if (FX_moving) FX_moving->Stop(true, ParticleStop::StopEmittingAndClear);
    RestoreInitialPose();
    ChooseRandomDirection();
}

void Underwater_Jellyfish::ChooseRandomDirection() {
    direction = Random::Range(0, 100) < 50 ? Direction::Down : Direction::Up;
}

void Underwater_Jellyfish::MoveUp(float target) {
    MoveTo(target, curveUp);
}

void Underwater_Jellyfish::MoveDown(float target) {
    MoveTo(target, curveDown);
}

void Underwater_Jellyfish::MoveTo(float target, const Curve& ease) {
    _state = State::Moving;
    if (animator) animator->SetTrigger("Move");
    if (FX_moving) FX_moving->Play();
    movingSeq.Kill();
    // The completion puts the state back to Idle, and the next Update() picks the next bob.
    // CaughtPlayer() and Die() kill the tween so that this cannot overwrite their state.
    movingSeq = Tweens::Group(this).Append(
        Tweens::MoveY(&object(), target, 1).WithEase(ease).OnComplete([this] { _state = State::Idle; }));
}

void Underwater_Jellyfish::Update() {
    // A paused game has no frame time, and nothing here may move in it.
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    const float y = position().y;
    switch (_state) {
        case State::CaughtPlayer:
            timer += dt;
            if (timer > kReefJellyStingSeconds) Die();
            break;
        // Idle lasts a single pass, as both moves set Moving. From 14 going up the target is 18,
        // held to 17; that is over 16, so it goes down to 13, 9, 5 and, held from 1, to 2, where
        // it turns up again.
        case State::Idle:
            if (y <= kReefJellyLow) direction = Direction::Up;
            if (y >= kJellyHigh) {
                direction = Direction::Down;
                MoveDown(Clamp(y - kJellyStep, kReefJellyLow, kJellyTop));
            } else if (direction == Direction::Up) {
                MoveUp(Clamp(y + kJellyStep, kReefJellyLow, kJellyTop));
            } else {
                MoveDown(Clamp(y - kJellyStep, kReefJellyLow, kJellyTop));
            }
            break;
        // The tween drives y alone, so the sideways drift can be added here without a clash.
        case State::Moving: SetPosition(position() + Vec3(kJellyDrift * dt, 0, 0)); break;
        case State::Died:
            timer += dt;
            SetRotation(rotation() * Euler(4, 1, 7));
            SetPosition(position() + ReefTumble(timer, dt, -1));
            break;
    }
}

void Underwater_Jellyfish::LateUpdate() {
    attachedToPlayer.Follow(*this, playerFollowPosOffset, playerFollowRotOffset);
}

void Underwater_Jellyfish::CaughtPlayer() {
    // timer needs no reset here: it advances in CaughtPlayer and Died alone, so it is still 0 when
    // the jellyfish catches the hero.
    _state = State::CaughtPlayer;
    movingSeq.Kill();
    if (FX_caught) FX_caught->Play();
}

void Underwater_Jellyfish::Die() {
    _state = State::Died;
    timer = 0;
    movingSeq.Kill();
    if (FX_destroy) FX_destroy->Play();
    SetAttachedToPlayer(false);
}

void Underwater_Jellyfish::SetAttachedToPlayer(bool attach) {
    if (attach) return ClingOn(*this, *this);
    attachedToPlayer.Release(*this);
    if (_state == State::CaughtPlayer) Kill(nullptr);
}

void Underwater_Jellyfish::OnPlayerEnter(PlayableCharacter& player) {
    if (_state == State::Died) return;
    if (IsGhostRunner(player)) return ReefSlowDown(player, *_config);
    PlayerZabu* hero = ReefBump(player, *_config, ObjectiveEvent::Hit_Jellyfish);
    // An invulnerable hero destroys it through Kill(), which reports the destruction. The Die()
    // below, for a missing head place or one already held by a jellyfish, does not.
    if (!hero) return Kill(&player);
    PlayerAttach* attach = hero->playerAttach.get();
    PlayerAttach::AttachmentInfo* slot = attach ? attach->GetAttachPosition(PlayerAttach::PositionFlag::Head) : nullptr;
    if (!slot || dynamic_cast<Underwater_Jellyfish*>(slot->attachedLevelEntity.get())) return Die();
    // Whatever held his head lets go, and a piranha dies of it.
    if (IPlayerAttachable* previous = slot->attachedLevelEntity.get()) previous->SetAttachedToPlayer(false);
    attachedToPlayer.Hold(*this, *attach, *slot);
    CaughtPlayer();
}

void Underwater_Jellyfish::Kill(PlayableCharacter* player) {
    if (_state == State::Died) return;
    LevelEntity::Kill(player);
    Report(ObjectiveEvent::Destroy_Jellyfish);
    Die();
}
