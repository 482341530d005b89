#pragma once

#include "characters/IPickup.h"
#include "characters/entities/LevelEntity.h"
#include "foundation/events/LevelEvents.h"

class FXRef;

/// A banana to collect, worth `amount`. A banana of a pickup group tells the group's reward that it was taken.
class Banana : public LevelEntity, public IAttractablePickup {
public:
    void OnReset() override;
    void OnPlayerPassed(PlayableCharacter& player) override;
    void OnPickup(PlayableCharacter& playableCharacter) override;

    /// Out of sight and out of reach, as a collected one is.
    void Hide();
    bool isCollected() const;
    int amount() const { return _value; }
    void SetValue(int value) { _value = value; }

    float timeLastPickup = 0;  ///< Fixed-step seconds; the magnet's own.

protected:
    Ref<Object> visuals;
    Ref<Collider> collider;
    Ref<FXRef> fxPickup;
    Ref<FXRef> fxIdle;

private:
    int _value = 1;
    int pickupGroupId = -1;  ///< Within the segment; negative for none.
    AUTHORED_AS(LevelEntity, "value, pickupGroupId, fxPickup, fxIdle, visuals, collider", _value, pickupGroupId,
                Required(fxPickup), fxIdle, Required(visuals), Required(collider))

    PickupCollectedEvent pickupEvent;
};

/// A reward banana that waits hidden until enough bananas of its group in the same placed segment are collected.
class ConditionalBanana : public Banana {
public:
    void OnReset() override;

    void SetRewardGroup(int group) { rewardGroupId = group; }
    void SetRewardThreshold(int threshold) { rewardThreshold = threshold; }
    int GetRewardGroup() const { return rewardGroupId; }
    int GetRewardThreshold() const { return rewardThreshold; }

    void HideReward();
    void ShowReward();
    void OnPickupCollected(PickupCollectedEvent& evt);

private:
    void OnCreate() override;
    void OnDestroy() override;

    int rewardGroupId = 0;
    int rewardThreshold = 0;
    Ref<FXRef> fxShow;
    Ref<FXRef> fxHidden;
    AUTHORED(Banana, rewardGroupId, rewardThreshold, Required(fxShow), Required(fxHidden))
    HANDLES(Banana, OnPickupCollected)

    int rewardPickupCount = 0;
    std::optional<Tavrin::BulkEventRegistration> registration;
};
