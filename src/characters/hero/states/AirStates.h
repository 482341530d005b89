#pragma once

#include "characters/hero/states/PlayerZabuState.h"

/// Rising after a take-off.
class PlayerZabuState_Jump : public PlayerZabuState {
public:
    PlayerZabuState_Jump(ZabuState id, ZabuRunner& player);

    void Enter() override;
    void Update(float deltaTime) override;

    Vec3 lastJumpPosition;  ///< Where he took off.

private:
    void Decide();
};

/// Rising out of a roll, still curled up.
class PlayerZabuState_RollJump : public PlayerZabuState {
public:
    PlayerZabuState_RollJump(ZabuState id, ZabuRunner& player);

    void Update(float deltaTime) override;
    void Exit() override;
};

/// Diving, through the platform that he stood on if there was one.
class PlayerZabuState_JumpDown : public PlayerZabuState {
public:
    using PlayerZabuState::PlayerZabuState;

    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;

    /// He is low, with no floor beneath him: the platform is all that keeps him alive.
    bool shouldIgnoreTraversable() const;

private:
    float startHeight = 0;
};

/// Coming down. Falling and gliding take turns as the finger lifts and presses, and count as one descent.
class PlayerZabuState_Descent : public PlayerZabuState {
public:
    using PlayerZabuState::PlayerZabuState;

    void Enter() override;
    void Exit() override;

protected:
    /// Shows the animation how far below the ground is, and returns that unsmoothed.
    float UpdateDistanceToGround(float blendSpeedIn, float blendSpeedOut);
    void EndDropThroughOnceClear();
    /// The ledge, the wall, and the swipes and taps that end either kind of descent.
    bool TryLeave();

private:
    ZabuState counterpart() const { return StateID == ZabuState::Fall ? ZabuState::Glide : ZabuState::Fall; }
};

class PlayerZabuState_Fall : public PlayerZabuState_Descent {
public:
    using PlayerZabuState_Descent::PlayerZabuState_Descent;

    void Update(float deltaTime) override;
    void Exit() override;

private:
    void Decide();
};

class PlayerZabuState_Glide : public PlayerZabuState_Descent {
public:
    using PlayerZabuState_Descent::PlayerZabuState_Descent;

    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;

private:
    void Decide();

    std::string_view highestUpgrade;
};

/// Thrown by a drum, and out of the player's hands until he lands.
class PlayerZabuState_Bounce : public PlayerZabuState {
public:
    using PlayerZabuState::PlayerZabuState;

    void Update(float deltaTime) override;
    void Exit() override;
};
