#pragma once

#include "characters/hero/states/PlayerZabuState.h"

/// Waiting for the run to begin.
class PlayerZabuState_Idle : public PlayerZabuState {
public:
    using PlayerZabuState::PlayerZabuState;

    void Enter() override;
    void Update(float deltaTime) override { MotorStep(deltaTime); }
};

/// Running, ducking under what hangs low and glancing back at the chaser.
class PlayerZabuState_Run : public PlayerZabuState {
public:
    using PlayerZabuState::PlayerZabuState;

    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;

private:
    void Decide();
    void UpdateHeadRoom(float deltaTime);
    void UpdateLookBack();

    bool collidingWithGroundPrevFrame = false;
    float runHeightBlend = 1;
    Timer lookBackTimer{Timer::FixedTime};
    Timer lookBackCheck{Timer::FixedTime};
};

/// Curled up on a steep slope, and safe from all but water.
class PlayerZabuState_Roll : public PlayerZabuState {
public:
    using PlayerZabuState::PlayerZabuState;

    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;

private:
    void RollOnGround(float deltaTime);
    void RollInAir();

    Timer timeRolling{Timer::FixedTime};
    float duration = 0;  ///< Grows for as long as the ground falls.
    bool collidingWithGroundPrevFrame = false;
};

/// Hauling himself up a ledge that he fell just short of.
class PlayerZabuState_LedgeGrab : public PlayerZabuState {
public:
    using PlayerZabuState::PlayerZabuState;

    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;

private:
    float startHeight = 0;
    LayerMask ignoredHorizontallyBefore;
};

/// Sliding along in a block of ice, until it melts or is tapped apart.
class PlayerZabuState_Frozen : public PlayerZabuState {
public:
    using PlayerZabuState::PlayerZabuState;

    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;

private:
    void Crack();

    int tapCount = 0;
};
