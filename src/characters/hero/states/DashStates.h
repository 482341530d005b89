#pragma once

#include "characters/hero/states/PlayerZabuState.h"

/// Shooting forward, level and invulnerable.
class PlayerZabuState_Dash : public PlayerZabuState {
public:
    PlayerZabuState_Dash(ZabuState id, ZabuRunner& player);

    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;
};

/// A hat pin's dash, which covers a set distance in about three seconds.
class PlayerZabuState_ExtendedDash : public PlayerZabuState {
public:
    PlayerZabuState_ExtendedDash(ZabuState id, PlayerZabu& player);

    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;

    float extendedDashDistanceReal = 0;

private:
    double travelled() const;

    double dashStartDistance = 0;
    float slowdownDistanceRealFromEnd = 0;
    float dashVelocity = 0;
};
