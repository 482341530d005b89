/*
 * Keeps the quality level, the dynamic scale and a short history of frame timings in one state
 * that shutdown resets. The setters clamp the level and the scale, so the level can index the
 * factors unchecked.
 */
#include "engine/render/Quality.h"

#include <unistd.h>

#include <algorithm>
#include <array>

#include "engine/base/Math.h"
#include "engine/base/Shutdown.h"

namespace Quality {
namespace {

constexpr std::array<float, kLevelCount> kResolutionFactors{0.5f, 0.65f, 0.8f, 1, 1};
constexpr int kFirstSmoothLevel = 2;
constexpr float kMinDynamicScale = 0.1f;
constexpr int kKeptFrames = 8;

struct QualityState {
    int level = kLevelCount - 1;
    float dynamicScale = 1;
    std::array<FrameTiming, kKeptFrames> frames;  ///< Newest first.
    int frameCount = 0;
};

QualityState state;
AT_SHUTDOWN {
    state = {};
}

}  // namespace

int level() {
    return state.level;
}

void SetLevel(int level) {
    state.level = Clamp(level, 0, kLevelCount - 1);
}

float resolutionFactor() {
    return kResolutionFactors[state.level];
}

bool smoothsEdges() {
    return state.level >= kFirstSmoothLevel;
}

int systemMegabytes() {
    // The product is made in 64 bits, then shifted from bytes to megabytes: 2097152 pages of 4096
    // bytes give 8192.
    return static_cast<int>(int64_t{sysconf(_SC_PHYS_PAGES)} * sysconf(_SC_PAGESIZE) >> 20);
}

float dynamicScale() {
    return state.dynamicScale;
}

void SetDynamicScale(float scale) {
    state.dynamicScale = Clamp(scale, kMinDynamicScale, 1);
}

void RecordFrame(FrameTiming timing) {
    // Moves the timings one place back, which drops the oldest once the array is full and frees
    // the front.
    std::shift_right(state.frames.begin(), state.frames.end(), 1);
    state.frames[0] = timing;
    state.frameCount = std::min(state.frameCount + 1, kKeptFrames);
}

int LatestFrames(std::span<FrameTiming> timings) {
    // Bounded by the caller's span and by what was recorded, as entries past frameCount are not
    // real timings.
    const int count = std::min(state.frameCount, int(timings.size()));
    std::copy_n(state.frames.begin(), count, timings.begin());
    return count;
}

}  // namespace Quality
