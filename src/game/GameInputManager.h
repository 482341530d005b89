#pragma once

#include "game/GameInput.h"
#include "game/Manager.h"

/// Turns the latest finger into the hero's input: presses, holds and swipes. It is disabled while the game is paused.
class GameInputManager : public Manager {
public:
    using Flag = GameInput::Flag;

    void Initialize() override;

    /// Where touches count, in pixels: the screen less a thin border.
    static Rect touchDetectArea();

private:
    void OnCreate() override;
    void Update() override;

    void Press();
    void Hold(Vec2 delta);
    void Release();
    bool TrySwipe(Vec2 delta);
    Sequence ClearAfterEveryStep();

    int minDelayPressDurationInFrames = 1;  ///< A press is held longer than this before it counts as delayed.
    int maxDelayPressDurationInFrames = 3;  ///< By now it counts as delayed even if it is still moving.
    /// Despite their names, these two are compared with one frame's movement.
    int minDelayPressThresholdInPixelPerSecond = 1;
    int minSwipeDetectVelocityInPixelsPerSecond = 8;
    AUTHORED(Manager, minDelayPressDurationInFrames, maxDelayPressDurationInFrames,
             minDelayPressThresholdInPixelPerSecond, minSwipeDetectVelocityInPixelsPerSecond)

    GameInput input;
    int framesSinceLastPress = 0;
};

namespace YieldExt {

/// Ends when a finger comes down inside the touch area, from the next frame on: one tap never ends two waits.
class WaitForTap final : public Wait {
public:
    bool IsOver() override;

private:
    NextFrame frame;
};

}  // namespace YieldExt
