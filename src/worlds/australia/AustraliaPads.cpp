/*
 * Three things in the level that answer a runner's touch: a drum that throws him on along its aim,
 * a crocodile that bounces him, and a cactus that switches between flower and spikes. Each takes a
 * touch in OnPlayerEnter, which handles the hero apart from his ghost: the hero's branch reports
 * objectives and plays effects, while the ghost's only changes how the ghost moves. A hero's touch
 * may set interactedWithPlayer, which OnPlayerPassed reads later to tell whether he went by
 * without using the thing. Cacti of a group also reach each other through CactusStateChangeEvent,
 * listened to from OnCreate until OnDestroy.
 */
#include "worlds/australia/AustraliaPads.h"

#include <algorithm>
#include <array>

#include "characters/ghosts/PlayerZabuGhost.h"
#include "data/perks/PerksManager.h"
#include "engine/animation/Animator.h"
#include "engine/content/Content.h"
#include "foundation/SafetyExtensions.h"
#include "game/effects/FXRef.h"
#include "level/entities/Banana.h"
#include "level/entities/EntityRules.h"
#include "level/entities/KickedRollers.h"
#include "level/entities/MovingHazard.h"
#include "level/entities/RollingObstacle.h"
#include "level/generation/LevelSegment.h"

REGISTER(Australia_Bounce);
REGISTER(Australia_Crocodile);
REGISTER(Australia_Cactus);

using namespace EntityRules;

namespace {

const AnimationName kCrocIdle{"Idle"};
const AnimationName kPadBounce{"Bounce"};
const AnimationName kCactusShake{"Shake"};
const AnimationName kCactusDestroy{"Destroy"};
const AnimationName kHazardToBounce{"Hazard2Bounce"};
const AnimationName kBounceToHazard{"Bounce2Hazard"};

/// Every cactus of a group raises the event with a number of its own.
int nextCactusInstanceId = 0;

}  // namespace

// ---- The drum

Vec3 Australia_Bounce::aim() const {
    // The angle is negated because a positive turn about the forward axis would lean the aim
    // toward -x. With direction 90 an upright drum aims along +x.
    return AngleAxis(-static_cast<float>(direction), kForward) * object().up();
}

Vec3 Australia_Bounce::rayOrigin() const {
    return position() + object().up() * 0.75f;
}

// Clears raycastHit first, so that afterwards it tells only what this call found; Launch and
// nextDrum() depend on that. Hits without a drum on their object are skipped.
Vec3 Australia_Bounce::JumpDirection(const PlayableCharacter* character) {
    raycastHit = nullptr;
    const Vec3 origin = rayOrigin();
    std::array<CastHit, 16> buffer;
    for (const CastHit& hit : Physics::RaycastAll(origin, aim(), rayLength, buffer, kAllLayers)) {
        auto* drum = hit.collider ? hit.collider->object().GetComponent<Australia_Bounce>() : nullptr;
        if (!drum) continue;
        raycastHit = drum;
        // Measured from the character and not along the ray, so a runner who landed off centre is
        // still sent at the next drum. A vector too short to normalize gives zero instead of a
        // division by almost nothing.
        const Vec3 toDrum = drum->position() - (character ? character->position() : origin);
        return Length(toDrum) > 0.00001f ? Normalized(toDrum) : Vec3();
    }
    const Vec3 along = aim();
    return Length(along) > 0.00001f ? Normalized(along) : Vec3();
}

// JumpDirection has to run before raycastHit is read, since it sets it. The heading has length
// one, so the speed is 1.5 toward a drum and 1 without one. Ending in Bounce is what carries the
// chain on: the next drum's OnPlayerEnter launches a runner in that state without a new dive.
void Australia_Bounce::Launch(ZabuRunner& runner, bool effects) {
    runner.runController->ForceNotGroundedState();
    const Vec3 heading = JumpDirection(&runner);
    const bool chains = raycastHit != nullptr;
    runner.runController->SetVelocity(heading * (chains ? chainSpeed : 1.0f));
    if (effects) PlayFx(_fxBounceHigh);
    runner.ChangeState(chains ? ZabuState::Bounce : ZabuState::Jump);
}

