#pragma once

#include "characters/InteractableCharacter.h"
#include "characters/controller/ICharacterController.h"
#include "characters/entities/CollisionFlag.h"
#include "engine/animation/AnimationName.h"
#include "engine/core/Signal.h"
#include "foundation/GameEnums.h"
#include "foundation/ObjectiveEvent.h"
#include "foundation/Timer.h"
#include "foundation/events/LevelEvents.h"

class Animator;
class GameInput;

/// How the chasing hazard paces itself on a character.
ENUM(FollowMoveSpeed, None, Zabu, Ride);

/// What the hero, the pets and the ghosts are all tuned by.
class PlayableCharacterConfig : public InteractableCharacterConfig {
public:
    Vec2 clampHeightTopBottom{16, -17};  ///< The highest and the lowest height that it can reach.
    float pickupColliderRadius = 2;
    Vec3 pickupColliderOffset;
    AUTHORED(InteractableCharacterConfig, clampHeightTopBottom, pickupColliderRadius, pickupColliderOffset)
};

/// Anyone who runs through a level: the hero, a pet, a ghost or the surfboard. Its controller moves its own object.
class PlayableCharacter : public InteractableCharacter {
public:
    NESTED_FLAGS(HitType, None = 0, Hit = 1, Drown = 2, All = 3);
    /// How a rider leaves its mount.
    NESTED_ENUM(DetachType, None, PetDismount, Jump, DefaultState, Reset, EventFinish);

    /// What getting on this character means for the hero.
    struct Mount {
        ZabuState riderState;
        ObjectiveEvent objective;
    };

    static constexpr float fallbackDeathHeight = -12;
    static inline const AnimationName playerStateAnimHash{"PlayerState"};
    static inline const AnimationName velocityAnimHash{"Velocity"};
    static inline const AnimationName distanceToGroundAnimHash{"DistanceToGround"};

    /// Back to the start, for a new run. An override calls this first.
    void Initialize() override;
    void OnLoaded(const LoadContext& context) override;

    virtual bool canDash() const;
    virtual bool isDashing() const { return false; }
    virtual bool isDead() const { return false; }
    /// A pet that can be mounted.
    virtual bool isReady() const { return false; }
    /// It is being moved by a script.
    virtual bool isTransitioning() const { return false; }
    /// It is the one being steered: a ridden pet rather than its rider.
    virtual bool isControlling() const { return false; }
    virtual bool isJumping() const { return false; }
    virtual bool isGliding() const { return false; }
    virtual bool isPet() const { return false; }
    virtual bool isGhost() const { return false; }
    virtual bool isGhostPet() const { return false; }
    virtual bool isNotDeadOrJustDied() const;
    virtual float baseMoveSpeed() const { return 0; }

    virtual ICharacterController& controller() const = 0;
    /// The middle of the contact sphere.
    virtual Vec3 positionCenter() const { return object().TransformPoint(_config->colliderOffset); }
    /// Units per step.
    virtual Vec3 velocity() const { return controller().velocity(); }
    const PlayableCharacterConfig& config() const { return static_cast<const PlayableCharacterConfig&>(*_config); }

    /// Whether it was killed. Neither this nor Kill asks whether the character is invulnerable.
    virtual bool TryKill(CollisionFlag collisionFlags, LevelEntity* levelEntity);
    virtual void Kill(CollisionFlag /*collisionFlags*/, WorldCollider* /*worldCollider*/,
                      LevelEntity* /*levelEntity*/) {}

    bool canBeHit() const { return Accepts(HitType::Hit); }
    bool canDrown() const { return Accepts(HitType::Drown); }
    bool isInvulnerable() const { return !canBeHit(); }
    /// A negative duration lasts until the next call.
    virtual void SetInvulnerable(bool invulnerable, float duration = -1, bool sendEvent = true);
    /// Apart from any invulnerability, and never against drowning.
    void SetVulnerable(bool enable) { _hitAccept = enable ? HitType::All : HitType::Drown; }
    /// The first safe landing after an unsafe move grants a moment of invulnerability.
    void SetLandedSafely(bool landedSafely);

