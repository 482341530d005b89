/*
 * Drives a crocodile that chases the hero through a state machine. Resets and level events place
 * it far behind him and start the chase. Each fixed step then looks for things to bite, overrides
 * the state if the hero can't be followed, and runs the state's update, which picks a speed and
 * height for `UpdateCustomPhysics` to limit and apply. Turning and jaws follow from the resulting
 * position. The states share `_velocity`, held in units a step, and `timeInState`, which each
 * entry restarts. Touching the hero kills him, and the grab holds him at `attachTarget` until he
 * is revived.
 */
#include "worlds/underwater/UnderwaterCrocodile.h"

#include <algorithm>

#include "characters/PlayerAttach.h"
#include "characters/entities/WorldCollider.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "game/GameInfo.h"
#include "game/camera/LevelCamera.h"
#include "level/entities/EntityRules.h"
#include "level/entities/Teleport.h"
#include "worlds/underwater/UnderwaterProps.h"

REGISTER(CrocodileConfig);
REGISTER(Underwater_Crocodile);

using namespace EntityRules;

namespace {

constexpr float kCrocStartBehind = 100;     ///< Out of sight at a reset, whatever the gap it keeps.
constexpr float kCrocEatRadius = 2;         ///< Of the sphere in which it bites what lies ahead.
constexpr float kCrocAheadSlowdown = 0.9f;  ///< Its speed is cut so while it is ahead of the hero...
constexpr float kCrocAheadDistance = -5;    ///< ...by more than this.
constexpr float kCrocAttackDive = 5;        ///< How far below its lowest height a lunge may take it.
constexpr float kCrocProbeLength = 2;       ///< The shortest ray with which it feels the ground.
constexpr float kCrocHitRecovery = 1.5f;    ///< Seconds it shakes its head after swimming into a rock.
constexpr float kCrocTurnFar = 50;          ///< It turns toward the hero fully within 1 unit, not at all beyond this.
constexpr float kCrocTurnAimBack = 15;      ///< The point behind it along the line to the hero that it looks away from.
constexpr float kCrocMaxPitch = 0.5f;       ///< Of its climb or dive, per unit forward.
constexpr float kCrocMouthClosed = 12;      ///< Its jaws part from this far...
constexpr float kCrocMouthOpen = 5;         ///< ...and gape from this near.
constexpr float kCrocCrossFade = 0.1f;
constexpr float kCrocGrabBiteFrom = 0.7f;  ///< Of a lunge's animation, past which the grab bites again.
constexpr int kCrocMouthLayer = 1;

const AnimationName crocVelocityParameter{"Velocity"};
const AnimationName crocStateParameter{"State"};
const AnimationName crocBiteState{"Bite"};
const AnimationName crocMoveState{"Move"};
const AnimationName crocAttackState{"Attack"};

}  // namespace

