/*
 * Runs a rideable snake that slides along rails. FixedUpdate updates the current state once per
 * step; the state reads the input, looks at the rail contact, picks a follow-up state and then
 * moves the motor. The states and the ride's own methods share the motor's velocity, tuning and
 * speed modifier, so a value written just before the move counts in the same step. A ride begins
 * when the idle snake's search finds the hero and ends through Kill or DetachPlayer, which lead
 * into each other.
 */
#include "characters/pets/PlayerSnake.h"

#include "characters/entities/LevelEntity.h"
#include "characters/entities/WorldCollider.h"
#include "characters/hero/PlayerZabu.h"
#include "data/GameDataUtil.h"
#include "data/perks/PerksManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/base/Format.h"
#include "foundation/ListExtensions.h"
#include "game/Game.h"
#include "game/GameConfig.h"
#include "game/GameInfo.h"
#include "game/GameInput.h"
#include "game/audio/AudioHelper.h"
#include "game/camera/LevelCamera.h"
#include "level/entities/SnakeBalloons.h"
#include "level/entities/SnakeRail.h"
#include "ui/hud/UIHud.h"

REGISTER(PlayerSnakeConfig);
REGISTER(PlayerSnake);

namespace {

constexpr float kSnakeRiderSearchRadius = 1.5f;
// Velocities are distances per fixed step, because MoveOn hands them to MoveBy as they are. A jump
// turns into a fall only once it sinks faster than this, not at its very top.
constexpr float kSnakeFallingVelocity = -0.01f;
constexpr float kSnakeDropVelocity = -0.25f;
const AnimationName kSnakeRandom{"Random"};
constexpr std::array kSnakeRandomIndices{0, 1, 2};

/// Free hits, then free bounces out of the water, for the highest snake upgrade.
std::pair<int, int> SnakeFreesForUpgrade(std::string_view upgrade) {
    // The names are matched exactly, so \"None\", which Initialize passes when there is no save,
    // ends at no frees at all.
    if (upgrade == "Upgrade_Snake_2") return {0, 1};
    if (upgrade == "Upgrade_Snake_3" || upgrade == "Upgrade_Snake_4") return {1, 1};
    return {0, 0};
}

float SnakeGravity(const RunControllerConfig* config) {
    // The fallback keeps a downward pull for the jump and glide sums when a state has no tuning.
    return config ? config->gravity : -0.025f;
}

}  // namespace

const PetRideInfo PlayerSnake::rideInfo{.type = PetRideType::Snake,
                                        .soundPrefix = "Snake",
                                        .analyticsName = "RideSnake",
                                        .mountStat = StatId::Mount_Pet_Snake,
                                        .passObjective = ObjectiveEvent::Pass_Snake,
                                        .rideObjective = ObjectiveEvent::Ride_Snake,
                                        .riderState = ZabuState::RideSnake,
                                        .hudFlag = static_cast<int>(UIHud::LayoutStyleFlag::Snake)};

/// What every state of the snake does on entry, and the move that ends most updates.
class PlayerSnake::SnakeStateBase : public StateMachine<SnakeState>::State {
public:
    SnakeStateBase(PlayerSnake& snake, SnakeState id) : StateMachine<SnakeState>::State(id), _player(snake) {}

