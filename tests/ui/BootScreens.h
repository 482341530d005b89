#pragma once

#include "support/TestEngine.h"
#include "ui/framework/UI.h"

/// Boots the whole game: its managers, every screen and the Jungle to show them over. False when the screens were not
/// up in time. A screen looked for before it existed is no fault of the test, and its error is taken.
inline bool BootScreens(TestEngine& engine) {
    engine.Spawn("use: boot");
    const bool up = engine.RunUntil([] { return UI::isInitialized; });
    return up;
}
