#pragma once

#include "engine/animation/Curve.h"
#include "engine/animation/ParticleEmitter.h"
#include "foundation/events/GameEvents.h"
#include "ui/framework/UIPanel.h"

/// Pulls the particles of one emitter to a target, and tells of each that arrives.
class UIPickupAttractor : public Component {
public:
    /// Removes every particle at once.
    void Clear();

    Signal<> particleReachedTarget;  ///< Once for each particle.

private:
    void LateUpdate() override;

    Ref<ParticleEmitter> particleSystem;
    Ref<Object> target;
    Curve easing{{0, 0}, {1, 1}};  ///< Of the particle's age, how much of the way it is pulled each frame.
    AUTHORED(Component, Required(particleSystem), Required(target), easing)

    static constexpr float removeLifetimeInSeconds = 0.1f;
    static constexpr float removeDistanceSqr = 2500;  ///< Canvas units, squared.
};

/// Sends pickups flying from where they were taken to their counter.
class UIPickupOverlay : public UIPanel {
public:
    void AddPickup(Vec2 screenPoint, int amount);
    void AddPickup(Vec3 worldPosition, int amount);
    bool isPlaying() const;
    UIPickupAttractor& attractor() const { return *particleAttractor; }

private:
    void OnCreate() override;
    void OnDestroy() override { bulkEventRegistration.Unregister(); }

    void OnGameRestart(const GameRestartEvent&);
    HANDLES(UIPanel, OnGameRestart)

    Ref<UIPickupAttractor> particleAttractor;
    std::vector<Ref<ParticleEmitter>> particleSystems;
    AUTHORED(UIPanel, Required(particleAttractor), particleSystems)

    Tavrin::BulkEventRegistration bulkEventRegistration;
};

/// The same, for kudos.
class UIPickupOverlay_Kudos : public UIPickupOverlay {};
