#pragma once

#include "game/Manager.h"

/// Coarsens the 3D picture, in steps of a twentieth, while the machine cannot hold 60 frames a second.
class DynamicResolutionManager : public Manager {
public:
    void Initialize() override;

    /// The share of the width and height to draw at, for a smoothed frame time in milliseconds.
    static float ScaleFor(float frameTime, int qualityLevel);

private:
    void Update() override;

    float smoothAverage = 0.99f;  ///< The weight of the past in the smoothed frame time.
    float maxFrameTime = 50;      ///< Milliseconds; keeps one stall from being remembered for long.
    AUTHORED(Manager, smoothAverage, maxFrameTime)

    float frameTime = 0;
};