    void Enter() override {
        timeInState.Reset();
        RailController& rail = controller();
        rail.config = _player.config().GetPhysicsConfig(StateID);
        // Down leaves the animator alone and tells no listener, so the drop is not announced as a
        // state of its own.
        if (StateID != SnakeState::Down) {
            if (StateID == SnakeState::Move) {
                currentRandomIndex = Tavrin::ListExtensions::GetRandom(kSnakeRandomIndices, currentRandomIndex);
                if (_player.animator) _player.animator->SetInt(kSnakeRandom, currentRandomIndex);
            }
            if (_player.animator) _player.animator->SetInt(playerStateAnimHash, static_cast<int>(StateID));
            _player.onPlayerStateChanged(EnumName(StateID), currentRandomIndex);
        }
        // Drops the slope's share that StateMove adds to the modifier; otherwise a jump off a hill
        // would keep the hill's speed change while in the air.
        rail.moveSpeedModifier = _player.starPowerExtraMoveSpeed();
    }

protected:
    RailController& controller() const { return *_player.railController; }
    /// Refreshes what it touches without changing its velocity.
    void Probe() const {
        Vec3 copy = controller()._velocity;
        controller().CheckCollisions(copy);
    }
    // The states call this after their decisions, so a velocity set by a jump or a drop already
    // moves the snake in that update.
    void MoveOn() const {
        controller().CalculateVelocity(controller()._velocity);
        controller().MoveBy(controller()._velocity);
    }
    bool OnRail() const { return controller().isCollidingWithRail; }

    PlayerSnake& _player;
    Timer timeInState{Timer::FixedTime};
};

class PlayerSnake::StateIdle : public SnakeStateBase {
public:
    explicit StateIdle(PlayerSnake& snake) : SnakeStateBase(snake, SnakeState::Idle) {}
    void Update(float dt) override {
        const PlayerZabu* hero = Game::player.get();
        // The hero has to come close before the snake sets off. With a distance of 10, a snake at
        // 30 has its forward velocity reset while the hero is at 18, and no longer once he is at
        // 21. A hero who has overtaken it gives a negative gap, so it keeps going.
        if (hero && _player.position().x - hero->position().x > _player.config().startMoveDistanceToPlayerInUnits) {
            controller()._velocity.x = 0;
        }
        MoveOn();
        if (_player.model) {
            // The tilt is applied on top of the model's own rotation, which Exit puts back. A step
            // of 0.02 s closes a fifth of the remaining angle; the clamp stops a step longer than
            // 0.1 s from overshooting.
            const Quat slope = AngleAxis(controller().slopeAngle, kBack) * _player.initialVisualsLocalRotation;
            _player.model->SetLocalRotation(Slerp(_player.model->localRotation(), slope, Clamp01(10 * dt)));
        }
        _player.LookForRider();
    }
    void Exit() override {
        if (_player.model) _player.model->SetLocalRotation(_player.initialVisualsLocalRotation);
    }
};

