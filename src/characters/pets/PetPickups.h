#pragma once

#include "characters/IPickup.h"
#include "characters/entities/LevelEntity.h"
#include "foundation/GameEnums.h"

class FXRef;

/// A clock in a ride's segments that lengthens the ride.
class PickupPetTime : public LevelEntity, public IPickup {
public:
    void OnReset() override;
    void OnPickup(PlayableCharacter& player) override;
    bool isCollected() const { return visuals && !visuals->activeSelf(); }

private:
    void Update() override;

    PetRideType petRideType = PetRideType::Turtle;
    Ref<Object> visuals;
    Ref<Object> hand;  ///< Spins while it waits.
    Ref<FXRef> FX_Idle;
    Ref<FXRef> FX_IdleBeams;
    Ref<FXRef> FX_Pickup;
    AUTHORED(LevelEntity, petRideType, visuals, hand, FX_Idle, FX_IdleBeams, FX_Pickup)
};

/// A shell in the turtle's ride: the turtle that swims through it wears another look from then on.
class PickupTurtleEffect : public LevelEntity, public IPickup {
public:
    void OnReset() override;
    void OnPickup(PlayableCharacter& player) override;

private:
    Ref<Object> visuals;
    Ref<Collider> collider;
    Ref<FXRef> FX_Idle;
    Ref<FXRef> FX_IdleBeams;
    Ref<FXRef> FX_Pickup;
    AUTHORED(LevelEntity, visuals, collider, FX_Idle, FX_IdleBeams, FX_Pickup)
};

/// A marker in the kangaroo's ride where a bound pays off: it bursts when the kangaroo passes through it.
class PickupKangarooBoost : public LevelEntity {
public:
    void OnReset() override;
    void OnPlayerEnter(PlayableCharacter& player) override;

private:
    Ref<Object> visuals;
    Ref<FXRef> FX_Idle;
    Ref<FXRef> FX_IdleBeams;
    Ref<FXRef> FX_Pickup;
    AUTHORED(LevelEntity, visuals, FX_Idle, FX_IdleBeams, FX_Pickup)
};
