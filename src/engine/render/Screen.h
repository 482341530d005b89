#pragma once

#include <optional>
#include <string>

#include "engine/base/Math.h"

/// The surface that the game is shown on. It has a size without a window too, so that layout and cameras work.
namespace Screen {

inline const Vec2i kDefaultSize{1280, 720};

/// In pixels.
Vec2i size();
int width();
int height();
float aspect();
void SetSize(Vec2i size);
/// Reads "1280x720".
std::optional<Vec2i> ParseSize(const std::string& text);

/// A mouse is as precise on any monitor, so the desktop reports the density that gestures are tuned for.
constexpr float dpi() {
    return 160;
}

}  // namespace Screen