class PlayerSnake::StateMove : public SnakeStateBase {
public:
    explicit StateMove(PlayerSnake& snake) : SnakeStateBase(snake, SnakeState::Move) {}
    void Enter() override {
        SnakeStateBase::Enter();
        _player.LandSafely();
        Report(ObjectiveEvent::Player_Land);
        // Jumping and landing again on the same rail does not count as a change; the remembered
        // rail is updated only when it differs.
        if (controller().collidingSnakeRail != collidingSnakeRail) {
            collidingSnakeRail = controller().collidingSnakeRail;
            Report(ObjectiveEvent::Ride_SnakeChangeRail);
        }
        _player.PlaySound("Land");
    }
    void Update(float) override {
        const GameInput& input = playerInput();
        RailController& rail = controller();
        // The order sets the priority: a dash beats a drop, and a drop beats a jump. The press is
        // tested before the rail, so a jump still works in the step in which the rail has just run
        // out. A downward swipe on a rail that can't be passed through falls on to the later
        // tests.
        if (_player.DashAllowed()) {
            _player.Dash();
        } else if (input.SwipeDown() && rail.isCollidingWithTraversableRail) {
            _player.ChangeState(SnakeState::Down);
        } else if (input.Pressed()) {
            Report(ObjectiveEvent::Player_Jump);
            // The jump is forced first because entering it points rail.config at the jump's
            // tuning, and the launch velocity must be worked out with that gravity to reach the
            // height.
            _player.ForceState(SnakeState::Jump);
            const PlayerSnakeConfig& tuning = _player.config();
            // Uphill angles are negative. With a maxSlopeAngle of 45, a slope of -22.5 gives 0.5,
            // a height halfway between the two tunings; level and downhill rails clamp to 0 and
            // give the plain jumpHeight.
            const float rise = Clamp01(rail.slopeAngle / -maxSlopeAngle);
            const float height = Lerp(tuning.jumpHeight, tuning.jumpHeightSlopeUp, rise);
            rail._velocity.y = CalculateJumpVelocityForHeight(height, SnakeGravity(rail.config));
            if (Game::perks && Game::perks->TryUsePerk(PerkId::BANANA_ON_JUMP)) {
                _player.AddPickup(1, _player.positionCenter(), true);
            }
        } else if (OnRail()) {
            const Vec2 factors = _player.config().slopeMoveSpeedMultiplierUpDown;
            // Maps the slope to -1 at the steepest climb, 0 on the level and 1 at the steepest
            // descent. With a maximum of 45, a move speed of 0.2 and an uphill factor of 0.4, a
            // slope of -22.5 changes the speed by -0.5 * 0.2 * 0.4 = -0.04.
            const float f = Lerp(-1.0f, 1.0f, Clamp01((rail.slopeAngle + maxSlopeAngle) / (2 * maxSlopeAngle)));
            const float k = rail.slopeAngle < 0 ? factors.x : factors.y;
            const float speed = rail.config ? rail.config->moveSpeed : 0;
            rail.moveSpeedModifier = _player.starPowerExtraMoveSpeed() + f * speed * k;
        } else {
            // The vertical speed gained from following a slope is dropped, so the fall starts
            // level whether the rail ended going up or down.
            rail._velocity.y = 0;
            _player.ForceState(SnakeState::Fall);
        }
        MoveOn();
    }

    Ref<SnakeRail> collidingSnakeRail;  ///< The rail it last landed on; a run reset keeps it.
};

class PlayerSnake::StateJump : public SnakeStateBase {
public:
    explicit StateJump(PlayerSnake& snake) : SnakeStateBase(snake, SnakeState::Jump) {}
    void Enter() override {
        SnakeStateBase::Enter();
        _player.PlaySound("Jump");
    }
    void Update(float) override {
        // Probing first lets the rail test below answer for where the snake is now, before this
        // step's move.
        Probe();
        if (_player.DashAllowed()) {
            _player.Dash();
        } else if (playerInput().SwipeDown()) {
            _player.ChangeState(SnakeState::Down);
        } else if (OnRail()) {
            _player.ChangeState(SnakeState::Move);
        } else if (controller()._velocity.y < kSnakeFallingVelocity) {
            _player.ChangeState(SnakeState::Fall);
        }
        MoveOn();
    }
};

class PlayerSnake::StateFall : public SnakeStateBase {
public:
    explicit StateFall(PlayerSnake& snake) : SnakeStateBase(snake, SnakeState::Fall) {}
    void Update(float) override {
        Probe();
        if (_player.DashAllowed()) {
            _player.Dash();
        } else if (playerInput().SwipeDown()) {
            _player.ChangeState(SnakeState::Down);
        } else if (OnRail()) {
            _player.LandSafely();
            _player.ChangeState(SnakeState::Move);
        } else if (playerInput().Down()) {
            _player.ChangeState(SnakeState::Glide);
        }
        MoveOn();
    }
};

