#pragma once

#include <array>
#include <vector>

#include "characters/controller/RunControllerK2D.h"
#include "characters/pets/PlayerPet.h"
#include "engine/animation/Curve.h"
#include "engine/animation/Tween.h"
#include "engine/physics/spline/Spline.h"
#include "foundation/StateMachine.h"

class Material;
class MeshRenderer;
class ParticleEmitter;
class SplineFollower;

/// What the turtle is doing. The ghost's turtle alone dissolves.
ENUM(TurtleState, None = 0, Idle = 1, Swim = 2, Down = 3, Dash = 4, Boost = 5, Dead = 6, DeadDissolveGhost = 7,
     Transition = 100, FollowPath = 101);

/// The turtle's tuning. Velocities are per step.
class PlayerTurtleConfig : public PlayableCharacterConfig {
public:
    const RunControllerConfig* GetPhysicsConfig(TurtleState state) const {
        return FindPhysicsConfig(physicsConfigs, state);
    }

    float swimUpPressVelocity = 0.25f;
    float swimUpHoldVelocity = 0.25f;
    float swimUpMaxVelocity = 0.25f;
    float swimDownVelocity = 0.25f;  ///< Added in each step without a finger down; negative, so it sinks.
    float swimDownMaxVelocity = 0.25f;
    float dashDurationInSeconds = 0.75f;
    float downDistance = 5;
    Curve downVelocityCurve;  ///< Over a dive's progress, 0 at its start and 1 at its depth.
    bool rotateTowardsDirection = false;
    Vec2 rotateMinMaxAngleInDegrees{-30, 30};
    float rotationSpeed = 5;   ///< Per second.
    float boostFrequency = 7;  ///< Radians a second.
    Vec2 boostHeightTopBottom{15, 2};
    float boostDistance = 35;
    Curve boostMovementCurve;  ///< The wave's amplitude over the boost's progress.
    float randomMoveFrequency = 7;
    float randomMoveAmount = 0.01f;
    std::map<TurtleState, RunControllerConfig> physicsConfigs;
    AUTHORED(PlayableCharacterConfig, swimUpPressVelocity, swimUpHoldVelocity, swimUpMaxVelocity, swimDownVelocity,
             swimDownMaxVelocity, dashDurationInSeconds, downDistance, downVelocityCurve, rotateTowardsDirection,
             rotateMinMaxAngleInDegrees, rotationSpeed, boostFrequency, boostHeightTopBottom, boostDistance,
             boostMovementCurve, randomMoveFrequency, randomMoveAmount, physicsConfigs)
};

/// The cosmetic parts on the turtle's shell: one of twelve combinations, kept in the player's settings.
class PlayerTurtleVisuals : public Component {
public:
    NESTED_FLAGS(Effects, None = 0, Mohawk = 1, Spikes = 2, RedShell = 4, Crystals = 8, Bow = 16, PinkShell = 32);

    struct Upgrade {
        Effects effect = Effects::None;
        Ref<Object> upgradeObject;
        Ref<Object> overrideBone;          ///< What is punched when it shows; none is the part itself.
        Asset<Material> overrideMaterial;  ///< A shell colour: it replaces the body's material.
        AUTHORED_STRUCT(effect, upgradeObject, overrideBone, overrideMaterial)
    };

    /// The combinations, by the index that the settings keep: a mohawk, a red shell, a mohawk with spikes, ... up to
    /// crystals with a bow on a pink shell.
    static constexpr std::array<int, 12> combinations = {1, 4, 3, 5, 6, 7, 16, 32, 24, 48, 40, 56};
    static Effects Combination(int index) { return static_cast<Effects>(combinations[index]); }

    /// Shows the stored combination.
    void Initialize();
    /// Shows exactly the parts of these flags.
    void SetEffect(Effects effect);
    /// Another combination than the one shown, stored and saved.
    void RandomizeVisualEffect();
    const Upgrade* GetUpgradeWithEffect(Effects effect) const;
    Effects shown() const { return _shown; }

    std::vector<Upgrade> allUpgrades;
    Ref<MeshRenderer> renderer;
    AUTHORED(Component, allUpgrades, renderer)

private:
    void OnCreate() override;

    Asset<Material> startMaterial;
    TweenGroup tween;
    Effects _shown = Effects::None;
};

/// What the hero's turtle and the ghost's do alike with their motors: the boost that starts a ride, the dive, the roll
/// of a dash, the way along a chosen path, the tilt of the model and the point that tows the rider. Each turtle keeps
/// one, and drives it with its own speed.
struct TurtleMoves {
    /// A ride slower than this share of the motor's speed is made up to it.
    static constexpr float mountSpeed = 1.25f;

