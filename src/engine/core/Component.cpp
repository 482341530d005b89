/*
 * Carries a component through creation, enabling and disabling. RefreshLive compares the state it
 * should have with the state it has, and calls the hooks for the difference.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // Before creation only the flag changes; RefreshLive reads it once the object becomes active.
    if (isCreated) RefreshLive();
}

void Component::RemoveComponent() {
    Scene::doomedComponents.push_back(this);
}

void Component::SkipTick(Tick tick) {
    *skippedTicks |= 1 << tick;
    Scene::Delist(*this, tick);
}

void Component::RefreshLive() {
    if (!isCreated && !isDying && _object->activeInHierarchy()) {
        isCreated = true;
        OnCreate();
    }
    // The hook above, or an earlier component's, may have changed any of these.
    const bool isActive = !isDying && _object->activeInHierarchy();
    if (!isActive) StopAllSequences();
    if (isLive == (isActive && _enabled)) return;

    // Flipped before the hooks run, so that a hook which calls SetEnabled is compared with the new
    // state.
    isLive = !isLive;
    if (isLive) {
        if (isStarted) {
            Scene::Enlist(*this);
        } else {
            Scene::awaitingStart.push_back(this);
        }
        OnEnable();
    } else {
        for (const Tick tick : {kFixedTick, kFrameTick, kLateTick}) Scene::Delist(*this, tick);
        OnDisable();
    }
}
