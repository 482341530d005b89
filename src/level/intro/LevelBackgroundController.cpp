/*
 * At the start of a level, compares the graphics processor's name with a list of exclusions and,
 * on a match, switches off the objects that carry particle emitters two frames later.
 */
#include "level/intro/LevelBackgroundController.h"

#include <algorithm>

#include "engine/animation/ParticleEmitter.h"
#include "engine/render/Graphics.h"

REGISTER(LevelBackgroundController);

const std::string& LevelBackgroundController::graphicsDeviceName() {
    // Storing "unknown" for an empty answer keeps the cache filled, so the platform is not asked
    // again.
    if (_graphicsDeviceName.empty()) {
        _graphicsDeviceName = Graphics::deviceName();
        if (_graphicsDeviceName.empty()) _graphicsDeviceName = "unknown";
    }
    return _graphicsDeviceName;
}

// Matches any part of the name, with case: "Mali-G76" also excludes "Mali-G76 MC4".
bool LevelBackgroundController::ShouldExcludeGraphicsDevice(std::string_view deviceName) const {
    return std::ranges::any_of(excludedGraphicDeviceNames, [deviceName](const std::string& excluded) {
        return deviceName.find(excluded) != std::string_view::npos;
    });
}

void LevelBackgroundController::SetActiveBackgroundParticles(bool active) {
    isBackgroundParticlesActive = active;
    for (ParticleEmitter* emitter : GetComponentsInChildren<ParticleEmitter>(Search::IncludeInactive)) {
        emitter->object().SetActive(active);
    }
}

void LevelBackgroundController::Start() {
    StartSequence(SwitchOffIfExcluded());
}

Sequence LevelBackgroundController::SwitchOffIfExcluded() {
    if (!ShouldExcludeGraphicsDevice(graphicsDeviceName())) co_return;
    co_await NextFrame();
    co_await NextFrame();
    SetActiveBackgroundParticles(false);
}
