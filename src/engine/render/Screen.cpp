/*
 * Keeps one screen size for the whole process, at least 1 by 1, and reads such a size from text.
 */
#include "engine/render/Screen.h"

#include <cstdio>

#include "engine/base/Shutdown.h"

namespace Screen {
namespace {

Vec2i screenSize = kDefaultSize;
AT_SHUTDOWN {
    screenSize = kDefaultSize;
}

}  // namespace

Vec2i size() {
    return screenSize;
}

int width() {
    return screenSize.x;
}

int height() {
    return screenSize.y;
}

float aspect() {
    return float(screenSize.x) / float(screenSize.y);
}

void SetSize(Vec2i size) {
    // At least one pixel a side keeps aspect from dividing by zero.
    screenSize = glm::max(size, 1);
}

std::optional<Vec2i> ParseSize(const std::string& text) {
    constexpr int kLongestSide = 8192;
    Vec2i size;
    char rest = 0;
    // The %c catches trailing text: "1280x720p" converts three items, not two, and is refused.
    if (std::sscanf(text.c_str(), "%5dx%5d%c", &size.x, &size.y, &rest) != 2) return std::nullopt;
    return size == glm::clamp(size, 1, kLongestSide) ? std::optional(size) : std::nullopt;
}

}  // namespace Screen
