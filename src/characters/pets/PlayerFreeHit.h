#pragma once

#include "foundation/GameEnums.h"
#include "foundation/events/RunEvents.h"

/// The hits that a ridden pet may take before its ride fails. Each change is told to the HUD's pet meters.
class PlayerFreeHit {
public:
    /// For a new ride; tells no one.
    void Initialize(int freeHitTotal, PetRideType rideType);
    /// Counts a hit and tells of it. True while the hit was still free.
    bool TryConsume();
    /// Tells the count again, for a display that has to catch up.
    void Refresh();

    int hitCount() const { return _hitCount; }
    int freeHitTotal() const { return _freeHitTotal; }
    PetRideType rideType() const { return _rideType; }

private:
    int _hitCount = 0;
    int _freeHitTotal = 0;
    PetRideType _rideType = PetRideType::None;
    PetRideHitEvent hitEvent;
};