void Underwater_Crocodile::OnCreate() {
    InteractableCharacter::OnCreate();
    _collidingLevelEntitiesCustom.reserve(maxCollisions);
    _remainingLevelEntitiesCustom.reserve(maxCollisions);
    // Idle passes false for the distance clamp, so the crocodile stays where a reset put it even
    // if that is further back than `maxDistance`.
    _fsm.CreateState(
        State::Idle,
        [this](float) {
            _velocity.y = 0;
            UpdateCustomPhysics(0, false);
        },
        [this] { EnterState(State::Idle, "Idle"); });
    // A lunge needs both timers past the cooldown: one since this state began, one since the last
    // lunge began. The range test compares squared lengths, so height counts as well as the gap
    // along the track.
    _fsm.CreateState(
        State::Move,
        [this](float) {
            const Vec3 gap = distanceToPlayer();
            _velocity.y = FollowHeight(gap.y, config().moveFollowHeightSpeed, config().moveFollowHeightMaxVel);
            UpdateCustomPhysics(moveSpeed(), true);
            const float cooldown = config().attackCooldownDuration;
            if (timeInState > cooldown && timeLastAttack > cooldown && Dot(gap, gap) <= config().attackRadiusSq()) {
                ChangeState(State::Attack);
            }
        },
        [this] { EnterState(State::Move, "Move"); });
    _fsm.CreateState(
        State::Hit,
        [this](float) {
            UpdateCustomPhysics(moveSpeed() * config().hitMoveSpeedMultiplier, true);
            if (timeInState > kCrocHitRecovery) ChangeState(State::Move);
        },
        [this] { EnterState(State::Hit, "Hit"); });
    // Stands still without the clamp, so a hero who is being carried off doesn't drag it along.
    // The chase resumes by itself once he can be followed again.
    _fsm.CreateState(
        State::KeepDistance,
        [this](float) {
            UpdateCustomPhysics(0, false);
            if (shouldFollowPlayer()) ChangeState(State::Move);
        },
        [this] { EnterState(State::KeepDistance, "KeepDistance"); });
    // Leaving puts the speed back to the one the lunge started from. Otherwise the curve's last
    // value would carry over into the next state, which eases from `_velocity.x`.
    _fsm.CreateState(
        State::Attack, [this](float dt) { UpdateAttack(dt); }, [this] { EnterAttack(); },
        [this] { _velocity.x = attackMoveSpeed; });
    _fsm.CreateState(
        State::GrabbedZabu,
        [this](float) {
            _velocity.y = 0;
            UpdateCustomPhysics(0, true);
        },
        [this] { EnterGrabbed(); },
        [this] {
            if (pBiting) pBiting->StopAndClear();
        });
}

void Underwater_Crocodile::Start() {
    bulkEventRegistration = Tavrin::EventSystem::Register(this);
    _player = Game::player;
    _fsm.ForceState(State::Idle);
    OnReset();
}

void Underwater_Crocodile::OnDestroy() {
    if (bulkEventRegistration) bulkEventRegistration->Unregister();
    bulkEventRegistration.reset();
    // Cleared only if it still points here, so that another crocodile registered since then keeps
    // its place.
    if (Game::movingHazardCrocodile.get() == this) Game::movingHazardCrocodile = nullptr;
}

// Ends in Idle, so a caller that wants a chase must change to Move afterwards. Clearing both
// entity lists makes anything still within reach count as a new arrival.
void Underwater_Crocodile::OnReset() {
    Game::movingHazardCrocodile = this;
    if (!_player) _player = Game::player;
    _attackCount = 0;
    // The particles are switched off across the jump and on again after it, so they aren't active
    // while the body is moved a long way at once.
    if (particlesRoot) particlesRoot->SetActive(false);
    _velocity = Vec3(0);
    const Vec3 hero = _player ? _player->position() : bodyPosition();
    // With a `maxDistance` of 60 it starts 100 behind, with 140 it starts 140 behind. In the first
    // case the clamp in Move's first step then pulls it up to about 60.
    MoveBody(hero - Vec3(std::max(configMovingHazard->maxDistance, kCrocStartBehind), 0, 0));
    if (particlesRoot) particlesRoot->SetActive(true);
    _collidingLevelEntitiesCustom.clear();
    _remainingLevelEntitiesCustom.clear();
    InteractableCharacter::Initialize();
    ChangeState(State::Idle);
}

void Underwater_Crocodile::OnLevelIntroFinish(LevelIntroFinishEvent&) {
    OnReset();
    ChangeState(State::Move);
}

void Underwater_Crocodile::OnLevelInitialized(LevelInitializedEvent&) {
    OnReset();
    if (Game::info && Game::info->isRunActive) ChangeState(State::Move);
}

