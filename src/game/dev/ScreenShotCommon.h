#pragma once

#include <filesystem>

class Camera;

/// Pictures of a camera's view written to files, for the developers.
namespace ScreenShotCommon {

/// Where the pictures go unless a tool says otherwise: "ScreenShots" beside the game's data folder.
std::filesystem::path GetDirectoryPath();

/// Draws the camera's view at `multiplier` times the size into a PNG file, on a see-through background with `alpha`.
/// False when the file could not be written.
bool TakeScreenShot(int width, int height, int multiplier, Camera& camera, bool alpha,
                    const std::filesystem::path& filename);

}  // namespace ScreenShotCommon
