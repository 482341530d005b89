/*
 * Spins an icon on an endless linear tween from Show until Hide.
 */
#include "ui/framework/UIOverlays.h"

REGISTER(UIWaitOverlay);
REGISTER(UITransitionOverlay);

void UIWaitOverlay::Show(bool instant) {
    UIPanel::Show(instant);
    constexpr float kSecondsPerTurn = 3;
    const auto turnTo = [this](float degrees) { purchasePendingIcon->SetLocalRotation(Euler(0, 0, degrees)); };
    turning.Kill();
    // Minus 360 degrees looks the same as 0, so the loop shows no jump; 3 seconds a turn is 120
    // degrees a second.
    turning = Tweens::Between(this, 0.0f, -360, kSecondsPerTurn, turnTo);
    turning.WithEase(Ease::Linear).WithLoops(TweenHandle::kForever).Unscaled();
}

void UIWaitOverlay::Hide(bool instant) {
    UIPanel::Hide(instant);
    turning.Kill();
}
