#pragma once

#include <optional>

#include "characters/controller/RunControllerK2D.h"
#include "characters/entities/LevelEntityConfig.h"
#include "characters/hero/PlayerZabuConfig.h"
#include "foundation/StateMachine.h"

class GameInput;
class PlayerLedgeGrab;

/// A monkey on the track: the body, states and moves that the hero and the ghost runners have in common. Both run
/// the same states; a ghost's pass without anything that the player would see or hear of them.
class ZabuRunner : public PlayableCharacter {
public:
    using State = ZabuState;
    static constexpr int StateGroupSize = 100;

    static bool IsPartOfStateGroup(State state, State group) {
        return static_cast<int>(state) / StateGroupSize == static_cast<int>(group) / StateGroupSize;
    }

    void OnLoaded(const LoadContext& context) override;
    /// Back to its first state for a run; an override calls this first.
    void Initialize() override;
    /// Holds it, and only it, still.
    void SetPaused(bool paused);
    bool isPaused() const { return _isPaused; }

    /// What its states read of taps and swipes.
    virtual const GameInput& inputFlags() const = 0;
    /// The hero's states tell the run what he does; a ghost's do not.
    virtual void RaiseAction(PlayerZabuAction /*action*/) {}

    /// Ignored during a transition.
    virtual void Jump(float height);
    /// Enters the given dash, or the one that the hero's hat pin makes of it.
    virtual void Dash(State dash = State::Dash) = 0;
    /// A ghost that dashes in from behind the view stops once it has caught up; no other dash ends so.
    virtual bool hasDashedIn() const { return false; }
    /// The glide upgrade whose glide its glide follows.
    virtual std::string_view glideUpgrade() const = 0;
    /// Ignored while it dashes. A slow-down makes it stumble.
    void MoveSpeedMultiplier(float moveSpeedMultiplier, float duration, const Curve& curve = {},
                             MoveSpeedModifierMode activationMode = MoveSpeedModifierMode::ReplaceActiveModifier);
    /// What entities call: it does not slow down while invulnerable.
    void MoveSpeedMultiplier(const MoveSpeedModifierConfig& modifier);

    const PlayerZabuConfig& config() const { return static_cast<const PlayerZabuConfig&>(*_config); }
    /// The tuning itself, shared by every runner that has it; only a boost writes into it.
    PlayerZabuConfig& sharedConfig() { return static_cast<PlayerZabuConfig&>(*_config); }
    RunControllerK2D& controller() const override { return *runController; }
    float baseMoveSpeed() const override { return config().GetPhysicsConfig(DefaultState()).moveSpeed; }
    /// The factor on this runner's speed.
    virtual float globalSpeedModifier() const;

    State DefaultState() const { return config().defaultState; }
    State CurrentState() const { return stateMachine.CurrentStateID(); }
    State PreviousState() const { return stateMachine.PreviousStateID(); }
    State NextState() const { return stateMachine.NextStateID(); }
    /// Takes effect in the next step's update.
    void ChangeState(State state) { stateMachine.ChangeState(state); }
    void ForceState(State state) { stateMachine.ForceState(state); }

    /// Also gives the state, to be set up before it is entered.
    template <class T>
    T* ChangeState(State state) {
        ChangeState(state);
        return GetState<T>(state);
    }

    template <class T>
    T* GetState(State state) const {
        return stateMachine.GetState<T>(state);
    }

