#pragma once

#include "characters/hero/states/PlayerZabuState.h"

class RunSwingVine;

/// Hanging from a vine until a tap, or the vine, lets him go.
class PlayerZabuState_Swing : public PlayerZabuState {
public:
    using PlayerZabuState::PlayerZabuState;

    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;

    Ref<RunSwingVine> vine;          ///< The vine sets it.
    bool wasBonusActivated = false;  ///< The release was well timed.

private:
    void GrantBonus();
    void Release(float speedFactor, float jumpHeight);
};

/// Standing on the surfboard, which does the steering.
class PlayerZabuState_Surf : public PlayerZabuState {
public:
    using PlayerZabuState::PlayerZabuState;

    void Enter() override;
    void Update(float deltaTime) override;
};

/// Sitting on a pet, which does everything.
class PlayerZabuState_RidePet : public PlayerZabuState {
public:
    using PlayerZabuState::PlayerZabuState;

    void Enter() override;
    void Exit() override;

protected:
    /// The pet has entered the state of this name.
    virtual void OnPlayerStateChange(std::string_view /*petState*/, int /*randomAnimId*/) {}

private:
    Ref<PlayableCharacter> pet;
};

class PlayerZabuState_RideBoar : public PlayerZabuState_RidePet {
public:
    using PlayerZabuState_RidePet::PlayerZabuState_RidePet;

private:
    void OnPlayerStateChange(std::string_view petState, int) override;
};

class PlayerZabuState_RideSnake : public PlayerZabuState_RidePet {
public:
    using PlayerZabuState_RidePet::PlayerZabuState_RidePet;

    void Enter() override;

private:
    void OnPlayerStateChange(std::string_view petState, int randomAnimId) override;
};