class PlayerSnake::StateDown : public SnakeStateBase {
public:
    explicit StateDown(PlayerSnake& snake) : SnakeStateBase(snake, SnakeState::Down) {}
    void Enter() override {
        SnakeStateBase::Enter();
        enteredAt = _player.position();
        controller()._velocity.y = kSnakeDropVelocity;
        controller().ignoreTraversableRails = true;
        // The flag still tells of the rail being left; uncleared, the first update would take it
        // for a landing and go straight back to Move.
        controller().isCollidingWithRail = false;
    }
    void Update(float) override {
        // Rails that can be passed through count again only once the snake is dashDownDist lower:
        // from height 10 with a distance of 2, at 8 or below. Other rails can catch it sooner.
        if (_player.position().y <= enteredAt.y - _player.config().dashDownDist) {
            controller().ignoreTraversableRails = false;
        }
        if (_player.DashAllowed()) {
            _player.Dash();
        } else if (OnRail()) {
            _player.ChangeState(SnakeState::Move);
        }
        MoveOn();
    }
    // A dash can cut the drop short before the distance is covered, so leaving the state has to
    // restore the rails as well.
    void Exit() override { controller().ignoreTraversableRails = false; }

private:
    Vec3 enteredAt;
};

class PlayerSnake::StateGlide : public SnakeStateBase {
public:
    explicit StateGlide(PlayerSnake& snake) : SnakeStateBase(snake, SnakeState::Glide) {}
    void Update(float) override {
        if (_player.DashAllowed()) {
            _player.Dash();
        } else if (OnRail()) {
            _player.ChangeState(SnakeState::Move);
        } else if (playerInput().Up()) {
            _player.ChangeState(SnakeState::Fall);
        }
        // Used when there is no hero or no save; otherwise the glide speed depends on the hero's
        // upgrade and on how long he has been falling.
        float glide = -0.05f;
        if (const PlayerZabu* hero = Game::player.get(); hero && Game::save) {
            glide = hero->config().GetGlideVelocityForUpgrade(GameDataUtil::HighestGlideUpgrade(), hero->timeFalling);
        }
        const float gravity = SnakeGravity(_player.config().GetPhysicsConfig(SnakeState::Jump));
        // The glide speed is a floor for sinking. With -0.05 and a gravity of -0.025, a velocity
        // of 0.02 becomes -0.005, while -0.04 would become -0.065 and is held at -0.05. A fast
        // fall of -0.25 is thus braked in a single step.
        controller()._velocity.y = std::max(glide, controller()._velocity.y + gravity);
        MoveOn();
    }
};

class PlayerSnake::StateDash : public SnakeStateBase {
public:
    explicit StateDash(PlayerSnake& snake) : SnakeStateBase(snake, SnakeState::Dash) {}
    void Enter() override {
        SnakeStateBase::Enter();
        // The dash starts level whatever the snake was doing, and passes through traversable rails
        // until Exit.
        controller()._velocity.y = 0;
        controller().ignoreTraversableRails = true;
        Report(ObjectiveEvent::Player_Dash);
    }
    void Update(float) override {
        // Only the time ends a dash: no input or rail contact is looked at here, and even a snake
        // above a rail goes through Fall before it can land.
        if (timeInState >= _player.config().dashDuration) _player.ChangeState(SnakeState::Fall);
        MoveOn();
    }
    void Exit() override { controller().ignoreTraversableRails = false; }
};

void PlayerSnake::OnLoaded(const LoadContext& context) {
    PlayableCharacter::OnLoaded(context);
    // config() casts without a check, so a config of another type has to be caught at loading.
    RequireConfig<PlayerSnakeConfig>(context, "a snake", "PlayerSnakeConfig");
}

void PlayerSnake::OnCreate() {
    PlayerPet::OnCreate();
    _fsm.AddState<StateIdle>(*this);
    _fsm.AddState<StateMove>(*this);
    _fsm.AddState<StateJump>(*this);
    _fsm.AddState<StateFall>(*this);
    _fsm.AddState<StateDown>(*this);
    _fsm.AddState<StateGlide>(*this);
    // Dead needs only the shared entry; without an update of its own it neither reads input nor
    // calls MoveOn.
    _fsm.AddState(std::make_unique<SnakeStateBase>(*this, State::Dead));
    _fsm.AddState<StateDash>(*this);
    ForceState(State::Idle);
    initialVisualsLocalRotation = model ? model->localRotation() : Quat(1, 0, 0, 0);
}