// Under water the hero is revived where he fell, where it may have swum up to him or still hold him: it drops back
// out of sight, as at the start of the level, so that the heart he paid buys him a chance to swim off.
void Underwater_Crocodile::OnPlayerRevived(PlayerRevivedEvent&) {
    // Let go of him first, or he would be carried back with the jaws.
    if (_player && _player->attachedToTarget == attachTarget) _player->attachedToTarget = nullptr;
    OnReset();
    ChangeState(State::Move);
}

bool Underwater_Crocodile::shouldFollowPlayer() const {
    if (!_player || _player->isTransitioning() || _player->isRidingPet()) return false;
    return !isZabuGrabbed();
}

Vec3 Underwater_Crocodile::positionCenter() const {
    return rootTransform().TransformPoint(_config->colliderOffset);
}

// Runs from its centre to the hero's, so x is positive while he is ahead and negative once it has
// overtaken him. Without a hero it is zero.
Vec3 Underwater_Crocodile::distanceToPlayer() const {
    return _player ? _player->positionCenter() - positionCenter() : Vec3(0);
}

// Tests the horizontal position alone, edges included; height is ignored. Without a camera it
// counts as out of view, and then it neither bites, grabs nor hits rocks.
bool Underwater_Crocodile::isInView() const {
    const Camera* camera = Game::levelCamera ? Game::levelCamera->camera() : nullptr;
    if (!camera) return false;
    const float x = camera->WorldToViewport(position()).x;
    return x >= 0 && x <= 1;
}

Vec3 Underwater_Crocodile::bodyPosition() const {
    return RigidBody::PositionOf(body, *this);
}

void Underwater_Crocodile::MoveBody(Vec3 to) {
    RigidBody::Move(body, *this, to);
}

// The modifier curve is read at the current gap, so the speed changes as the hero gains or loses
// ground. `UpdateCustomPhysics` adds the result to the position without a time factor: it is a
// distance for each step.
float Underwater_Crocodile::moveSpeed() const {
    if (!_player) return 0;
    const float gap = distanceToPlayer().x;
    const float global = RunSpeed();
    return _player->baseMoveSpeed() * configMovingHazard->moveSpeedModifier.Evaluate(gap) * global;
}

// Closes a share of the gap, up to a limit either way. A gap of 10 with a share of 0.1 asks for 1,
// which a limit of 0.5 cuts to 0.5.
float Underwater_Crocodile::FollowHeight(float gap, float share, float limit) const {
    const float v = gap * Clamp01(share);
    return Clamp(v, -limit, limit);
}

// Restarts the state's clock, which cooldowns and recovery are measured by, and fetches the hero
// afresh in case he was replaced. An empty animation name sets the animator's state number without
// a cross-fade.
void Underwater_Crocodile::EnterState(State state, std::string_view animation) {
    timeInState.Reset();
    _player = Game::player;
    if (!animator) return;
    animator->SetInt(crocStateParameter, static_cast<int>(state));
    if (!animation.empty()) animator->CrossFade(AnimationName(animation), kCrocCrossFade);
}

void Underwater_Crocodile::PlayAt(std::string_view sound, Vec3 at) const {
    Play3D(sound, at);
}

