/*
 * Captures a camera's view into a bitmap and saves it, borrowing the camera's clear settings only
 * for the length of the capture.
 */
#include "game/dev/ScreenShotCommon.h"

#include "engine/core/Application.h"
#include "engine/render/Camera.h"

std::filesystem::path ScreenShotCommon::GetDirectoryPath() {
    return std::filesystem::absolute(Application::dataFolder() / ".." / "ScreenShots").lexically_normal();
}

bool ScreenShotCommon::TakeScreenShot(int width, int height, int multiplier, Camera& camera, bool alpha,
                                      const std::filesystem::path& filename) {
    const Camera::Clear clear = camera.clear;
    const Color background = camera.background;
    if (alpha) {
        camera.clear = Camera::Clear::Color;
        camera.background = kClear;
    }
    Bitmap picture = camera.Capture(Vec2i(width, height) * multiplier);
    // The camera is the caller's, so its settings go back before the save, which can return early.
    camera.clear = clear;
    camera.background = background;
    // An opaque picture may still carry an alpha channel; filling it with 255 keeps leftover
    // values from showing as transparency.
    if (!alpha && picture.channels == 4) {
        for (int y = 0; y < picture.size.y; ++y) {
            for (int x = 0; x < picture.size.x; ++x) picture.At(x, y)[3] = 255;
        }
    }

    // A folder that cannot be created is not reported here, but shows up as a failed save.
    std::error_code ignored;
    std::filesystem::create_directories(filename.parent_path(), ignored);
    if (const Files::Result saved = picture.Save(filename); !saved) {
        Log::Error("{0}", saved.error);
        return false;
    }
    Log::Info("ScreenShot stored in: {0}", filename.string());
    return true;
}