float PlayerSnake::baseMoveSpeed() const {
    const RunControllerConfig* move = config().GetPhysicsConfig(State::Move);
    return move ? move->moveSpeed : 0;
}

float PlayerSnake::starPowerExtraMoveSpeed() const {
    // The result is an addition to the move speed, not a factor: a base of 0.2 with a multiplier
    // of 1.5 gives 0.1, and a multiplier of 1 gives nothing.
    return _isStarPowerActive ? baseMoveSpeed() * (config().starPowerExtraMoveSpeedMultiplier - 1) : 0;
}

void PlayerSnake::Initialize() {
    PlayerPet::Initialize();
    ForceState(State::Idle);
    freeWaterBounce.first = 0;
    _isStarPowerActive = false;
    if (pStarPower) pStarPower->StopAndClear();
    const auto [freeHits, freeBounces] =
        SnakeFreesForUpgrade(Game::save ? GameDataUtil::HighestSnakeUpgrade() : "None");
    // In this pair, first counts the bounces asked for and second holds those granted. The upgrade
    // is read anew at each reset.
    freeWaterBounce.second = freeBounces;
    ResetRide(freeHits);
}

void PlayerSnake::FixedUpdate() {
    PlayableCharacter::FixedUpdate();
    // The state moves the snake first, so the animator gets the new velocity and pickups are
    // checked at the new position.
    _fsm.UpdateState(Time::kFixedStep);
    if (animator) animator->SetFloat(velocityAnimHash, railController->velocity().x);
    UpdatePickupCollisions();
    if (_isStarPowerActive && timeStarPowerActive >= config().starPowerDuration) SetStarPowerActive(false);
    if (isControlling() && balloons) balloons->TryPlaceBalloon(*this);
    if (isIdle()) CheckPassedWhileWaiting();
}

void PlayerSnake::LandSafely() {
    SetLandedSafely(true);
    // The landing's short grace must not end a star power that lasts until its time is up.
    if (_isStarPowerActive) SetInvulnerable(true, -1, true);
}

bool PlayerSnake::DashAllowed() const {
    return playerInput().SwipeRight() && canDash();
}

void PlayerSnake::LookForRider() {
    for (Collider* found : Physics::OverlapSphere(position(), kSnakeRiderSearchRadius, _searchBuffer)) {
        // It is the hero who decides what the contact means. He is told once for each of his
        // colliders found, in each idle step.
        if (auto* hero = found->object().GetComponent<PlayerZabu>()) hero->OnCustomHitPlayer(*this);
    }
}

void PlayerSnake::SetStarPowerActive(bool active) {
    // Set before the modifier is worked out, because starPowerExtraMoveSpeed reads this flag.
    _isStarPowerActive = active;
    railController->moveSpeedModifier = starPowerExtraMoveSpeed();
    if (active) {
        SetInvulnerable(true, -1, true);
        if (pStarPower) pStarPower->Play();
        timeStarPowerActive.Reset();
    } else {
        SetInvulnerable(false, graceInvulnerability(), true);
        if (pStarPower) pStarPower->StopAndClear();
    }
}

// Makes no check of its own, so callers ask DashAllowed first. The invulnerability has no time
// limit here and is settled by the next safe landing.
void PlayerSnake::Dash() {
    SetLandedSafely(false);
    SetInvulnerable(true, -1, true);
    if (Game::info) Game::info->ConsumeDash();
    if (pOnDash) pOnDash->Play();
    ChangeState(State::Dash);
}

bool PlayerSnake::TryConsumeFreeWaterBounce() {
    // Counts failed attempts too. With one bounce granted, the first call compares 1 with 1 and
    // succeeds, the second compares 1 with 2 and fails, as do later ones until Initialize clears
    // the count.
    ++freeWaterBounce.first;
    return freeWaterBounce.second >= freeWaterBounce.first;
}

