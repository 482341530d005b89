#pragma once

#include "characters/controller/RunControllerK2D.h"
#include "characters/pets/PlayerPet.h"
#include "foundation/StateMachine.h"

class FXRef;
class ParticleEmitter;

/// What the toucan is doing. The ghost's toucan alone dissolves.
ENUM(ToucanState, None, Idle, Fly, Dead, Dash, DeadDissolveGhost);

/// The toucan's tuning; velocities are per step.
class PlayerToucanConfig : public PlayableCharacterConfig {
public:
    const RunControllerConfig* GetPhysicsConfig(ToucanState state) const {
        return FindPhysicsConfig(physicsConfigs, state);
    }

    float flyUpVelocity = 0.4f;  ///< A wing beat at full stamina.
    float flyUpVelocityMin = 0;
    float flyUpVelocityMax = 0.4f;
    float InverseWeightFactor = 1.25f;  ///< The climb or fall before a beat is divided by it.
    float hitRecoveryTime = 0.3f;
    float dashDuration = 0.75f;
    float staminaRegeneration = 1;  ///< Per second.
    float minStaminaMultiplier = 0.25f;
    float jumpStaminaCost = 0.3f;
    std::map<ToucanState, RunControllerConfig> physicsConfigs;
    AUTHORED(PlayableCharacterConfig, flyUpVelocity, flyUpVelocityMin, flyUpVelocityMax, InverseWeightFactor,
             hitRecoveryTime, dashDuration, staminaRegeneration, minStaminaMultiplier, jumpStaminaCost, physicsConfigs)
};

/// The bird that carries the hero over the Jungle: it flies on by itself, and every tap is a wing beat that lifts it,
/// the weaker the more often it beats. Anything solid it touches knocks it out of the air; rings pay bananas.
class PlayerToucan : public PetWith<ToucanState, PlayerToucanConfig> {
public:
    static const PetRideInfo rideInfo;
    const PetRideInfo& ride() const override { return rideInfo; }

    RunControllerK2D& controller() const override { return *runController; }
    void OnLoaded(const LoadContext& context) override;

    float baseMoveSpeed() const override;

    /// Its tuning and look change at once; the state itself at the next update.
    void ChangeState(State state);
    void ForceState(State state);

    void Initialize() override;
    void Kill(CollisionFlag collisionFlags, WorldCollider* worldCollider, LevelEntity* levelEntity) override;
    void AttachPlayer(PlayableCharacter& playableCharacter) override;
    void DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) override;
    void OnHit(WorldCollider& worldCollider) override;
    /// It has flown through a ring: each ring of a ride pays more than the one before.
    void CollectedRing();

    float stamina() const { return _stamina; }
    int ringsCollected() const { return _ringsCollected; }

    Ref<RunControllerK2D> runController;
    Ref<Object> _visuals;
    Ref<ParticleEmitter> P_ExclamationPoint;
    Ref<FXRef> pOnHit;
    Ref<ParticleEmitter> pFlyAway;
    Ref<ParticleEmitter> pOnDash;
    AUTHORED(PlayerPet, Required(runController), Required(_visuals), P_ExclamationPoint, pOnHit, pFlyAway, pOnDash)

    /// Gives the motor the state's tuning and the model its animation, at once; the ghost's toucan shares it.
    static void ShowState(const PlayerToucanConfig& config, RunControllerK2D& controller, Animator* animator,
                          State state);
    /// The flight of a dead toucan, off up and to the right; `upVelocity` is its own, started by `StartFlyAway`.
    static float StartFlyAway(const RunControllerK2D& controller);
    static void FlyAway(RunControllerK2D& controller, float& upVelocity, float deltaTime);

    /// Where the model sits while it waits, and while it carries the hero.
    static inline const Vec3 waitingVisualsPosition{-1, 1.25f, 0};
    static inline const Vec3 riddenVisualsPosition{0, 2, 0};

protected:
    void OnCreate() override;
    void Start() override;
    void FixedUpdate() override;
    void OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) override;

private:
    float speedModifier() const;
    void UpdateFly(float deltaTime);
    void EnterDead();
    void UpdateDead(float deltaTime);
    void EnterDash();
    void UpdateDash(float deltaTime);
    void ExitDash();

    Timer dashTimer{Timer::FixedTime};
    float deadUpVelocity = 0;
    float _stamina = 1;
    int _ringsCollected = 0;
};
