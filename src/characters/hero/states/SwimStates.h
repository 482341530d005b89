#pragma once

#include "characters/hero/states/PlayerZabuState.h"

/// Under water, where the bottom and top of his height band are the sea floor and the surface.
class PlayerZabuState_Underwater : public PlayerZabuState {
public:
    using PlayerZabuState::PlayerZabuState;

protected:
    bool isCloseToGround() const;
    void SwimUpAction();
    /// A tap cuts a dive or a dash short, once it has lasted this long.
    bool TryStrokeAfter(float seconds);
};

class PlayerZabuState_Swim : public PlayerZabuState_Underwater {
public:
    using PlayerZabuState_Underwater::PlayerZabuState_Underwater;

    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;

private:
    bool wasOnGroundFloor = false;
};

/// Carried along at a set height. Whoever enters it sets the public fields.
class PlayerZabuState_SwimBoost : public PlayerZabuState_Underwater {
public:
    using PlayerZabuState_Underwater::PlayerZabuState_Underwater;

    void Enter() override;
    void Update(float deltaTime) override;

    float targetHeight = 0;
    float moveSpeedMultipier = 1;
    float duration = 0;
    Curve curve;  ///< How much of the boost there is, over 0..1 of the duration. Empty means all of it.

private:
    /// The tuning's boost entry, whose speed the boost sets and which keeps it until the next boost. The ghost runners
    /// have a tuning of their own, so a ghost's boost leaves the hero's entry alone.
    RunControllerConfig* boostConfig = nullptr;
};

class PlayerZabuState_SwimDown : public PlayerZabuState_Underwater {
public:
    using PlayerZabuState_Underwater::PlayerZabuState_Underwater;

    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;

private:
    float targetHeight = 0;
};

class PlayerZabuState_SwimDash : public PlayerZabuState_Underwater {
public:
    using PlayerZabuState_Underwater::PlayerZabuState_Underwater;

    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;
};
