#pragma once

#include "engine/base/Enum.h"

/// What a piece of the level is to a character, and so also what killed one. `Hazard | Liquid` is deadly water, and
/// `Traversable` a one-way platform. The last four are only causes: they choose the way to die.
// clang-format off
FLAGS(CollisionFlag,
    None = 0, Ground = 1, Traversable = 2, Hazard = 4, Solid = 8, Liquid = 16, Destructable = 32, HazardBoar = 64,
    LedgeGrabbable = 128, Rollable = 256, HazardCrab = 512,
    DeathFullStop = 1 << 20, DeathSlide = 1 << 21, DeadDrown = 1 << 22, DeadCrocodile = 1 << 23);
// clang-format on
