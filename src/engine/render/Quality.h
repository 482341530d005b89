#pragma once

#include <span>

/// How long a frame kept the machine busy, in milliseconds; waiting for the display is not counted.
struct FrameTiming {
    double cpuFrameTime = 0;
    double gpuFrameTime = 0;  ///< 0 where the driver does not tell.
};

/// How finely the 3D picture is drawn. The window and the UI always keep their full resolution.
namespace Quality {

constexpr int kLevelCount = 5;

/// 0 to 4; higher is richer.
int level();
void SetLevel(int level);
/// The level's share of the screen's width and height.
float resolutionFactor();
bool smoothsEdges();
/// The machine's memory, as a hint of the level that it can afford.
int systemMegabytes();

/// A further share, for following the frame rate.
float dynamicScale();
void SetDynamicScale(float scale);

void RecordFrame(FrameTiming timing);
/// Fills `timings` with the latest frames, newest first, and returns how many there were. Only a window records any.
int LatestFrames(std::span<FrameTiming> timings);

}  // namespace Quality
