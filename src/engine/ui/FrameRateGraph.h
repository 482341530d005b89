#pragma once

class DrawList;

/// The lengths of the last few seconds of frames, over everything else, for developers.
namespace FrameRateGraph {

bool isVisible();
void SetVisible(bool visible);
/// Notes this frame and draws, if it is visible.
void Draw(DrawList& list);

}  // namespace FrameRateGraph
