#pragma once

class PlayableCharacter;

/// A component beside a collider on the layer Pickup.
class IPickup {
public:
    /// Called in every step in which the collider is within a character's reach, so it must then switch that off.
    virtual void OnPickup(PlayableCharacter& playableCharacter) = 0;

protected:
    ~IPickup() = default;
};

/// A pickup that the magnet pulls, as it does a banana, for as long as its collider is on.
class IAttractablePickup : public IPickup {
protected:
    ~IAttractablePickup() = default;
};
