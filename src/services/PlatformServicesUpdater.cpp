/*
 * Advances the platform by unscaled time, independent of the game's time scale.
 */
#include "services/PlatformServicesUpdater.h"

#include "engine/content/Content.h"
#include "platform/Platform.h"

REGISTER(PlatformServicesUpdater);

void PlatformServicesUpdater::Update() {
    Platform::Update(Time::unscaledDeltaTime());
}
