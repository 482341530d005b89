#pragma once

#include "characters/ghosts/GhostPet.h"
#include "characters/pets/PlayerTurtle.h"

/// The turtle that a ghost runner rides in the water: it boosts off like the hero's, then strokes up and dives by a
/// little random routine of its own, takes turtle paths, and after a while dashes off with a spin and fades away
/// with its rider.
class PlayerTurtleGhost : public GhostPetWith<TurtleState, PlayerTurtleConfig> {
public:
    /// The share of its band above which it would rather dive than stroke up.
    static constexpr float diveAbove = 0.75f;

    RunControllerK2D& controller() const override { return *runController; }
    void OnLoaded(const LoadContext& context) override;

    bool isFollowingPath() const { return IsIn(State::FollowPath); }
    float baseMoveSpeed() const override;
    bool isInView() const override;

    void ChangeState(State state) { fsm.ChangeState(state); }
    void ForceState(State state) { fsm.ForceState(state); }
    /// Takes it along this path from the next step on.
    void FollowPath(SplineFollower& splineTracer);

    void Initialize() override;
    void AttachPlayer(PlayableCharacter& playableCharacter) override;
    void DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) override;
    void OnHit(WorldCollider& worldCollider) override;

    /// What a stroke decision chose: nothing, a dive or a stroke up.
    NESTED_ENUM(Stroke, None, Dive, Up);
    /// The decision at this share of its band, with a uniform draw from [0, 1) for whether to dive up high.
    static Stroke ChooseStroke(float share, float draw);

    Ref<PlayerTurtleVisuals> visuals;
    Ref<Object> visualsTransform;
    Ref<RunControllerK2D> runController;
    Vec3 attachPositionOffset{-3, 0, 0};  ///< Its x is how far behind it the rider is towed.
    AUTHORED(GhostPet, visuals, Required(visualsTransform), Required(runController), attachPositionOffset)

    Quat visualsRotationAdd{1, 0, 0, 0};  ///< The spin of a dash.

protected:
    void Update() override;

private:
    void OnCreate() override;
    void Step(float deltaTime) override;
    void EnterDissolve() override { ChangeState(State::DeadDissolveGhost); }
    void PrimeDeath() override { ChangeState(State::Dead); }

    float height() const { return position().y; }
    void MotorStep(float deltaTime) { runController->UpdatePhysics(deltaTime, globalSpeedModifier); }
    void EnterState(State state);

    void UpdateSwim(float deltaTime);
    void EnterDown();
    void UpdateDown(float deltaTime);
    void UpdateDash(float deltaTime);
    void ExitDash();
    void EnterBoost();
    void UpdateBoost(float deltaTime);
    void EnterFollowPath();
    void UpdateFollowPath(float deltaTime);
    void ExitFollowPath();

    Timer timeInState{Timer::FixedTime};
    Timer timeSinceSwimpUp{Timer::FixedTime};   ///< Never restarted: it counts from the game's start.
    Timer timeRandomSwimpUp{Timer::FixedTime};  ///< Its start is set ahead to the next decision.
    TurtleMoves moves;
};
