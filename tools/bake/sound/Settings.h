#pragma once

#include "engine/base/Node.h"

namespace bake {

inline float NumberIn(const Node& number, float min, float max) {
    const float value = number.AsFloat();
    if (!(value >= min && value <= max)) number.Fail("expected a number from {0} to {1}, not {2}", min, max, value);
    return value;
}

/// The number, or the fallback when it is absent.
inline float NumberIn(const Node& number, float min, float max, float fallback) {
    return number ? NumberIn(number, min, max) : fallback;
}

}  // namespace bake
