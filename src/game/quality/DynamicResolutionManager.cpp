/*
 * Averages up to six recent frames, blends the result into a running frame time and sets the
 * render scale from that. With no timings to read, the last scale stays.
 */
#include "game/quality/DynamicResolutionManager.h"

#include "engine/render/Quality.h"
#include "game/Game.h"

REGISTER(DynamicResolutionManager);

void DynamicResolutionManager::Initialize() {
    Game::Register(this);
}

void DynamicResolutionManager::Update() {
    constexpr int kAveragedFrames = 6;
    std::array<FrameTiming, kAveragedFrames> timings;
    const int count = Quality::LatestFrames(timings);
    if (count == 0) return;

    FrameTiming sum;
    for (const FrameTiming& timing : std::span(timings).first(count)) {
        sum.cpuFrameTime += timing.cpuFrameTime;
        sum.gpuFrameTime += timing.gpuFrameTime;
    }
    // The processor's time stands in when no graphics time was measured.
    const float average = static_cast<float>((sum.gpuFrameTime == 0 ? sum.cpuFrameTime : sum.gpuFrameTime) / count);
    // At a weight of 0.99 a new average counts for one hundredth. The cap applies to the
    // remembered value, not to the new average.
    frameTime = Lerp(average, std::min(frameTime, maxFrameTime), smoothAverage);
    Quality::SetDynamicScale(ScaleFor(frameTime, Quality::level()));
}

float DynamicResolutionManager::ScaleFor(float frameTime, int qualityLevel) {
    constexpr float kTargetFrameTime = 16.666668f;
    constexpr float kSteps = 20;
    const float lowestScale = qualityLevel == Quality::kLevelCount - 1 ? 0.9f : 0.1f;
    const float ratio = std::min(kTargetFrameTime / frameTime, 1.0f);
    // Rounds down to a step: 20 ms gives 0.833, which becomes 16/20, or 0.8. The highest level
    // would still draw at 0.9.
    return std::max(std::floor(ratio * kSteps) / kSteps, lowestScale);
}