    bool isDashing() const override { return IsIn(State::Dash) || IsIn(State::SwimDash); }
    /// Falling out of the treetops is no death.
    bool isDead() const override { return IsDeath(CurrentState()); }
    /// It dies in this step's update.
    bool isHitFatally() const { return IsDeath(NextState()); }
    bool isTransitioning() const override { return IsInGroup(State::TransitionDefault) || isExtededDashing(); }
    bool isControlling() const override { return !isRidingPet(); }
    bool isJumping() const override { return IsIn(State::Jump); }
    bool isGliding() const override { return IsIn(State::Glide); }
    bool isRidingPet() const { return IsInGroup(State::RideBoar); }
    bool isRiding() const { return static_cast<bool>(attachedToPlayer); }
    bool isSwimming() const { return IsInGroup(State::Swim); }
    bool isPlaying() const { return !IsIn(State::Idle) && !isDead(); }
    bool isJumpingDown() const { return IsIn(State::JumpDown); }
    bool isFalling() const;
    bool isSwinging() const { return IsIn(State::Swing); }
    bool isExtededDashing() const { return IsIn(State::ExtendedDash); }
    bool isRolling() const { return IsIn(State::Roll) || IsIn(State::RollJump); }
    bool isInsideUpdraft() const;

    bool isJumpDownEnabled() const { return timeJumpDownEnabled > 0; }
    void SetJumpDownEnabled(bool enabled) { timeJumpDownEnabled.Set(enabled ? 0 : kInfinity); }

    /// The take-off velocity for a height, or the greatest that the entities being touched make of it.
    float GetModifiedJumpHeight(float height) const;
    /// Sets the velocity that carries it up a ledge, if there is one just ahead.
    bool TryLedgeGrab();
    /// A wall stands in the way of this step, and it is not one that gives way.
    bool IsBlockedByWall() const;
    /// With `checkEdge`, a slope that begins under the front foot counts too.
    bool IsOnRollableSlope(bool checkEdge) const;
    /// Moves it up onto, or down under, what a dash from `height` would run into.
    void CorrectHeightForDash(float height);

    Ref<RunControllerK2D> runController;
    Ref<PlayerLedgeGrab> playerLedgeGrab;
    AUTHORED(PlayableCharacter, Required(runController), Required(playerLedgeGrab))

    Ref<PlayableCharacter> attachedToPlayer;  ///< The mount.
    Ref<Object> attachedToTarget;             ///< A saddle, vine or jaw that the body is held to.
    Vec3 lastJumpPosition;
    Vec3 lastDeathPosition;
    CollisionFlag lastDeathCollisionFlag = CollisionFlag::None;
    float heightFallStart = 0;
    bool isHighFall = false;  ///< The landing will be a roll.
    Timer timeFalling{Timer::FixedTime};
    Timer timeSinceGrounded{Timer::FixedTime};
    Timer timeSinceLastMissedJumpAttempt{Timer::FixedTime};
    Timer timeJumpDownEnabled{Timer::FixedTime};

protected:
    void LateUpdate() override;
    void OnLevelEntityUpdate(LevelEntity& levelEntity) override;
    void OnLevelEntityExit(LevelEntity& levelEntity) override;

    bool IsIn(State state) const { return CurrentState() == state; }
    /// The states that the hero and a ghost share: all that run, jump, dash, glide, swim or die on the track.
    void AddCommonStates();
    /// The hero's hat pin may shrug a slow-down off.
    virtual bool TryIgnoreSlowdown() { return false; }
    /// Records the death, and primes the way of dying on land that the flags and the wall ahead call for.
    void DieOnLand(CollisionFlag collisionFlags, WorldCollider* worldCollider);
    void RememberDeath(CollisionFlag collisionFlags);
    /// What getting off a mount does to the body, whatever comes next.
    void LeaveMount();
    /// Tilts the model along the velocity, or else along the ground.
    void RotateTowardsMoveDirection(Object& model, bool shouldRotate) const;
    void UpdateVelocityAnimation() const;
    void UpdateStumbleAnimation();

    StateMachine<State> stateMachine;

private:
    static bool IsDeath(State state) { return IsPartOfStateGroup(state, State::DeadSlide) && state != State::DeadFall; }
    bool IsInGroup(State group) const { return IsPartOfStateGroup(CurrentState(), group); }

    float stumbleBlend = 0;
    std::optional<float> stumbleStartTime;
    bool _isPaused = false;
};
