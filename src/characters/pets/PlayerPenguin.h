#pragma once

#include "characters/controller/RunControllerK2D.h"
#include "characters/pets/PlayerPet.h"
#include "engine/animation/Curve.h"
#include "engine/audio/Sounds.h"
#include "foundation/StateMachine.h"

class ParticleEmitter;

/// What the penguin is doing.
ENUM(PenguinState, None, Idle, Move, Jump, Fall, Dead, Glide, Dash, Down);

/// The penguin's tuning; velocities are per step.
class PlayerPenguinConfig : public PlayableCharacterConfig {
public:
    const RunControllerConfig* GetPhysicsConfig(PenguinState state) const {
        return FindPhysicsConfig(physicsConfigs, state);
    }

    float jumpHeight = 5;
    float doubleJumpHeight = 2;                ///< It makes no second jump.
    Vec2 slopeSpeedIncreaseMinMax{1, 1.2f};    ///< Bounds of its speed on the ground, as factors of the move speed.
    Vec2 slopeBoostMultiplierMinMax{1, 1.4f};  ///< A landing boost's speed factor, from level ground to 30 degrees.
    Vec2 slopeBoostDurationMinMax{0.15f, 1};   ///< Its seconds, likewise, at a run speed of 1.
    float maxRampReleaseUpVelocity = 0.3f;     ///< Of a launch off a ramp, and of a dash up a slope.
    float dashDuration = 0.75f;
    Curve glideScalarOverTime;  ///< The share of the glide's gravity that is cancelled, over seconds off the ground.
    float perfectLandingAngleThreshold = 25;  ///< Degrees of slope from which a landing is perfect.
    int perfectLandingPickupMultiplier = 2;
    float perfectLandingDuration = 5;
    bool rotateTowardsDirection = false;  ///< In the air it leans along its flight.
    Vec2 rotateMinMaxAngleInDegrees{-10, 30};
    float rotationSpeed = 2;  ///< Per second.
    std::map<PenguinState, RunControllerConfig> physicsConfigs;
    AUTHORED(PlayableCharacterConfig, jumpHeight, doubleJumpHeight, slopeSpeedIncreaseMinMax,
             slopeBoostMultiplierMinMax, slopeBoostDurationMinMax, maxRampReleaseUpVelocity, dashDuration,
             glideScalarOverTime, perfectLandingAngleThreshold, perfectLandingPickupMultiplier, perfectLandingDuration,
             rotateTowardsDirection, rotateMinMaxAngleInDegrees, rotationSpeed, physicsConfigs)
};

/// The penguin that carries the hero through the Snow on its belly: it slides on by itself, faster down every slope,
/// and a landing on a steep one sends it off at speed, its bananas doubled for a while once it is upgraded. It jumps,
/// glides, dashes, drops through ledges of ice and flies off the top of a ramp.
class PlayerPenguin : public PetWith<PenguinState, PlayerPenguinConfig> {
public:
    static const PetRideInfo rideInfo;
    const PetRideInfo& ride() const override { return rideInfo; }

    RunControllerK2D& controller() const override { return *runController; }
    void OnLoaded(const LoadContext& context) override;

    bool isJumping() const override { return IsIn(State::Jump); }
    bool isGliding() const override { return IsIn(State::Glide); }
    bool isFalling() const { return IsIn(State::Fall) || IsIn(State::Glide); }
    bool canDoubleJump() const { return false; }
    float baseMoveSpeed() const override;
    bool isPerfectLandingBonus() const;

    /// Takes effect at the next update.
    void ChangeState(State state) { _fsm.ChangeState(state); }
    void ForceState(State state) { _fsm.ForceState(state); }

    void Initialize() override;
    /// Up at once; it never slows a faster climb.
    void Jump(float height);
    /// It has met the top of a ramp.
    void ReleaseRamp();
    void Kill(CollisionFlag collisionFlags, WorldCollider* worldCollider, LevelEntity* levelEntity) override;
    void AttachPlayer(PlayableCharacter& playableCharacter) override;
    void DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) override;
    void OnHit(WorldCollider& worldCollider) override;
    void AddPickup(int amount, Vec3 position, bool addToDash) override;

    Ref<RunControllerK2D> runController;
    Ref<Object> visuals;  ///< The model, which it tilts.
    Ref<ParticleEmitter> pSliding;
    Ref<ParticleEmitter> pOnDash;
    Ref<ParticleEmitter> pOnSlopeBoost;
    Ref<ParticleEmitter> pOnHit;
    AUTHORED(PlayerPet, Required(runController), Required(visuals), pSliding, pOnDash, pOnSlopeBoost, pOnHit)

    int doubleJumpCount = 0;
    Timer timeGliding{Timer::FixedTime};
    Timer timeReleaseRamp{Timer::FixedTime};
    Timer timePerfectLanding{Timer::FixedTime};
    Timer timeSinceLastMissedJumpAttempt{Timer::FixedTime};
    bool isPerfectLandingBonusActive = false;

    /// A jump this soon after a ramp launch still counts; a tap this soon before landing jumps on landing.
    static constexpr float kLateJumpAfterRamp = 1.0f / 12;
    static constexpr float kBufferedJump = 2.0f / 15;

protected:
    void OnCreate() override;
    void Start() override;
    void FixedUpdate() override;
    void OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) override;

private:
    float speedModifier() const;
    const RunControllerConfig& tuning() const;
    /// What every state does as it is entered.
    void EnterState(State state);
    bool TryDash();
    void UpdateCustomPhysics();
    void RotateTowardsMoveDirection(bool shouldRotate);

    void EnterMove();
    void UpdateMove();
    void ExitMove();
    void UpdateJump();
    void UpdateFall();
    void UpdateGlide();
    void EnterDash();
    void UpdateDash();
    void EnterDown();
    void UpdateDown();

    Timer timeInState{Timer::FixedTime};
    SoundHandle _slideSound;
    float startHeight = 0;  ///< Of a drop through a ledge.
};
