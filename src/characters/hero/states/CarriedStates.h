#pragma once

#include "characters/hero/states/PlayerZabuState.h"

/// What a vine offers the one who hangs from it.
class ISwingVine {
public:
    struct Release {
        float jumpHeight = 0;
        float jumpHeightAutoRelease = 0;  ///< When the vine lets go by itself.
        float releaseSpeedMultiplier = 1;
        float boostSpeedMultiplier = 1;
        float boostDuration = 0;  ///< Seconds.
    };

    virtual Object& attachTarget() const = 0;
    /// A release now would be well timed.
    virtual bool isBonusActivated() const = 0;
    virtual bool shouldDropPlayer() const = 0;
    virtual void ShowReward(Vec3 position) = 0;
    virtual Release release() const = 0;
    /// How far the swing has got toward the vine's drop, from 0 to 1; only the ghost runners' vines tell.
    virtual float normalizedSwingTime() const { return 0; }

protected:
    ~ISwingVine() = default;
};

/// Hanging from a vine until a tap, or the vine, lets him go.
class PlayerZabuState_Swing : public PlayerZabuState {
public:
    using PlayerZabuState::PlayerZabuState;

    void Enter() override;
    void Update(float deltaTime) override;
    void Exit() override;

    ISwingVine* vine = nullptr;      ///< The vine sets it, and clears it when it goes.
    bool wasBonusActivated = false;  ///< The release was well timed.

protected:
    virtual bool WantsToLetGo() const { return input().Pressed(); }

private:
    void GrantBonus(const ISwingVine::Release& release);
    void LetGo(float speed, float jumpHeight);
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
    /// Only these pets tell their rider what they do.
    virtual bool mirrorsPet() const { return false; }

private:
    Ref<PlayableCharacter> pet;
};

class PlayerZabuState_RideBoar : public PlayerZabuState_RidePet {
public:
    using PlayerZabuState_RidePet::PlayerZabuState_RidePet;

private:
    void OnPlayerStateChange(std::string_view petState, int) override;
    bool mirrorsPet() const override { return true; }
};

class PlayerZabuState_RideSnake : public PlayerZabuState_RidePet {
public:
    using PlayerZabuState_RidePet::PlayerZabuState_RidePet;

    void Enter() override;

private:
    void OnPlayerStateChange(std::string_view petState, int randomAnimId) override;
    bool mirrorsPet() const override { return true; }
};
