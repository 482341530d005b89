#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

/// Adds to a saved count, which stops at the ends of its range rather than wrapping round.
inline void SaturatingAdd(int& count, int amount) {
    count = static_cast<int>(std::clamp<int64_t>(int64_t(count) + amount, INT_MIN, INT_MAX));
}
