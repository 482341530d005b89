#pragma once

#include <filesystem>
#include <string>

#include "engine/base/Math.h"
#include "engine/runtime/Engine.h"

class Window;

struct DesktopOptions {
    std::string title;
    std::string scene;
    Vec2i size;
    bool isFullscreen = false;
    EngineOptions engine;
};

/// The folder of this name under the user's XDG data folder; empty when neither it nor a home is set.
std::filesystem::path UserDataFolder(std::string_view name);

/// One frame in the window: what it has heard since the last one, the engine's frame of that many seconds, and its
/// picture shown if it was drawn. False when it waited out a minimised window instead, so the frame's clock must start
/// again.
bool PlayFrame(Window& window, Engine& engine, double seconds);

/// Plays the scene in a window until it is closed. False when the scene would not load; throws when there can be no
/// window.
bool RunOnDesktop(const DesktopOptions& options);