    /// A state's entry: its tuning and its animation.
    static void ShowState(PlayableCharacter& turtle, RunControllerK2D& motor, const PlayerTurtleConfig& config,
                          TurtleState state);
    static float SwimSpeed(const PlayerTurtleConfig& config);
    /// For the whole ride, at the least `mountSpeed`; `speed` is the factor it runs at.
    static void MakeUpSlowRide(RunControllerK2D& motor, float speed);
    /// Back toward the track's depth, by at most its motor's acceleration; and level again, 5 degrees a step.
    static void BackToTheTrack(PlayableCharacter& turtle, RunControllerK2D& motor, const PlayerTurtleConfig& config,
                               float speed);
    /// The model leans toward where it swims, except on a path, and rolls as a dash asks.
    static void Tilt(Object& model, const PlayerTurtleConfig& config, Vec3 velocity, bool followingPath,
                     Quat rotationAdd);
    /// While it waits, it bobs gently where it is.
    static void Bob(RunControllerK2D& motor, float timeInState);
    /// Two whole turns over a dash.
    static Quat DashRoll(const PlayerTurtleConfig& config, float timeInState);

    /// Each frame: the tow point trails the turtle by a fixed distance, on the line from where it was.
    void Tow(PlayableCharacter& turtle, float towOffset, Quat rotationAdd);

    void StartBoost(const PlayerTurtleConfig& config, Vec3 position);
    /// A wave up and down across the band of the boost; true once its whole distance is behind it.
    bool Boost(RunControllerK2D& motor, const PlayerTurtleConfig& config, Vec3 position, float timeInState) const;

    void StartDive(const PlayerTurtleConfig& config, float height);
    /// Down by its dive's depth; true once there, on the ground, or after 1.5 s.
    bool Dive(RunControllerK2D& motor, const PlayerTurtleConfig& config, float height, float timeInState) const;

    void StartPath(RunControllerK2D& motor);
    /// Toward the path, then along it; true at its end.
    bool FollowPath(PlayableCharacter& turtle, RunControllerK2D& motor, float speed, float timeInState);
    void EndPath(RunControllerK2D& motor) const;

    Vec3 attachPosition;  ///< The tow point; it is never reset.
    float targetHeight = 0;
    Vec3 positionStart;
    float frequencyOffset = 0, heightHalf = 0, heightCenter = 0;
    Ref<SplineFollower> splineTracer;
    double positionOnSpline = 0;
    bool attachedToSpline = false;
    SplineSample splineResult;
};

/// The sea turtle that tows the hero through the water: it sets off with a boost, then rises while the finger is
/// down and sinks when it is not, dives and dashes; a current of path choices takes it along chosen paths. Whatever
/// it touches it breaks, for a banana.
class PlayerTurtle : public PetWith<TurtleState, PlayerTurtleConfig> {
public:
    static const PetRideInfo rideInfo;
    const PetRideInfo& ride() const override { return rideInfo; }

    RunControllerK2D& controller() const override { return *runController; }
    void OnLoaded(const LoadContext& context) override;

    bool isFollowingPath() const { return IsIn(State::FollowPath); }
    float baseMoveSpeed() const override;

    void ChangeState(State state);
    void ForceState(State state);
    /// Takes it along this path from the next step on.
    void FollowPath(SplineFollower& splineTracer);

    void Initialize() override;
    void Kill(CollisionFlag collisionFlags, WorldCollider* worldCollider, LevelEntity* levelEntity) override;
    void AttachPlayer(PlayableCharacter& playableCharacter) override;
    void DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) override;
    void OnHit(WorldCollider& worldCollider) override;

    Vec3 attachPosition() const { return moves.attachPosition; }

    Ref<PlayerTurtleVisuals> visuals;
    Ref<Object> visualsTransform;
    Ref<RunControllerK2D> runController;
    Ref<ParticleEmitter> pOnDash;
    Ref<ParticleEmitter> pOnHit;
    Ref<ParticleEmitter> pTriggered;
    Vec3 attachPositionOffset{-3, 0, 0};  ///< Its x is how far behind it the rider is towed.
    AUTHORED(PlayerPet, visuals, Required(visualsTransform), Required(runController), pOnDash, pOnHit, pTriggered,
             attachPositionOffset)

    Quat visualsRotationAdd{1, 0, 0, 0};  ///< The roll of a dash.

protected:
    void OnCreate() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) override;
    void OnPickNextLevelSegment(LevelPickNextSegmentEvent& event) override;

private:
    float speedModifier() const;
    float height() const { return position().y; }
    void Physics(float deltaTime) { runController->UpdatePhysics(deltaTime, speedModifier()); }
    void EnterState(State state);

    void EnterSwim();
    void UpdateSwim(float deltaTime);
    void EnterDown();
    void UpdateDown(float deltaTime);
    void EnterDash();
    void UpdateDash(float deltaTime);
    void ExitDash();
    void EnterBoost();
    void UpdateBoost(float deltaTime);
    void EnterFollowPath();
    void UpdateFollowPath(float deltaTime);
    void ExitFollowPath();

    Timer timeInState{Timer::FixedTime};
    TurtleMoves moves;
    bool hasPressed = false;
};
