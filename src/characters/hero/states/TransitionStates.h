#pragma once

#include "characters/hero/states/PlayerZabuState.h"

/// Out of the player's hands, and invulnerable, while something else moves him.
class PlayerZabuState_Transition : public PlayerZabuState {
public:
    using PlayerZabuState::PlayerZabuState;

    void Enter() override;
    void Exit() override;
};

/// A transition that leaves his animation to whoever entered it.
class PlayerZabuState_TransitionDefault : public PlayerZabuState_Transition {
public:
    PlayerZabuState_TransitionDefault(ZabuState id, PlayerZabu& player);
};

/// A transition along a curve through three points.
class PlayerZabuState_Flight : public PlayerZabuState_Transition {
public:
    using PlayerZabuState_Transition::PlayerZabuState_Transition;

protected:
    /// Moves him, and gives the share of the flight that is done.
    float Fly();

    Vec3 start, via, end;
    float duration = 0;
};

/// Thrown from a pet that has died, onto ground that is laid for him.
class PlayerZabuState_TransitionPetDismount : public PlayerZabuState_Flight {
public:
    using PlayerZabuState_Flight::PlayerZabuState_Flight;

    void Enter() override;
    void Update(float) override;
    void Exit() override;

private:
    bool shouldUpdateTrackingDistancePosition = false;
};

/// Rising to the surface.
class PlayerZabuState_TransitionUnderwater : public PlayerZabuState_Flight {
public:
    using PlayerZabuState_Flight::PlayerZabuState_Flight;

    void Enter() override;
    void Update(float) override { transitionComplete = Fly() >= 1; }

    bool transitionComplete = false;
};

/// Celebrating past an event's finish line, until the run ends.
class PlayerZabuState_TransitionEventFinish : public PlayerZabuState_TransitionDefault {
public:
    using PlayerZabuState_TransitionDefault::PlayerZabuState_TransitionDefault;

    void Enter() override;
    void Update(float deltaTime) override;

    Vec3 velocityPreviousState;  ///< The finish line sets it.

private:
    void FloatUp(float deltaTime);
    void SlowDown();

    bool isUnderwater = false;
    bool finishSequenceStarted = false;
    std::optional<float> timeStartFinishAnim;
    float velocityStart = 0;
};
