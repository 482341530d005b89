#pragma once

#include "engine/base/Color.h"

/// The light and fog that one picture is drawn in.
struct Lighting {
    Vec3 toLight{0.35f, 0.75f, -0.56f};
    Color lightColor{1.1f, 1.04f, 0.92f};
    Color shadeColor{0.52f, 0.58f, 0.74f};
    Color rimColor{0.14f, 0.11f, 0.05f};

    Color fogColor = kClear;  ///< Its alpha is the most that fog may hide.
    float fogDensity = 0;
    float fogStart = 0;
    float groundFog = 0;
    float groundFogBase = 0;
    float groundFogHeight = 1;
};
