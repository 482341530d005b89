#pragma once

#include "characters/ghosts/GhostPet.h"
#include "characters/pets/PlayerToucan.h"

/// The toucan that a ghost runner rides: it flaps by itself over what lies ahead, and after a while dashes off and
/// fades away with its rider.
class PlayerToucanGhost : public GhostPetWith<ToucanState, PlayerToucanConfig> {
public:
    RunControllerK2D& controller() const override { return *runController; }
    void OnLoaded(const LoadContext& context) override;

    float baseMoveSpeed() const override;
    /// Between its lowest and highest heights, where the view is.
    bool isInView() const override;

    /// Its tuning and look change at once; the state itself at the next update.
    void ChangeState(State state);
    void ForceState(State state);

    void Initialize() override;
    void AttachPlayer(PlayableCharacter& playableCharacter) override;
    void DetachPlayer(PlayableCharacter& playableCharacter, DetachType detachType, bool sendEvent) override;
    void OnHit(WorldCollider& worldCollider) override;

    Ref<RunControllerK2D> runController;
    Ref<Object> visuals;
    AUTHORED(GhostPet, Required(runController), Required(visuals))

    /// Where the model sits, in the ghosts' lane behind the hero's, while it waits and while it carries.
    static constexpr Vec3 waitingVisualsPosition{-1, 1.25f, 2};
    static constexpr Vec3 riddenVisualsPosition{0, 2, 2};

private:
    void OnCreate() override;
    void Step(float deltaTime) override;
    void EnterDissolve() override { ChangeState(State::DeadDissolveGhost); }
    void PrimeDeath() override { ChangeState(State::Dead); }

    void UpdateFly(float deltaTime);
    /// Whether it should beat its wings now.
    bool WantsToFlap();
    void MotorStep(float deltaTime) { runController->UpdatePhysics(deltaTime, globalSpeedModifier); }
    void EnterDash();
    void UpdateDash(float deltaTime);
    void ExitDash();

    Timer dashTimer{Timer::FixedTime};
    Timer timeRandomFlap{Timer::FixedTime};
    float deadUpVelocity = 0;
};
