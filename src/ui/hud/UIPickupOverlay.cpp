/*
 * Emits pickup particles at a point on the screen and draws those of one emitter towards a target.
 * A pickup with a world position is first projected through the level camera and then takes the
 * same path as one with a screen position. The two classes meet only in the particles: the
 * attractor moves whatever is alive in its emitter each LateUpdate, and signals on arrival.
 */
#include "ui/hud/UIPickupOverlay.h"

#include "engine/render/Camera.h"
#include "game/Game.h"
#include "game/camera/LevelCamera.h"

REGISTER(UIPickupAttractor);
REGISTER(UIPickupOverlay);
REGISTER(UIPickupOverlay_Kudos);

void UIPickupAttractor::Clear() {
    if (particleSystem) particleSystem->Clear();
}

void UIPickupAttractor::LateUpdate() {
    if (!particleSystem || !target || particleSystem->particles().empty()) return;
    const Vec3 to = target->position();
    for (Particle& particle : particleSystem->particles()) {
        // A particle without a start lifetime counts as fully aged, which avoids a division by
        // zero.
        const float age = particle.startLifetime > 0 ? particle.age() / particle.startLifetime : 1;
        // Scaled by the game's time, so that the flight stops while it is paused.
        if (const float pull = easing.Evaluate(age); pull > 0) {
            // The pull applies to the distance still left, so it compounds: at 0.5 and normal
            // speed, 100 units become 50, then 25. The clamp prevents overshooting when time runs
            // faster.
            particle.position = Lerp(particle.position, to, Clamp(pull * Time::scale(), 0.0f, 1.0f));
        }
        const Vec3 offset = to - particle.position;
        // The limit is 50 units, compared squared to spare the root. Cutting the lifetime to 0.1
        // makes the second condition fail from then on, so the signal does not repeat.
        if (Dot(offset, offset) < removeDistanceSqr && particle.remainingLifetime > removeLifetimeInSeconds) {
            particle.remainingLifetime = removeLifetimeInSeconds;
            particleReachedTarget();
        }
    }
}

void UIPickupOverlay::OnCreate() {
    UIPanel::OnCreate();
    if (particleSystems.empty()) {
        for (ParticleEmitter* each : GetComponentsInChildren<ParticleEmitter>(Search::IncludeInactive)) {
            particleSystems.push_back(each);
        }
    }
    bulkEventRegistration = Tavrin::EventSystem::Register(this);
}

void UIPickupOverlay::AddPickup(Vec2 screenPoint, int amount) {
    if (amount <= 0) return;
    for (auto each = particleSystems.rbegin(); each != particleSystems.rend(); ++each) {
        if (*each) (*each)->EmitAt(Vec3(screenPoint, 0), amount);
    }
}

void UIPickupOverlay::AddPickup(Vec3 worldPosition, int amount) {
    const Camera* camera = Game::levelCamera ? Game::levelCamera->camera() : nullptr;
    if (!camera) return;
    AddPickup(Vec2(camera->WorldToScreen(worldPosition)), amount);
}

bool UIPickupOverlay::isPlaying() const {
    // The first emitter answers for the whole list.
    return !particleSystems.empty() && particleSystems.front() && particleSystems.front()->isPlaying();
}

void UIPickupOverlay::OnGameRestart(const GameRestartEvent&) {
    for (auto each = particleSystems.rbegin(); each != particleSystems.rend(); ++each) {
        if (!*each) continue;
        (*each)->object().SetActive(false);
        (*each)->object().SetActive(true);
    }
}