void Australia_Bounce::OnPlayerEnter(PlayableCharacter& player) {
    if (IsHero(player)) {
        PlayerZabu& hero = *Game::player;
        interactedWithPlayer = true;
        Shake();
        switch (hero.CurrentState()) {
            case ZabuState::Run:
            case ZabuState::Fall:
            case ZabuState::Glide:
                hero.Jump(hopHeight);
                PlayFx(_fxBounce);
                break;
            // Only the dive that opens a chain reports Hit_Drum; drums reached in the Bounce state
            // launch him without reporting it again.
            case ZabuState::JumpDown:
                Report(ObjectiveEvent::Hit_Drum);
                Launch(hero, true);
                break;
            case ZabuState::Bounce: Launch(hero, true); break;
            default: break;
        }
    } else if (PlayerZabuGhost* ghost = AsGhostRunner(player)) {
        // The ghost moves by the same rules, but does not shake the drum, play effects or count as
        // an interaction.
        switch (ghost->CurrentState()) {
            case ZabuState::Run:
            case ZabuState::Fall:
            case ZabuState::Glide: ghost->Jump(hopHeight); break;
            case ZabuState::JumpDown:
            case ZabuState::Bounce: Launch(*ghost, false); break;
            default: break;
        }
    }
}

void Australia_Bounce::Shake() {
    // The running punch is ended first, so that two of them never drive the scale of visuals
    // together.
    shakeSeq.Kill();
    shakeSeq = Tweens::PunchScale(visuals, Vec3(0.25f), 1.25f, 10, 1).Unscaled();
    PlayFx(_fxShake);
}

void Australia_Bounce::OnLevelEntityEnter(LevelEntity& levelEntity) {
    if (dynamic_cast<RollingObstacle*>(&levelEntity)) Shake();
}

void Australia_Bounce::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    Shake();
}

void Australia_Bounce::OnPlayerPassed(PlayableCharacter& /*player*/) {
    if (!interactedWithPlayer) Report(ObjectiveEvent::Pass_Drum);
}

void Australia_Bounce::OnReset() {
    LevelEntity::OnReset();
    // The tween has to go before the scale is set back, or it would go on writing over it. The
    // random turn is given to visuals and not to the object, whose up axis is what aim() reads.
    shakeSeq.Kill();
    StopFx(_fxBounce);
    StopFx(_fxShake);
    visuals->SetLocalScale(Vec3(1));
    visuals->SetLocalRotation(Euler(0, static_cast<float>(Random::Range(0, 360)), 0));
}

// Removes every Banana under the root, inactive ones too, so calling it again does not pile them
// up. The new ones lie 3, 6 and 9 units from the drum. With no character given, the heading is
// taken from rayOrigin(), and raycastHit is refreshed on the way.
void Australia_Bounce::PlaceBananas() {
    Object* root = pickupsRoot ? pickupsRoot.get() : &object();
    for (Banana* banana : root->GetComponentsInChildren<Banana>(Search::IncludeInactive)) banana->object().Destroy();
    const Vec3 along = JumpDirection(nullptr);
    for (int i = 1; i <= 3; ++i) pickup.Instantiate(position() + along * 3.0f * static_cast<float>(i), Quat(), root);
}

// ---- The sleeping crocodile