void Underwater_Crocodile::FixedUpdate() {
    InteractableCharacter::FixedUpdate();
    CheckEntitiesAhead();
    // Applies whatever the current state, a lunge included, except while the hero is held. It
    // comes before the update so that the old state doesn't move the body for one more step.
    if (!shouldFollowPlayer() && !isZabuGrabbed()) ChangeState(State::KeepDistance);
    _fsm.UpdateState(Time::kFixedStep);

    if (animator) animator->SetFloat(crocVelocityParameter, _velocity.x);
    if (!_player) return;
    targetDistance = _player->position().x - position().x;

    if (!_player->isTransitioning() && !isZabuGrabbed()) {
        // Falls from 1 at a distance of 1 to 0 at 50; at 25.5 it is (25.5 - 50) / (1 - 50) = 0.5.
        // A hero behind it gives a negative distance, which clamps to 1.
        const float w = Clamp01((targetDistance - kCrocTurnFar) / (1 - kCrocTurnFar));
        const Vec3 toHero = _player->positionCenter() - position();
        const float length = Length(toHero);
        if (w > 0 && length > 0.0001f) {
            const Vec3 dir = toHero / length;
            Vec3 behind = position() - dir * kCrocTurnAimBack;
            // Raising this point to the lowest permitted height flattens the look when the hero is
            // well above, since the point would otherwise lie deep below.
            behind.y = std::max(behind.y, clampHeightTopBottom.y);
            Vec3 look = position() - behind;
            // A steeper climb or dive than this would stand it on its tail.
            look.y = Clamp(look.y, -kCrocMaxPitch * std::abs(look.x), kCrocMaxPitch * std::abs(look.x));
            if (Length(look) > 0.0001f) {
                const Quat target = LookRotation(look);
                // Turns by a share of the angle that is left, so the turn slows as it nears its
                // target.
                const Quat turned = Slerp(rotation(), target, w * Time::kFixedStep);
                if (body) {
                    body->MoveRotation(turned);
                } else {
                    SetRotation(turned);
                }
            }
        }
    }

    if (animator) {
        // At 12 the jaws are shut, at 8.5 half open, at 5 or nearer fully open. The layer is
        // forced to 0 during a bite or outside the states that `isMovingIdle` accepts, so it
        // doesn't blend over their animations.
        float mouth = Clamp01((targetDistance - kCrocMouthClosed) / (kCrocMouthOpen - kCrocMouthClosed));
        if (mouth < 0.001f) mouth = 0;
        if (mouth > 0.999f) mouth = 1;
        if (!isMovingIdle() || animator->IsIn(crocBiteState)) mouth = 0;
        animator->SetLayerWeight(kCrocMouthLayer, mouth);
    }
}

void Underwater_Crocodile::LateUpdate() {
    if (!isMovingIdle() || !lookAtBone || !_player) return;
    const Vec3 toHero = _player->positionCenter() - position();
    if (Length(toHero) < 0.0001f) return;
    const Quat target = LookRotation(toHero) * Euler(lookAtBoneRotOffset);
    lookAtBone->SetRotation(Slerp(lookAtBone->rotation(), target, config().headLookSmooth));
}

// Turns overlaps into entries by comparing this step's list with the last one. Something touched
// for three steps running is reported in the first, and again only after a step without contact.
void Underwater_Crocodile::CheckEntitiesAhead() {
    _collidingLevelEntitiesCustom.clear();
    for (Collider* hit : Physics::OverlapSphere(positionCenter(), kCrocEatRadius, _tempColliders, kAllLayers)) {
        LevelEntity* entity = LevelEntity::Of(hit->object());
        if (!entity) {
            // A collider may sit on an object that isn't the entity itself; the reference
            // component then names its owner.
            auto* reference = hit->GetComponent<LevelEntityReference>();
            entity = reference ? reference->levelEntity.get() : nullptr;
        }
        if (!entity) continue;
        const auto holds = [entity](const std::vector<Ref<LevelEntity>>& list) {
            return std::ranges::any_of(list, [entity](const Ref<LevelEntity>& item) { return item.get() == entity; });
        };
        // An entity with several colliders in the sphere is handled once a step.
        if (holds(_collidingLevelEntitiesCustom)) continue;
        // Still touching counts as touching, or what lingers in its jaws would be bitten every other step.
        _collidingLevelEntitiesCustom.emplace_back(entity);
        if (!holds(_remainingLevelEntitiesCustom)) OnLevelEntityEnter(*entity, *hit);
    }
    _remainingLevelEntitiesCustom = _collidingLevelEntitiesCustom;
}

