/*
 * Draws bananas in range toward the player's centre, by two separate ways. For level pickups, the
 * fixed step searches a sphere and records new colliders with the time, and the late update moves
 * each recorded object by an eased share of its remaining way. Particle bananas are not recorded:
 * their own age drives the same curve. Switching off or restarting the game empties the record, so
 * a banana found again afterwards starts the curve anew.
 */
#include "characters/PlayerPickupAttractor.h"

#include <algorithm>
#include <array>

#include "characters/IPickup.h"
#include "characters/PlayableCharacter.h"
#include "engine/animation/ParticleEmitter.h"
#include "engine/physics/Physics.h"
#include "game/effects/ParticlePickup.h"

REGISTER(PlayerPickupAttractor);

namespace {

/// A particle banana that lives longer than this was thrown out to be caught, rather than to fly home at once.
constexpr float kCatchableLifetime = 1;
/// Seconds that a thrown banana flies before the magnet may catch it.
constexpr float kCatchAfter = 0.35f;

}  // namespace

void PlayerPickupAttractor::OnCreate() {
    Tavrin::EventSystem::Register(this);
}

Vec3 PlayerPickupAttractor::targetPosition() const {
    return _player->positionCenter();
}

void PlayerPickupAttractor::SetActivePickupAttractor(bool active) {
    _isActive = active;
    if (!active) _pickups.clear();
}

void PlayerPickupAttractor::SetActivePickupAttractor(bool active, float delay) {
    StartSequence(SetActiveAfter(active, delay));
}

Sequence PlayerPickupAttractor::SetActiveAfter(bool active, float delay) {
    co_await WaitSeconds(delay);
    SetActivePickupAttractor(active);
}

void PlayerPickupAttractor::FixedUpdate() {
    if (!_isActive || !_player) return;
    // The array limits one search to 64 colliders.
    std::array<Collider*, maxCollisions> found{};
    for (Collider* collider : Physics::OverlapSphere(targetPosition(), _radius, found, Layer::Pickup)) {
        if (!collider || !collider->object().GetComponent<IAttractablePickup>()) continue;
        // A banana already recorded keeps its first time. Recording it again in each step would
        // hold the curve near its start and pull it twice a frame.
        const bool isCaught = std::ranges::any_of(
            _pickups, [collider](const CaughtPickup& pickup) { return pickup.collider.get() == collider; });
        if (!isCaught) _pickups.push_back({collider, Time::fixedTime()});
    }
}

void PlayerPickupAttractor::LateUpdate() {
    if (!_player) return;
    const Vec3 target = targetPosition();
    for (const CaughtPickup& pickup : _pickups) {
        if (!pickup.collider) continue;
        Object& banana = pickup.collider->object();
        // The share is of what remains, not of the first distance: at 0.5 in two successive
        // frames, a banana 8 units away is 4 and then 2 units away. At 1 it sits on the target.
        const float pull = Clamp01(_easing.Evaluate(Time::time() - pickup.timeCaught));
        banana.SetPosition(banana.position() + (target - banana.position()) * pull);
    }
    // A banana is collected once its collider is off.
    std::erase_if(_pickups, [](const CaughtPickup& pickup) {
        return !pickup.collider || !pickup.collider->isActiveAndEnabled();
    });

    for (ParticlePickup* pickups : ParticlePickup::activeParticlePickups()) {
        ParticleEmitter* emitter = pickups->particleSystem;
        if (!emitter) continue;
        // Particles that move with their emitter are in its space.
        const Vec3 localTarget = emitter->isLocal ? emitter->object().InverseTransformPoint(target) : target;
        const std::span<Particle> particles = emitter->particles();
        // Particles past the first 128 of an emitter are left alone in this frame.
        for (Particle& particle : particles.first(std::min(particles.size(), maxParticlesPickups))) {
            PullParticle(particle, localTarget);
        }
    }
}

void PlayerPickupAttractor::PullParticle(Particle& particle, Vec3 target) const {
    if (particle.startLifetime > kCatchableLifetime) {
        // Caught: it has one second left, in which it flies in.
        const Vec3 offset = target - particle.position;
        // Squares are compared to save a root: a radius of 10 admits up to 100.
        if (particle.age() > kCatchAfter && _isActive && Dot(offset, offset) <= _radius * _radius) {
            // A start lifetime of exactly 1 no longer passes the test above, so from the next
            // frame on this particle takes the pulling branch.
            particle.startLifetime = kCatchableLifetime;
            particle.remainingLifetime = kCatchableLifetime;
        }
    } else if (_isActive) {
        const float pull = Clamp01(_easing.Evaluate(particle.age()));
        particle.position += (target - particle.position) * pull;
    }
}
