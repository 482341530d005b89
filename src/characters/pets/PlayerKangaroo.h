#pragma once

#include "characters/controller/RunControllerK2D.h"
#include "characters/pets/PlayerPet.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Gradient.h"
#include "engine/animation/Tween.h"
#include "engine/audio/Sounds.h"
#include "foundation/StateMachine.h"

class AnimateMaterialFresnel;
class FXRef;
class ParticleEmitter;
class SpriteRenderer;

/// What the kangaroo is doing.
ENUM(KangarooState, None, Idle, Run, Jump, Dead, Dash, JumpDown, Flutter, Punch);

/// The kangaroo's tuning; velocities are per step, times in seconds.
class PlayerKangarooConfig : public PlayableCharacterConfig {
public:
    /// How a held finger stretches a fall, at one level of the upgrade.
    struct FlutterValues {
        float flutterTime = 1.5f;
        float flutterPower = 0.3f;  ///< The rise per step at a curve value of 1.
        Curve flutterCurve = Curve::Constant(1);
        float flutterInitialVelocityTime = 0.2f;  ///< While the fall it came in with still counts.
        float initialVelocityCap = -1.5f;
        AUTHORED_STRUCT(flutterTime, flutterPower, flutterCurve, flutterInitialVelocityTime, initialVelocityCap)
    };
    /// How a swipe right punches upward, at one level.
    struct PunchValues {
        float maxPunchTime = 0.6f;  ///< With a full meter.
        float punchPower = 0.7f;
        float punchMinimumDash = 0.5f;
        AUTHORED_STRUCT(maxPunchTime, punchPower, punchMinimumDash)
    };

    const RunControllerConfig* GetPhysicsConfig(KangarooState state) const {
        return FindPhysicsConfig(physicsConfigs, state);
    }

    float jumpHeight = 5;
    float baseMoveSpeed = 0.2f;
    float maxJumpDownDistance = 2.5f;
    float dashDurationInSeconds = 0.5f;
    float invulnerableAfterDashDuration = 0.25f;
    float jumpDownForceMultiplier = 3;
    float groundDistanceForInputIgnore = 2;
    float jumpPowerForTransitionSwitch = 10;
    float maximumFallVelocity = -1;
    float maximumJumpDownVelocity = -1.25f;
    float maxJumpDownDurationInSeconds = 0.6f;
    float minimumJumpDownBoost = 1.8f;
    float jumpDownTimeExtenderForGroundClose = 2;
    int timePickupMultiplier = 5;
    Gradient staminaBarColour;
    std::vector<FlutterValues> flutterValues;
    std::vector<PunchValues> punchValues;
    float mountBoostDuration = 1.5f;
    float mountBoostMoveSpeedMultiplier = 2;
    Curve mountBoostCurve = Curve{{0, 1}, {1, 0}};
    std::map<KangarooState, RunControllerConfig> physicsConfigs;
    AUTHORED(PlayableCharacterConfig, jumpHeight, baseMoveSpeed, maxJumpDownDistance, dashDurationInSeconds,
             invulnerableAfterDashDuration, jumpDownForceMultiplier, groundDistanceForInputIgnore,
             jumpPowerForTransitionSwitch, maximumFallVelocity, maximumJumpDownVelocity, maxJumpDownDurationInSeconds,
             minimumJumpDownBoost, jumpDownTimeExtenderForGroundClose, timePickupMultiplier, staminaBarColour,
             Required(flutterValues), Required(punchValues), mountBoostDuration, mountBoostMoveSpeedMultiplier,
             mountBoostCurve, physicsConfigs)
};

/// The kangaroo of the outback. It hops on by itself with the hero on its back; a swipe down drops it for a rebound
/// that grows with the drop, holding on while it falls flutters, and a swipe right punches upward. A rebound high
/// enough carries it up through the clouds, where a camera of its own takes over until it comes down again.
class PlayerKangaroo : public PetWith<KangarooState, PlayerKangarooConfig> {
public:
    static constexpr float HeightTransitionToClouds = 35;
    static constexpr float HeightTransitionToGround = 30;

