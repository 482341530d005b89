/*
 * Widens a camera's field of view on narrow screens, and leaves it alone from `narrowest` upwards.
 */
#include "game/camera/CameraKeepWidth.h"

#include <cmath>

REGISTER(CameraKeepWidth);

float CameraKeepWidth::Widened(float fieldOfView, float aspect, float narrowest) {
    if (aspect <= 0 || aspect >= narrowest) return fieldOfView;
    // For 90 degrees at aspect 1 and `narrowest` 4/3, the half height grows from 1 to 1.33, which
    // gives about 106 degrees.
    const float halfHeight = std::tan(glm::radians(fieldOfView) / 2) * narrowest / aspect;
    return glm::degrees(2 * std::atan(halfHeight));
}

void CameraKeepWidth::AfterBody(VirtualCamera&, CameraState& state, float) {
    state.fieldOfView = Widened(state.fieldOfView, state.aspect, narrowest);
}
