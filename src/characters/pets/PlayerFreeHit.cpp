/*
 * Counts hits against an allowance and raises an event with both numbers; with a total of 1 the
 * first TryConsume returns true, the second false.
 */
#include "characters/pets/PlayerFreeHit.h"

void PlayerFreeHit::Initialize(int freeHitTotal, PetRideType rideType) {
    _hitCount = 0;
    _freeHitTotal = freeHitTotal;
    _rideType = rideType;
}

bool PlayerFreeHit::TryConsume() {
    ++_hitCount;
    Refresh();
    return _freeHitTotal >= _hitCount;
}

void PlayerFreeHit::Refresh() {
    hitEvent.petRideType = _rideType;
    hitEvent.hitCount = _hitCount;
    hitEvent.freeHitTotal = _freeHitTotal;
    hitEvent.CallEvent();
}
