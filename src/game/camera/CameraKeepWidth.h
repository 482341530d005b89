#pragma once

#include "engine/animation/CameraRig.h"

/// Keeps a close framing whole on a screen narrower than it was made for: there the field of view widens, so that the
/// picture holds as much across as it does at `narrowest`, and gains above and below instead of losing at the sides.
class CameraKeepWidth : public CameraExtension {
public:
    void AfterBody(VirtualCamera& camera, CameraState& state, float deltaTime) override;

    /// The field of view that shows across what `fieldOfView` shows at `narrowest`.
    static float Widened(float fieldOfView, float aspect, float narrowest);

private:
    float narrowest = 4.0f / 3;  ///< Width over height.
    AUTHORED(CameraExtension, narrowest)
};
