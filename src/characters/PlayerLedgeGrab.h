#pragma once

#include <optional>

#include "engine/core/Component.h"

/// Feels for a ledge just ahead of a runner and above his feet.
class PlayerLedgeGrab : public Component {
public:
    struct Ledge {
        float heightDifference;  ///< His height less the ledge's, so negative.
        float angle;             ///< Of its top, in degrees; positive where that rises ahead.
    };

    std::optional<Ledge> CheckLedgeGrab() const;

private:
    Vec3 ledgeGrabOffset{1.5f, 1.5f, 0};  ///< Where the probe starts.
    float ledgeGrabLength = 1.45f;
    AUTHORED(Component, ledgeGrabOffset, ledgeGrabLength)
};
