#pragma once

#include "characters/controller/RunControllerK2D.h"
#include "characters/hero/PlayerZabuConfig.h"
#include "foundation/StateMachine.h"

class PlayerLedgeGrab;

/// A monkey on the track: the body, states and moves that the hero and the ghost runners have in common.
class ZabuRunner : public PlayableCharacter {
public:
    using State = ZabuState;
    static constexpr int StateGroupSize = 100;

    static bool IsPartOfStateGroup(State state, State group) {
        return static_cast<int>(state) / StateGroupSize == static_cast<int>(group) / StateGroupSize;
    }

    void OnLoaded(const LoadContext& context) override;

    const PlayerZabuConfig& config() const { return static_cast<const PlayerZabuConfig&>(*_config); }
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
    float heightFallStart = 0;
    bool isHighFall = false;  ///< The landing will be a roll.
    Timer timeFalling{Timer::FixedTime};
    Timer timeSinceGrounded{Timer::FixedTime};
    Timer timeSinceLastMissedJumpAttempt{Timer::FixedTime};
    Timer timeJumpDownEnabled{Timer::FixedTime};

protected:
    void LateUpdate() override;

    bool IsIn(State state) const { return CurrentState() == state; }
    /// Tilts the model along the velocity, or else along the ground.
    void RotateTowardsMoveDirection(Object& model, bool shouldRotate) const;
    void UpdateVelocityAnimation() const;

    StateMachine<State> stateMachine;

private:
    static bool IsDeath(State state) { return IsPartOfStateGroup(state, State::DeadSlide) && state != State::DeadFall; }
    bool IsInGroup(State group) const { return IsPartOfStateGroup(CurrentState(), group); }
};