// Boosts are spared. An entity met out of view is still listed as touching, so coming into view
// during the same contact doesn't report it again.
void Underwater_Crocodile::OnLevelEntityEnter(LevelEntity& levelEntity, Collider& /*collider*/) {
    if (dynamic_cast<Underwater_Boost*>(&levelEntity) || !isInView()) return;
    // During a lunge or a grab the entity is still killed, but without the bite animation, the
    // sound or the objectives, so the running animation isn't interrupted.
    if (!isZabuGrabbed() && !isAttacking()) {
        if (animator) animator->CrossFade(crocBiteState, 0);
        Report(ObjectiveEvent::MakeCrocHitFish);
        PlayAt("Underwater_Crocodile_Bite", _player ? _player->position() : position());
        if (auto* clinger = dynamic_cast<IPlayerAttachable*>(&levelEntity); clinger && clinger->wasAttached) {
            // Cleared so that the same creature can't count twice toward this objective.
            clinger->wasAttached = false;
            Report(ObjectiveEvent::MakeCrocHitDeadFish);
        }
        if (dynamic_cast<TeleportAnimation*>(&levelEntity)) Report(ObjectiveEvent::MakeCrocHitSubmarine);
    }
    levelEntity.Kill(nullptr);
}

void Underwater_Crocodile::OnHit(WorldCollider& worldCollider) {
    if (!worldCollider.HasFlag(CollisionFlag::Hazard) || !isInView() || isZabuGrabbed() || isAttacking()) return;
    ChangeState(State::Hit);
    if (pHitObstacle) pHitObstacle->Play();
    PlayAt("Underwater_Crocodile_Hit", position());
}

// Kills any vulnerable character it touches in view, but grabs only the hero. A second touch while
// he is held stops after the kill, so the grab isn't entered again. The grab comes before his own
// state change, so he is already attached when that begins.
void Underwater_Crocodile::OnHit(PlayableCharacter& character) {
    if (character.isInvulnerable() || !isInView()) return;
    character.Kill(CollisionFlag::DeadCrocodile, nullptr, nullptr);
    if (isZabuGrabbed() || !IsHero(character)) return;
    ChangeState(State::GrabbedZabu);
    if (_player && _player->isDead()) _player->ChangeState(ZabuState::DeadCrocodile);
}

// Applies one step of movement and stores what was actually used in `_velocity`, from which the
// next step eases on. States that leave `_velocity.y` alone, such as Hit, therefore carry the
// previous value on.
void Underwater_Crocodile::UpdateCustomPhysics(float speed, bool clampDistance) {
    const MovingHazardConfig& chase = *configMovingHazard;
    float vx = _velocity.x;
    // Eases toward the wanted speed without overshooting: from 0.2 toward 0.5 with an acceleration
    // of 0.1 it gives 0.3. `deceleration` is added too, so it must be negative to slow down.
    vx = speed > vx ? std::min(vx + chase.acceleration, speed) : std::max(vx + chase.deceleration, speed);

    Vec3 at = bodyPosition();
    const float d = distanceToPlayer().x;
    // Keeps it from falling too far back: with a gap of 60 and a limit of 50 it is moved up 10
    // before its own speed is added.
    if (clampDistance && d > chase.maxDistance) at.x += d - chase.maxDistance;
    if (d < kCrocAheadDistance) vx *= kCrocAheadSlowdown;

    const float lowest = clampHeightTopBottom.y - (isAttacking() ? kCrocAttackDive : 0);
    const float highest = clampHeightTopBottom.x;
    // `clampHeightTopBottom` holds the top in x and the bottom in y. At height 8 under a top of
    // 10, at most 2 is left to climb. A body outside the band, as after a deep lunge, is brought
    // back within it in this step.
    float vy = Clamp(_velocity.y, lowest - at.y, highest - at.y);

    if (_player && !_player->isDead()) {
        constexpr LayerMask ground{Layer::Ground, Layer::GroundTraversable};
        for (const Vec3& direction : {kDown, kUp}) {
            const float length = std::max(std::abs(vy), kCrocProbeLength);
            if (const auto hit = Physics::Raycast(positionCenter(), direction, length, ground)) {
                // Pushes away from the ground by as much of the ray as lies beyond the hit. A
                // downward ray of 2 that hits at 1.5 adds 0.5 to the climb; an upward one takes it
                // away. This follows the height clamp, so ground can push it past those limits.
                vy -= direction.y * (length - hit->distance);
            }
        }
    }

    _velocity = {vx, vy, _velocity.z};
    MoveBody({at.x + vx, at.y + vy, at.z + _velocity.z});
}

