#pragma once

#include "engine/base/Enum.h"

// clang-format off
/// How a change gathers and loses pace. `Step` holds the old value until the very end.
ENUM(Ease, Linear,
     InSine, OutSine, InOutSine,
     InQuad, OutQuad, InOutQuad,
     InCubic, OutCubic, InOutCubic,
     InQuart, OutQuart, InOutQuart,
     InQuint, OutQuint, InOutQuint,
     InExpo, OutExpo, InOutExpo,
     InCirc, OutCirc, InOutCirc,
     InElastic, OutElastic, InOutElastic,
     InBack, OutBack, InOutBack,
     InBounce, OutBounce, InOutBounce,
     Step);
// clang-format on

struct EaseShape {
    float strength = 1.70158f;  ///< The overshoot of a back ease, the amplitude of an elastic one.
    float period = 0.3f;        ///< One swing of an elastic ease, as a share of the whole.
};

/// Exactly 0 up to t = 0 and exactly 1 from t = 1 on.
float Eased(Ease ease, float t, EaseShape shape = {});
