#pragma once

#include "characters/ghosts/GhostPet.h"
#include "characters/pets/PlayerBoar.h"

/// The boar that a ghost runner rides: it charges along by itself, jumps what its bot sees ahead, is stunned and
/// slowed by hazards, and after a while dashes off and fades away with its rider.
class PlayerBoarGhost : public GhostPetWith<BoarState, PlayerBoarConfig> {
public:
    RunControllerK2D& controller() const override { return *runController; }
    void OnLoaded(const LoadContext& context) override;

    float baseMoveSpeed() const override;
    bool isInView() const override;

    void ChangeState(State state) { fsm.ChangeState(state); }
    void ForceState(State state) { fsm.ForceState(state); }

    void Initialize() override;
    void AttachPlayer(PlayableCharacter& playableCharacter) override;
    void DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) override;
    void OnHit(WorldCollider& worldCollider) override;
    /// Up by `height`, from wherever it is.
    void Jump(float height);

    Timer timeFalling{Timer::FixedTime};  ///< Since it last stood on the ground while running.

    Ref<RunControllerK2D> runController;
    Ref<Object> visuals;
    AUTHORED(GhostPet, Required(runController), Required(visuals))

private:
    void OnCreate() override;
    void Step(float deltaTime) override;
    void EnterDissolve() override { ChangeState(State::DeadDissolveGhost); }
    void PrimeDeath() override { ChangeState(State::Dead); }

    /// What every state's entry does first: its tuning, its animation, and the word to the rider.
    void EnterState(State state);
    void MotorStep(float deltaTime) { runController->UpdatePhysics(deltaTime, globalSpeedModifier); }
    void UpdateRun(float deltaTime);
    /// Something to jump ahead: an obstacle at its height, or, half the time it looks, a gap.
    bool SeesSomethingToJump() const;
    void UpdateJump(float deltaTime);
    void UpdateDash(float deltaTime);
    void ExitDash();
    void UpdateStun(float deltaTime);

    Timer timeInState{Timer::FixedTime};
    Vec3 lastJumpPosition;
    float earlyRelease = 0;  ///< Seconds into a stun at which it jumps out of it.
};