void Australia_Crocodile::OnPlayerEnter(PlayableCharacter& player) {
    if (player.isDead()) return;
    // Added to the jump height so that the peak depends on the crocodile and not on where he
    // touched it. With the crocodile at y 2, the hero at 1.5 and a height of 4, he jumps 4.5 and
    // peaks at 6, which is 2 + 4.
    const float above = position().y - player.position().y;
    if (IsHero(player)) {
        PlayerZabu& hero = *Game::player;
        const ZabuState state = hero.CurrentState();
        // A dash goes through without a bounce. It returns before interactedWithPlayer is set, so
        // this touch alone does not keep OnPlayerPassed from reporting.
        if (state == ZabuState::Dash || state == ZabuState::ExtendedDash) {
            Report(ObjectiveEvent::Hit_Animal);
            return;
        }
        interactedWithPlayer = true;
        // The perk is asked only when he is not diving, since a dive already earns the high jump.
        // A high jump reports the plain Jump_Crocodile as well.
        if (state == ZabuState::JumpDown || TryHighJumpPerk()) {
            Report(ObjectiveEvent::Jump_High);
            Report(ObjectiveEvent::Jump_Crocodile_High);
            Report(ObjectiveEvent::Jump_Crocodile);
            hero.Jump(_configJumpPad->JumpHeightDashDown + above);
            PlayFx(_fxBounceHigh);
        } else {
            Report(ObjectiveEvent::Jump_Crocodile);
            hero.Jump(_configJumpPad->JumpHeight + above);
            PlayFx(_fxBounce);
        }
        BounceEffects();
        Report(ObjectiveEvent::Hit_Animal);
    } else if (PlayerZabuGhost* ghost = AsGhostRunner(player)) {
        const ZabuState state = ghost->CurrentState();
        if (state == ZabuState::Dash || state == ZabuState::ExtendedDash) return;
        // The ghost gets the same two heights, but the perk is not consulted for it.
        ghost->Jump((state == ZabuState::JumpDown ? _configJumpPad->JumpHeightDashDown : _configJumpPad->JumpHeight) +
                    above);
    }
}

void Australia_Crocodile::BounceEffects() {
    animator->Play(kPadBounce, 0.0f);
    if (_fxSleep) _fxSleep->Stop(true, ParticleStop::StopEmittingAndClear);
    // Completed and not just killed, so that a second touch in quick succession starts its punches
    // from the finished pose and not from one half way through.
    bounceSeq.Complete();
    bounceSeq = Tweens::Group(this);
    if (_visuals) {
        bounceSeq.Append(Tweens::PunchPosition(_visuals, Vec3(0, -1, 0), 0.25f, 10, 1))
            .Join(Tweens::PunchScale(_visuals, Vec3(0.9f), 0.25f, 10, 1));
    }
    // Joined, so the eyes punch together with the body; theirs last 0.5 against its 0.25.
    for (const Ref<Object>& eye : _eyes) {
        if (eye) bounceSeq.Join(Tweens::PunchScale(eye, Vec3(0.4f), 0.5f, 10, 1));
    }
}

void Australia_Crocodile::OnLevelEntityEnter(LevelEntity& levelEntity) {
    // An exact type match: other rolling obstacles, even a class derived from the armadillo, are
    // ignored. It also makes the cast below valid.
    if (typeid(levelEntity) != typeid(RollingObstacle_Armadillo)) return;
    auto& armadillo = static_cast<RollingObstacle_Armadillo&>(levelEntity);
    // One unit above where it began to fall. The height is clamped: an armadillo already higher than that would ask
    // for a negative hop, whose take-off speed is the root of a negative number.
    armadillo.Jump(std::max(0.0f, armadillo.positionStartFall().y - armadillo.position().y + 1));
    BounceEffects();
}

void Australia_Crocodile::OnPlayerPassed(PlayableCharacter& /*player*/) {
    if (!interactedWithPlayer) Report(ObjectiveEvent::Pass_Crocodile);
}

void Australia_Crocodile::OnReset() {
    LevelEntity::OnReset();
    animator->CrossFade(kCrocIdle, 0);
    bounceSeq.Kill();
    StopFx(_fxBounce);
    // Starts again the sleep effect that BounceEffects stopped.
    PlayFx(_fxSleep);
}

// ---- The cactus

void Australia_Cactus::OnCreate() {
    registration = CactusStateChangeEvent::Register<&Australia_Cactus::OnCactusStateChange>(this);
    LevelEntity::OnCreate();
    // Counted up before use, so the first cactus gets 1. OnCactusStateChange compares this number
    // to leave out the sender.
    cactusEvent.instanceId = ++nextCactusInstanceId;
}

void Australia_Cactus::OnDestroy() {
    // Without this the event would still call into a cactus that is gone.
    registration.Unregister();
    registration = {};
    LevelEntity::OnDestroy();
}

