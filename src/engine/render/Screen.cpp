#include "engine/render/Screen.h"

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
    screenSize = glm::max(size, 1);
}

}  // namespace Screen