void Underwater_Crocodile::EnterAttack() {
    EnterState(State::Attack, "Attack");
    ++_attackCount;
    // The speed is fixed here for the whole lunge, so the curve multiplies a steady value while
    // the gap closes.
    attackMoveSpeed = moveSpeed();
    timeLastAttack.Reset();
    if (pAttack) pAttack->Play();
    PlayAt("Underwater_Crocodile_Attack", _player ? _player->position() : position());
    Report(ObjectiveEvent::MakeCrocAttack);
}

// Lunges along a curve of speed against time, with a separate curve for the first attack since a
// reset. The gap is measured before anything moves, so both axes work from the same position.
void Underwater_Crocodile::UpdateAttack(float /*deltaTime*/) {
    const Curve& curve = _attackCount <= 1 ? config().attackSpeedExtra_FirstAttack : config().attackSpeedExtra;
    const Vec3 gap = distanceToPlayer();
    const bool heroAlive = _player && (!_player->isDead() || isZabuGrabbed());
    // With the hero dead the whole height gap is asked for at once, and the height limits in
    // `UpdateCustomPhysics` still apply.
    _velocity.y =
        heroAlive ? FollowHeight(gap.y, config().attackFollowHeightSpeed, config().attackFollowHeightMaxVel) : gap.y;
    const Vec3 start = bodyPosition();
    // Called for its height and ground handling. The move after it starts from the position saved
    // beforehand, so the eased speed and the distance clamp give way to the curve's speed.
    UpdateCustomPhysics(attackMoveSpeed, true);
    const float seconds = timeInState;
    // A curve value of 2 at a speed of 0.5 moves it 1 unit this step. Once past the hero, at a gap
    // of -0.3 say, it moves back 0.3 to draw level with him instead of shooting on.
    _velocity.x = gap.x < 0 ? gap.x : curve.Evaluate(seconds) * attackMoveSpeed;
    MoveBody(start + _velocity);
    // A grab would have left this state earlier, so reaching the curve's end means the hero got
    // away.
    if (seconds >= curve.endTime()) {
        ChangeState(State::Move);
        Report(ObjectiveEvent::MakeCrocAttackAndEscape);
    }
}

// Does the work of `EnterState` itself, because the animation depends on what is playing. From
// swimming, or past 0.7 of the lunge, it snaps into a fresh bite; at 0.4 of a lunge the jaws are
// still busy, so it blends into the holding pose.
void Underwater_Crocodile::EnterGrabbed() {
    timeInState.Reset();
    _player = Game::player;
    if (animator) animator->SetInt(crocStateParameter, static_cast<int>(State::GrabbedZabu));
    // From here the hero is carried with the jaws. Leaving the state doesn't release him;
    // `OnPlayerRevived` does.
    if (_player) _player->attachedToTarget = attachTarget;
    if (animator) {
        const AnimationState current = animator->currentState();
        const bool lateInLunge = current.name == crocAttackState && current.normalizedTime > kCrocGrabBiteFrom;
        if (current.name == crocMoveState || lateInLunge) {
            animator->CrossFade(crocBiteState, 0);
        } else {
            animator->CrossFade(AnimationName("GrabbedZabu"), kCrocCrossFade);
        }
    }
    if (pBiting) pBiting->Play();
    PlayAt("Underwater_Crocodile_Grab", _player ? _player->position() : position());
}