// Names the turn that leads into a state. Dead has none and gives an empty name, at which
// ChangeState leaves the animator alone.
static AnimationName CactusAnimForState(Australia_Cactus::State state) {
    switch (state) {
        case Australia_Cactus::State::Bounce: return kHazardToBounce;
        case Australia_Cactus::State::Hazard: return kBounceToHazard;
        default: return {};
    }
}

// The instant form is for a reset: it shows the turn already finished and sets the colliders at
// once, even if the state is unchanged. The other form plays the turn from its start and does
// nothing when already in that state.
void Australia_Cactus::ChangeState(State state, bool instant) {
    const AnimationName anim = CactusAnimForState(state);
    if (instant) {
        SafetyExtensions::SetActiveSafe(collisionCactus.get(), state == State::Hazard);
        SafetyExtensions::SetActiveSafe(collisionFlower.get(), state == State::Bounce);
        SafetyExtensions::SetActiveSafe(eventTriggerOver.get(), true);
        if (!anim.empty()) animator->CrossFade(anim, 0, 1.0f);
    } else {
        if (state == currentState) return;
        // The spikes grow sharp only when the turn's animation says so.
        SafetyExtensions::SetActiveSafe(collisionCactus.get(), false);
        SafetyExtensions::SetActiveSafe(collisionFlower.get(), state == State::Bounce);
        SafetyExtensions::SetActiveSafe(eventTriggerOver.get(), true);
        if (!anim.empty()) animator->Play(anim, 0.0f);
    }
    currentState = state;
    // Changes at once, ahead of the spikes' collider in an animated turn. Dead leaves the flag as
    // it was.
    if (state != State::Dead) _isHazard = state == State::Hazard;
}

void Australia_Cactus::OnAnimationEvent(const ClipEvent&) {
    // The state is checked again because the cactus may have been flipped back or killed while the
    // turn was playing; the spikes must then stay off.
    if (currentState == State::Hazard) SafetyExtensions::SetActiveSafe(collisionCactus.get(), true);
}

void Australia_Cactus::Shake() {
    animator->CrossFade(kCactusShake, 0, 0.0f);
    PlayFx(_fxShake);
}

void Australia_Cactus::Bounce(ZabuRunner& runner, float height) {
    const float above = position().y - runner.position().y;
    if (IsHero(runner)) {
        Game::player->Jump(height + above);
    } else {
        // The cast holds because callers pass either the hero or a runner that AsGhostRunner
        // returned.
        static_cast<PlayerZabuGhost&>(runner).Jump(height + above);
    }
}

