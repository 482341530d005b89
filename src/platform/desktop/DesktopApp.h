#pragma once

#include <filesystem>
#include <string>

#include "engine/base/Math.h"
#include "engine/runtime/Engine.h"

struct DesktopOptions {
    std::string title;
    std::string scene;
    Vec2i size;
    bool isFullscreen = false;
    EngineOptions engine;
};

/// The folder of this name under the user's XDG data folder.
std::filesystem::path UserDataFolder(std::string_view name);

/// Plays the scene in a window until it is closed. False when the scene would not load; throws when there can be no
/// window.
bool RunOnDesktop(const DesktopOptions& options);
