#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

/// Switches off a level's background particles on graphics processors known to draw them badly.
class LevelBackgroundController : public Component {
public:
    /// Asks the platform once; "unknown" when it does not say.
    const std::string& graphicsDeviceName();
    bool ShouldExcludeGraphicsDevice(std::string_view deviceName) const;
    /// Every particle system below, inactive ones too.
    void SetActiveBackgroundParticles(bool active);

    bool isBackgroundParticlesActive = true;

private:
    void Start() override;
    Sequence SwitchOffIfExcluded();

    std::vector<std::string> excludedGraphicDeviceNames{"Mali-G76", "Mali-G77"};
    AUTHORED(Component, excludedGraphicDeviceNames)

    std::string _graphicsDeviceName;
};