void Australia_Cactus::OnPlayerEnter(PlayableCharacter& player) {
    if (currentState != State::Bounce) return;
    if (IsHero(player)) {
        PlayerZabu& hero = *Game::player;
        ZabuState state = hero.CurrentState();
        const bool falling = hero.isFalling();
        // The order of these three lines matters. A roll on the ground only shakes the flower; a
        // roll in the air counts as a fall, and only then can the perk raise that fall to a high
        // jump.
        if (state == ZabuState::Roll && !falling) return Shake();
        if (state == ZabuState::Roll) state = ZabuState::Fall;
        if ((state == ZabuState::Fall || state == ZabuState::Glide) && TryHighJumpPerk()) state = ZabuState::JumpDown;
        switch (state) {
            case ZabuState::Run:
                interactedWithPlayer = true;
                Report(ObjectiveEvent::Hit_Flower);
                // Invulnerability spares him the slowdown and its report, but the flower still
                // counts as hit.
                if (!hero.isInvulnerable()) {
                    Report(ObjectiveEvent::Hit_Slowdown);
                    hero.MoveSpeedMultiplier(*_configSlowdown);
                }
                Shake();
                break;
            case ZabuState::Fall:
            case ZabuState::Glide:
                interactedWithPlayer = true;
                Report(ObjectiveEvent::Jump_Flower);
                Bounce(hero, _configJumpPad->JumpHeight);
                animator->Play(kPadBounce, 0.0f);
                PlayFx(_fxBounce);
                break;
            case ZabuState::JumpDown:
                interactedWithPlayer = true;
                Report(ObjectiveEvent::Jump_High);
                Report(ObjectiveEvent::Jump_Flower_High);
                Report(ObjectiveEvent::Jump_Flower);
                Bounce(hero, _configJumpPad->JumpHeightDashDown);
                animator->Play(kPadBounce, 0.0f);
                PlayFx(_fxBounceHigh);
                // This turns the flower's collider off and leaves the spikes' off until the
                // animation event, so they do not strike the hero as he takes off.
                ChangeState(State::Hazard, false);
                // A cactus in no group turns alone. The others are told after this one has
                // changed; its own handler must ignore the event, or it would flip straight back
                // to a flower.
                if (groupId >= 0) {
                    LevelSegment* segment = GetParentLevelSegment();
                    cactusEvent.levelSegment = segment;
                    cactusEvent.levelSegmentId = segment ? segment->segmentId : 0;
                    cactusEvent.groupId = groupId;
                    cactusEvent.CallEvent();
                }
                break;
            default: Shake(); break;
        }
    } else if (PlayerZabuGhost* ghost = AsGhostRunner(player)) {
        // A ghost never turns the flower into spikes, whatever its state, so it cannot alter the
        // course for the hero.
        const ZabuState state = ghost->CurrentState();
        if (state == ZabuState::Run) {
            if (!ghost->isInvulnerable()) ghost->MoveSpeedMultiplier(*_configSlowdown);
        } else if (state == ZabuState::JumpDown) {
            Bounce(*ghost, _configJumpPad->JumpHeightDashDown);
        } else if (state == ZabuState::Fall || state == ZabuState::Glide ||
                   (state == ZabuState::Roll && ghost->isFalling())) {
            Bounce(*ghost, _configJumpPad->JumpHeight);
        }
    }
}

void Australia_Cactus::OnCactusStateChange(CactusStateChangeEvent& event) {
    if (!object().activeInHierarchy() || event.groupId != groupId) return;
    if (event.instanceId == cactusEvent.instanceId) return;
    LevelSegment* segment = GetParentLevelSegment();
    if (!segment) return Log::Warning("{0}: a cactus of a group outside any segment", object().path());
    // Both the number and the segment itself must match, so another placed segment with the same
    // number keeps its cacti as they are.
    if (event.levelSegmentId != segment->segmentId || event.levelSegment != segment) return;
    // A dead cactus matches neither case and stays dead.
    if (currentState == State::Bounce) {
        ChangeState(State::Hazard, false);
    } else if (currentState == State::Hazard) {
        ChangeState(State::Bounce, false);
    }
}

void Australia_Cactus::OnLevelEntityEnter(LevelEntity& levelEntity) {
    if (currentState == State::Bounce && !dynamic_cast<MovingHazard*>(&levelEntity)) Shake();
}

void Australia_Cactus::Kill(PlayableCharacter* player) {
    LevelEntity::Kill(player);
    // Only spikes can be destroyed; a flower gets no further than the base call. Setting Dead
    // directly also keeps a late animation event from switching the spikes' collider back on.
    if (currentState != State::Hazard) return;
    currentState = State::Dead;
    SafetyExtensions::SetActiveSafe(collisionCactus.get(), false);
    SafetyExtensions::SetActiveSafe(collisionFlower.get(), false);
    SafetyExtensions::SetActiveSafe(eventTriggerOver.get(), false);
    if (player) {
        Report(ObjectiveEvent::Destroy_Obstacle);
        Report(ObjectiveEvent::Destroy_Cactus);
    }
    animator->Play(kCactusDestroy, 0.0f);
    PlayFx(_fxDestroy);
}

void Australia_Cactus::OnPlayerPassed(PlayableCharacter& /*player*/) {
    if (currentState == State::Bounce && !interactedWithPlayer) Report(ObjectiveEvent::Pass_Flower);
}

void Australia_Cactus::OnReset() {
    LevelEntity::OnReset();
    // The instant form is needed here: it brings back the colliders that Kill turned off and does
    // not stop at an unchanged state.
    ChangeState(defaultState, true);
}
