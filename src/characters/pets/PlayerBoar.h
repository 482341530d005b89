#pragma once

#include "characters/controller/RunControllerK2D.h"
#include "characters/pets/PlayerPet.h"
#include "foundation/StateMachine.h"

class FXRef;
class ParticleEmitter;

/// What the boar is doing. The ghost's boar alone dissolves.
ENUM(BoarState, None, Idle, Run, Jump, Dash, Dead, JumpDown, Stun, DeadDissolveGhost);

/// The boar's tuning; velocities are per step, times in seconds.
class PlayerBoarConfig : public PlayableCharacterConfig {
public:
    const RunControllerConfig* GetPhysicsConfig(BoarState state) const {
        return FindPhysicsConfig(physicsConfigs, state);
    }

    float jumpHeight = 5;
    float maxJumpDownDistance = 2.5f;  ///< How far below where it dropped from one-way platforms hold again.
    float dashDurationInSeconds = 0.5f;
    float invulnerableAfterDashDuration = 0.25f;
    float defaultHitSlowdownMultiplier = 0.75f;
    float defaultHitSlowdownDuration = 1.5f;
    Curve defaultHitSlowdownCurve = Curve::Constant(1);
    float mountBoostDuration = 1.5f;
    float mountBoostMoveSpeedMultiplier = 2;
    Curve mountBoostCurve{{0, 1}, {1, 0}};
    float stunDuration = 0.85f;
    int stunReleaseTapCount = 3;
    std::map<BoarState, RunControllerConfig> physicsConfigs;
    AUTHORED(PlayableCharacterConfig, jumpHeight, maxJumpDownDistance, dashDurationInSeconds,
             invulnerableAfterDashDuration, defaultHitSlowdownMultiplier, defaultHitSlowdownDuration,
             defaultHitSlowdownCurve, mountBoostDuration, mountBoostMoveSpeedMultiplier, mountBoostCurve, stunDuration,
             stunReleaseTapCount, physicsConfigs)
};

/// The boar of the Underground: it waits in its segment until the hero jumps on, then charges along with him,
/// smashing everything it runs into. It jumps (twice, fully upgraded), drops through ledges and dashes when the meter
/// is full; hazards stun it, lava bounces it out while it can take a hit, and the boar ride's own hazards kill it.
class PlayerBoar : public PetWith<BoarState, PlayerBoarConfig> {
public:
    static const PetRideInfo rideInfo;
    const PetRideInfo& ride() const override { return rideInfo; }

    RunControllerK2D& controller() const override { return *runController; }
    void OnLoaded(const LoadContext& context) override;

    float baseMoveSpeed() const override;
    State previousState() const { return _fsm.PreviousStateID(); }

    /// Takes effect at the next step.
    void ChangeState(State state);
    void ForceState(State state);

    void Initialize() override;
    void Kill(CollisionFlag collisionFlags, WorldCollider* worldCollider, LevelEntity* levelEntity) override;
    void AttachPlayer(PlayableCharacter& playableCharacter) override;
    void DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) override;
    void OnHit(WorldCollider& worldCollider) override;
    /// Up by `height`, from wherever it is.
    void Jump(float height);

    // What the hero's boar and the ghost's do alike.
    /// A state's entry: its tuning, its animation, and the word to the rider.
    static void ShowState(PlayableCharacter& boar, RunControllerK2D& motor, const PlayerBoarConfig& config,
                          State state);
    static float RunSpeed(const PlayerBoarConfig& config);
    /// Straight up by `height`, from wherever it is.
    static void JumpBy(RunControllerK2D& motor, float height);
    /// It charges off with its rider, at least twice its run, the boost fading as it goes.
    static void ChargeOffWith(const PlayableCharacter& rider, RunControllerK2D& motor, const PlayerBoarConfig& config);
    /// A hazard holds it back for a while.
    static void SlowDownAfterHit(RunControllerK2D& motor, const PlayerBoarConfig& config);

    int jumpCount = 0;
    int jumpCountMax = 1;
    bool boarBlockRewardBanana = false;  ///< A smashed boar block pays a banana too.
    Timer timeFalling{Timer::FixedTime};

    Ref<RunControllerK2D> runController;
    Ref<ParticleEmitter> pOnDash;
    Ref<FXRef> pOnHit;
    Ref<ParticleEmitter> pOnDoubleJump;
    Ref<ParticleEmitter> pOnStun;
    AUTHORED(PlayerPet, Required(runController), pOnDash, pOnHit, pOnDoubleJump, pOnStun)

protected:
    void OnCreate() override;
    void Start() override;
    void FixedUpdate() override;
    void OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) override;

private:
    /// What every state's entry does first: its tuning, its animation, and the word to the rider.
    void EnterState(State state);
    float speedModifier() const;
    void UpdatePhysics(float deltaTime);

    void UpdateRun(float deltaTime);
    void EnterJump();
    void UpdateJump(float deltaTime);
    void EnterDash();
    void UpdateDash(float deltaTime);
    void ExitDash();
    void EnterJumpDown();
    void UpdateJumpDown(float deltaTime);
    void EnterStun();
    void UpdateStun(float deltaTime);
    void TakeDash();

    Timer timeInState{Timer::FixedTime};
    Timer timeInJump{Timer::FixedTime};  ///< The last jump's time in state, kept for a dash that follows it.
    Vec3 lastJumpPosition;
    float jumpDownStartHeight = 0;
    int stunTapCount = 0;
};
