#pragma once

#include <vector>

#include "engine/animation/Curve.h"
#include "engine/core/Component.h"
#include "foundation/events/GameEvents.h"

class Collider;
class PlayableCharacter;
struct Particle;

/// The banana magnet. It only pulls; its character collects what arrives.
class PlayerPickupAttractor : public Component {
public:
    bool isActive() const { return _isActive; }
    /// Switched off, it leaves the bananas where they are.
    void SetActivePickupAttractor(bool active);
    /// After `delay` seconds, whatever is asked meanwhile.
    void SetActivePickupAttractor(bool active, float delay);

    float radius() const { return _radius; }
    void SetRadius(float radius) { _radius = radius; }
    Vec3 targetPosition() const;

private:
    struct CaughtPickup {
        Ref<Collider> collider;
        float timeCaught;
    };

    static constexpr int maxCollisions = 64;
    static constexpr size_t maxParticlesPickups = 128;

    void OnCreate() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void OnGameRestart(const GameRestartEvent&) { _pickups.clear(); }
    HANDLES(Component, OnGameRestart)

    Sequence SetActiveAfter(bool active, float delay);
    void PullParticle(Particle& particle, Vec3 target) const;

    Ref<PlayableCharacter> _player;
    Curve _easing;  ///< The part of the remaining way that a banana goes in a frame, by seconds since it was caught.
    float _radius = 10;
    AUTHORED(Component, Required(_player), Required(_easing), _radius)

    std::vector<CaughtPickup> _pickups;
    bool _isActive = false;
};