    /// Nothing for a character that the hero cannot ride.
    virtual std::optional<Mount> mount() const { return std::nullopt; }
    /// A rider gets on this character.
    virtual void AttachPlayer(PlayableCharacter& playableCharacter);
    virtual void DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent);
    /// Told to the rider, after it has been let go.
    virtual void OnDetach(PlayableCharacter& /*from*/, DetachType /*detachType*/, bool /*sendEvent*/) {}
    /// The ride has lasted long enough, and its end is not yet placed.
    bool shouldPlacePetFinish() const;

    /// Counts bananas that were collected at a place in the world, with the run's multipliers.
    virtual void AddPickup(int amount, Vec3 position, bool addToDash);
    void SetHazardFollowSpeed(FollowMoveSpeed followSpeed) { hazardFollowSpeed = followSpeed; }
    /// For developers: lifts it to the top of the level.
    virtual void DebugResetHeight();

    // For subclasses to call in their fixed step.
    void UpdatePickupCollisions();
    void UpdatePassedLevelEntities();
    /// True once in a run, when the hero has come from behind and is ahead.
    bool CheckPlayerPassed();

    /// Per step, like `gravity`, which is negative. A negative height counts as 0.
    static float CalculateJumpVelocityForHeight(float height, float gravity);
    /// The ground that a move by `distance` would run into and could not run over.
    std::optional<CastHit> PredictGroundCollision(Vec3 distance);

    Ref<Animator> animator;
    Ref<SphereCollider> collider;  ///< By which others find it. Initialize makes it a trigger of the right size.
    Ref<Object> attachTarget;      ///< Where a rider is held.
    AUTHORED(InteractableCharacter, animator, collider, attachTarget)
    CALLABLE(InteractableCharacter, DebugResetHeight)

    Ref<PlayableCharacter> attachedPlayer;  ///< The rider.
    Signal<> onPlayerAttached;
    /// A pet whose rider mirrors it raises this with its new state's name and the variant of its animation.
    Signal<std::string_view, int> onPlayerStateChanged;
    Timer timeSinceLastAttachedPlayer{Timer::FixedTime};
    Timer timeSinceLastKilled{Timer::FixedTime};  ///< Subclasses restart it.
    Vec3 initialLocalPosition;
    FollowMoveSpeed hazardFollowSpeed = FollowMoveSpeed::None;
    bool isTrackingDistance = false;  ///< Its forward movement is the run's distance.
    bool isDashingEnabled = true;

protected:
    /// Fails the load unless the configuration is a `T`: "a boar needs a PlayerBoarConfig, not a ...".
    template <class T>
    void RequireConfig(const LoadContext& context, std::string_view who, std::string_view typeName) const {
        if (_config && !_config->IsA(typeid(T*))) {
            context.node.Fail("{0} needs a {1}, not a {2}", who, typeName, _config->typeName());
        }
    }

    /// The player's taps and swipes; none at all where the game has no input.
    static const GameInput& playerInput();
    /// How long a character stays safe after a hit it survives.
    static float graceInvulnerability();

    void OnCreate() override;
    void OnDestroy() override;
    /// Dies of a fall, counts distance, times invulnerability out, and polls. An override calls this when it wants to.
    void FixedUpdate() override;

    // These pass the contact on to the entity.
    void OnLevelEntityEnter(LevelEntity& levelEntity, Collider& collider) override;
    void OnLevelEntityUpdate(LevelEntity& levelEntity) override;
    void OnLevelEntityExit(LevelEntity& levelEntity) override;

    /// In each step that it spends below `fallbackDeathHeight`.
    virtual void OnFallbackDeath();
    /// Only while it has a rider.
    virtual void OnPickNextLevelSegment(LevelPickNextSegmentEvent& /*event*/) {}

private:
    bool Accepts(HitType type) const { return HasAny(_hitAccept & ~_hitIgnore, type); }
    void TimeOutInvulnerability();

    HitType _hitAccept = HitType::All;
    HitType _hitIgnore = HitType::None;
    float _invulnerableTimeStart = 0;
    float _invulnerableDuration = 0;
    bool _hasLandedSafely = false;

    Tavrin::EventRegistration pickNextSegmentEventRegistration;
    std::vector<Ref<LevelEntity>> detectedLevelEntities, passedLevelEntities;
    bool wasPlayerBehind = false;
    bool hasPlayerPassed = false;
};