    static const PetRideInfo rideInfo;
    const PetRideInfo& ride() const override { return rideInfo; }

    /// The rebound of a drop of this height, as a factor on the hop: 3 more per doubling, and never less than the
    /// least. A drop of 0 or less has no logarithm, and gives the least.
    static float ReboundFactor(float drop, float multiplier, float least);

    const PlayerKangarooConfig::FlutterValues& flutter() const { return config().flutterValues.at(flutterLevel); }
    const PlayerKangarooConfig::PunchValues& punch() const { return config().punchValues.at(punchLevel); }
    RunControllerK2D& controller() const override { return *runController; }
    void OnLoaded(const LoadContext& context) override;

    bool isDashing() const override { return IsIn(State::Dash) || IsIn(State::Punch); }
    float baseMoveSpeed() const override { return config().baseMoveSpeed; }
    bool isPunching() const { return IsIn(State::Punch); }
    bool isFalling() const { return runController->velocity().y < 0; }
    bool canPunch() const;
    State previousState() const { return _fsm.PreviousStateID(); }

    void ChangeState(State state) { _fsm.ChangeState(state); }
    void ForceState(State state) { _fsm.ForceState(state); }

    void Initialize() override;
    void Kill(CollisionFlag collisionFlags, WorldCollider* worldCollider, LevelEntity* levelEntity) override;
    void AttachPlayer(PlayableCharacter& playableCharacter) override;
    void DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) override;
    void OnHit(WorldCollider& worldCollider) override;

    /// A hop of this height, times the upgrade's power.
    void Jump(float height);
    /// What the outback's pads give it.
    void ExternalJumpForce(float force) { Jump(force); }

    Ref<RunControllerK2D> runController;
    Ref<Object> _visuals;
    Ref<ParticleEmitter> pOnDash;
    Ref<FXRef> pOnHit;
    Ref<ParticleEmitter> pOnLand;
    Ref<ParticleEmitter> pOnMoveThroughCloudsUp;
    Ref<ParticleEmitter> pOnMoveThroughCloudsDown;
    Ref<ParticleEmitter> pOnDashReady;
    Ref<ParticleEmitter> pOnDashReadyGlow;
    Ref<ParticleEmitter> pOnJumpDown;
    Ref<AnimateMaterialFresnel> highlightGloves;
    Ref<Object> staminaBar;           ///< Shown while it flutters.
    Ref<Object> staminaFill;          ///< Scaled along x by the share of the flutter used.
    Ref<SpriteRenderer> staminaTint;  ///< Coloured from `staminaBarColour`.
    int flutterLevel = 0;
    int punchLevel = 0;
    bool getBoostFromObstacles = false;
    AUTHORED(PlayerPet, Required(runController), Required(_visuals), pOnDash, pOnHit, pOnLand, pOnMoveThroughCloudsUp,
             pOnMoveThroughCloudsDown, pOnDashReady, pOnDashReadyGlow, pOnJumpDown, highlightGloves, staminaBar,
             staminaFill, staminaTint, flutterLevel, punchLevel, getBoostFromObstacles)

    bool flutterOncePerJump = true;
    bool superPunch = false;
    float jumpPowerIncrease = 1;
    /// Whether the outback's time clocks come out; the upgrade of the last kangaroo to start decides.
    static inline bool spawnNormalClocks = false;

    Signal<State, int> onKangarooStateChanged;

protected:
    void OnCreate() override;
    void Start() override;
    void FixedUpdate() override;
    void OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) override;

private:
    class StateBase;
    class StateIdle;
    class StateRun;
    class StateJump;
    class StateJumpDown;
    class StateDash;
    class StateDead;
    class StateFlutter;
    class StatePunch;

    float speedModifier() const;
    float gravity() const;
    void UpdateCameraLayers();
    void ShowStamina(float share, float colourAt);
    void HideStamina();
    void ShakeEmptyStamina();
    Sequence QuickTransition(Ref<PlayerKangaroo> kangaroo, Ref<PlayableCharacter> rider);

    TweenHandle staminaShake;
    Vec3 lastJumpPosition;
    Timer timeLastJump{Timer::FixedTime};
};
