#pragma once

#include <filesystem>
#include <string_view>

/// What the game knows of the program that it runs in.
namespace Application {

std::string_view version();
/// Where saves, preferences and settings live.
const std::filesystem::path& dataFolder();
void SetDataFolder(std::filesystem::path folder);

/// Asks for a clean exit after this frame.
void Quit();
bool wantsToQuit();

}  // namespace Application
