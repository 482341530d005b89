#pragma once

#include <filesystem>
#include <string_view>

/// What the game knows of the program that it runs in.
namespace Application {

std::string_view version();
/// Where saves, preferences and settings live.
const std::filesystem::path& dataFolder();
void SetDataFolder(std::filesystem::path folder);

/// While the game loads behind a cover that hides everything else, a frame is drawn only once a display period has
/// passed since the last one drawn was shown; the frames between only load, and the desktop runs them without waiting
/// for the display.
void SetLoading(bool isLoading);
bool isLoading();

/// Asks for a clean exit after this frame.
void Quit();
bool wantsToQuit();

}  // namespace Application
