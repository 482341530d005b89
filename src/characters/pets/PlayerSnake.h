#pragma once

#include "characters/controller/RailController.h"
#include "characters/pets/PlayerPet.h"
#include "foundation/StateMachine.h"

class ParticleEmitter;
class PickupSnakeBalloonController;

/// What the snake is doing.
ENUM(SnakeState, None, Idle, Move, Jump, Fall, Down, Glide, Dead, Dash);

/// The snake's tuning; velocities are per step.
class PlayerSnakeConfig : public PlayableCharacterConfig {
public:
    const RunControllerConfig* GetPhysicsConfig(SnakeState state) const {
        return FindPhysicsConfig(physicsConfigs, state);
    }

    float jumpHeight = 6;         ///< Off a level or falling rail.
    float jumpHeightSlopeUp = 8;  ///< Off a rail rising at the full slope.
    float waterBounceHeight = 8;
    float startMoveDistanceToPlayerInUnits = 35;   ///< A waiting snake farther ahead than this stands still.
    Vec2 slopeMoveSpeedMultiplierUpDown{0, 0.1f};  ///< Speed gained up (x) and down (y) a rail, of the move speed.
    float dashDuration = 3;
    float dashDownDist = 2.5f;  ///< How far a drop goes through traversable rails.
    float starPowerDuration = 10;
    float starPowerExtraMoveSpeedMultiplier = 1.5f;
    std::map<SnakeState, RunControllerConfig> physicsConfigs;
    AUTHORED(PlayableCharacterConfig, jumpHeight, jumpHeightSlopeUp, waterBounceHeight,
             startMoveDistanceToPlayerInUnits, slopeMoveSpeedMultiplierUpDown, dashDuration, dashDownDist,
             starPowerDuration, starPowerExtraMoveSpeedMultiplier, physicsConfigs)
};

/// The Beach's snake, which carries the hero along rails: he makes it jump from rail to rail, drop through those that
/// let it, glide and dash. Balloons float at it during the ride, and a gold one gives it star power: more speed, no
/// harm, and a banana for everything it runs through.
class PlayerSnake : public PetWith<SnakeState, PlayerSnakeConfig> {
public:
    static constexpr float maxSlopeAngle = 15;

    static const PetRideInfo rideInfo;
    const PetRideInfo& ride() const override { return rideInfo; }

    RailController& controller() const override { return *railController; }
    void OnLoaded(const LoadContext& context) override;

    bool isReady() const override { return IsIn(State::Idle); }
    bool isJumping() const override { return IsIn(State::Jump) || IsIn(State::Fall); }
    bool isGliding() const override { return IsIn(State::Glide); }
    float baseMoveSpeed() const override;

    void ChangeState(State state) { _fsm.ChangeState(state); }
    void ForceState(State state) { _fsm.ForceState(state); }

    float starPowerExtraMoveSpeed() const;
    bool isStarPowerActive() const { return _isStarPowerActive; }
    void SetStarPowerActive(bool active);
    void Dash();
    bool TryConsumeFreeWaterBounce();

    void Initialize() override;
    void Kill(CollisionFlag collisionFlags, WorldCollider* worldCollider, LevelEntity* levelEntity) override;
    void AttachPlayer(PlayableCharacter& playableCharacter) override;
    void DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) override;

    Ref<RailController> railController;
    Ref<ParticleEmitter> pOnDash, pOnHit, pStarPower;
    Ref<PickupSnakeBalloonController> balloons;
    Ref<Object> model;  ///< What tilts with the rail while it waits.
    AUTHORED(PlayerPet, Required(railController), pOnDash, pOnHit, pStarPower, balloons, model)

    Timer timeStarPowerActive{Timer::FixedTime};

protected:
    void OnCreate() override;
    void FixedUpdate() override;
    void OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) override;
    void OnHit(WorldCollider& worldCollider) override;

private:
    class SnakeStateBase;
    class StateIdle;
    class StateMove;
    class StateJump;
    class StateFall;
    class StateDown;
    class StateGlide;
    class StateDash;

    /// A safe landing, which must not cut short an endless star power.
    void LandSafely();
    bool DashAllowed() const;
    void LookForRider();

    std::pair<int, int> freeWaterBounce{0, 0};  ///< Used so far, and allowed.
    bool _isStarPowerActive = false;
    Quat initialVisualsLocalRotation;
    std::array<Collider*, 32> _searchBuffer{};
    static inline int currentRandomIndex = -1;  ///< Shared by every snake.
};
