#pragma once

#include "foundation/events/GameEvents.h"
#include "foundation/events/MetagameEvents.h"
#include "foundation/events/RunEvents.h"
#include "game/Manager.h"
#include "metagame/shop/ShopConfig.h"

/// Holds the catalogue, and remembers which of its items missions have unlocked and which are still marked as new.
class ShopManager : public Manager {
public:
    void Initialize() override;
    /// Hands each item its saved record, where there is one.
    void Load();

    /// A coupon, not yet held in full, of a hat, glider or costume on sale; null when there is none.
    const Coupon* RandomCustomizableCoupon() const;
    bool HasBoughtAllGlidegear() const;
    bool HasPurchasedAnyItemOrUpgrade() const;

    Asset<ShopConfig> shopConfig;
    AUTHORED(Manager, Required(shopConfig))

private:
    void OnMissionCompleted(const MissionCompletedEvent& event);
    void OnSaveDataChanged(const SaveDataChangedEvent&) { Load(); }
    void OnPlayerRunComplete(const PlayerRunCompleteEvent&);
    HANDLES(Manager, OnMissionCompleted, OnSaveDataChanged, OnPlayerRunComplete)
};
