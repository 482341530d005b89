/*
 * Reads the latest touch in each update and turns it into flags on one shared GameInput. Press
 * arms the swipe and delayed-press flags, Hold settles them while the finger stays down, and
 * Release ends the touch. A sequence clears the one-step flags after the fixed step, so gameplay
 * has to read them during that step.
 */
#include "game/GameInputManager.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "game/Game.h"

REGISTER(GameInputManager);

namespace {

constexpr float kReferenceDpi = 160;
constexpr int kTouchIgnoreBorder = 10;  ///< Pixels at the reference density.

}  // namespace

Rect GameInputManager::touchDetectArea() {
    // At 320 dpi the border is 20 pixels; at 80 dpi the computed 5 is raised to 10.
    const float border =
        std::max(TruncateToInt(Screen::dpi() * kTouchIgnoreBorder / kReferenceDpi), kTouchIgnoreBorder);
    return {border, border, Screen::width() - 2 * border, Screen::height() - 2 * border};
}

void GameInputManager::OnCreate() {
    Game::input = &input;
}

void GameInputManager::Initialize() {
    Game::Register(this);
    Game::input = &input;
    StartSequence(ClearAfterEveryStep());
}

Sequence GameInputManager::ClearAfterEveryStep() {
    while (true) {
        // Frames and fixed steps do not keep pace, so a press set in Update stays until a step has
        // had the chance to read it.
        co_await AfterFixedStep();
        input.ClearAtEndOfFrame();
    }
}

void GameInputManager::Update() {
    const std::span<const Touch> touches = Input::touches();
    if (std::ranges::any_of(touches, &Touch::isOverUI)) return;
    if (touches.empty()) {
        // Down tells whether a release is still due, so idle frames do not raise Released again.
        if (input.Down()) Release();
        return;
    }

    const Touch& touch = touches.back();
    if (touch.isOver() || !touchDetectArea().Contains(touch.position)) {
        Release();
    } else if (touch.phase == TouchPhase::Began) {
        Press();
    } else {
        Hold(touch.delta);
    }
}

void GameInputManager::Press() {
    input.Set(Flag::Up, false);
    input.Set(Flag::Down | Flag::Pressed | Flag::AllowSwipeRight | Flag::AllowSwipeDown | Flag::CanDelayPress);
    framesSinceLastPress = 0;
}

void GameInputManager::Release() {
    input.Set(Flag::Down, false);
    input.Set(Flag::Up | Flag::Released);
}

void GameInputManager::Hold(Vec2 delta) {
    input.Set(Flag::Up, false);
    input.Set(Flag::Down);
    // A recognised swipe ends here, so the same touch cannot also become a delayed press.
    if (!input.CanSwipe()) return;

    ++framesSinceLastPress;
    // On a dense screen, movement is measured in inches.
    const bool isDense = Screen::dpi() > kReferenceDpi;
    const float movement = Length(delta) / (isDense ? Screen::dpi() : 1);
    // With the default of 8, a 320 dpi screen needs 16 pixels in one frame (0.05 inches).
    const float swipeMovement = minSwipeDetectVelocityInPixelsPerSecond / (isDense ? kReferenceDpi : 1);
    if (movement >= swipeMovement && TrySwipe(delta)) return;

    const bool isMoving = movement >= minDelayPressThresholdInPixelPerSecond;
    if (isMoving && framesSinceLastPress < maxDelayPressDurationInFrames) return;
    if (input.Has(Flag::CanDelayPress) && framesSinceLastPress > minDelayPressDurationInFrames) {
        input.Set(Flag::CanDelayPress, false);
        input.Set(Flag::PressedDelayed);
    }
}

bool GameInputManager::TrySwipe(Vec2 delta) {
    // One direction must be more than twice the other: (10, 4) swipes right, (10, 5) does not.
    if (input.Has(Flag::AllowSwipeRight) && delta.x > 2 * std::abs(delta.y)) {
        input.Set(Flag::SwipeRight);
    } else if (input.Has(Flag::AllowSwipeDown) && -delta.y > 2 * std::abs(delta.x)) {
        input.Set(Flag::SwipeDown);
    } else {
        return false;
    }
    input.Set(Flag::AllowSwipeRight | Flag::AllowSwipeDown, false);
    return true;
}

bool YieldExt::WaitForTap::IsOver() {
    const std::span<const Touch> touches = Input::touches();
    return frame.IsOver() && !touches.empty() && touches.back().phase == TouchPhase::Began &&
           GameInputManager::touchDetectArea().Contains(touches.back().position);
}