void PlayerSnake::OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) {
    if (isDashing() || isInvulnerable() || isTransitioning()) {
        levelEntity.Kill(this);
        if (_isStarPowerActive) AddPickup(1, position(), true);
    }
    PlayerPet::OnLevelEntityEnter(levelEntity, collider);
}

void PlayerSnake::OnHit(WorldCollider& worldCollider) {
    if (isDead() || !attachedPlayer) return;
    PlayerPet::OnHit(worldCollider);
    if (!worldCollider.HasFlag(CollisionFlag::Hazard)) return;
    if (worldCollider.HasFlag(CollisionFlag::Liquid)) {
        const bool wasInvulnerable = isInvulnerable();
        // Tried from cheapest to dearest, stopping at the first that helps: an invulnerable snake
        // spends nothing, and a free bounce goes before a free hit. With one of each, the first
        // two splashes are survived and the third kills, if the snake lands in between.
        const bool saved = wasInvulnerable || TryConsumeFreeWaterBounce() || freeHit.TryConsume();
        if (saved) {
            ChangeState(State::Jump);
            railController->_velocity.y =
                CalculateJumpVelocityForHeight(config().waterBounceHeight, SnakeGravity(railController->config));
            // Protects the snake until it lands, so falling back into the water before reaching a
            // rail costs nothing more. Protection it already had is left as it was.
            if (!wasInvulnerable) {
                SetLandedSafely(false);
                SetInvulnerable(true, -1, true);
            }
        } else {
            Kill(worldCollider.collisionFlags(), &worldCollider, nullptr);
        }
    } else if (!isInvulnerable()) {
        if (freeHit.TryConsume()) {
            SetInvulnerable(true, graceInvulnerability(), true);
            CheckCollisions();
        } else {
            Kill(worldCollider.collisionFlags(), &worldCollider, nullptr);
        }
    }
    // Reached after a fatal hit as well as a survived one; star power alone keeps the hit silent.
    if (!_isStarPowerActive) {
        if (pOnHit) pOnHit->Play();
        PlayHitFeedback();
    }
}

void PlayerSnake::Kill(CollisionFlag collisionFlags, WorldCollider* /*worldCollider*/, LevelEntity* /*levelEntity*/) {
    if (isDead()) return;
    // Dead is requested before Die, which lets the rider go through DetachPlayer; that method
    // calls Kill on a snake that isn't dead.
    ChangeState(State::Dead);
    Die(collisionFlags, true);
}

void PlayerSnake::AttachPlayer(PlayableCharacter& playableCharacter) {
    PlayerPet::AttachPlayer(playableCharacter);
    // A hero who is still rising carries his climb over into a jump. One who is level or falling
    // starts in Move, which turns into a fall by itself if there is no rail.
    if (playableCharacter.velocity().y > 0) {
        ForceState(State::Jump);
        railController->_velocity.y = playableCharacter.velocity().y;
    } else {
        ChangeState(State::Move);
    }
    // A hero faster than the snake keeps his speed: with a base of 0.2, arriving at 0.3 gives 0.3
    // and arriving at 0.1 gives 0.2.
    railController->_velocity.x = std::max(baseMoveSpeed(), playableCharacter.velocity().x);
    StartRide();
}

void PlayerSnake::DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) {
    if (!attachedPlayer) return;
    PlayerPet::DetachPlayer(playableCharacter, detachType, sendEvent);
    // The base call must have cleared attachedPlayer by now, or Die, reached through Kill, would
    // let the rider go a second time. Letting go for another reason thus also ends the snake.
    if (!isDead()) Kill(CollisionFlag::None, nullptr, nullptr);
    // Kill leaves the forward velocity untouched, so the rider goes on at the speed of the ride.
    playableCharacter.controller().SetVelocityForward(railController->velocity().x);
    EndRide();
}
