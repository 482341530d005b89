#pragma once

#include <span>
#include <string_view>

#include "engine/base/Math.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen during one frame.
struct Touch {
    int finger = 0;  ///< Stays the same from Began to Ended.
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;           ///< Pixels from the bottom left corner.
    Vec2 delta;              ///< Movement since the last frame.
    bool isOverUI = false;   ///< Over a graphic that catches touches.
    bool isFromKey = false;  ///< Played by a key: meant for the run, so the UI ignores it.

    bool isOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// The keys by what they do. One key may do several: on the menus the arrows that steer the run move between buttons.
enum class Key {
    Hold,
    SwipeDown,
    SwipeRight,
    Back,
    Erase,
    Submit,
    Tap,  ///< What a tap does on a screen where a tap anywhere is the action.
    Left,
    Right,
    Up,
    Down,
    Next,
    Previous,
    Count
};

/// What the player does during this frame. The window, a test or a bot feeds it; it needs no window itself.
namespace Input {

/// In the order in which the fingers came down.
std::span<const Touch> touches();
bool WasPressed(Key key);
inline bool backPressed() {
    return WasPressed(Key::Back);
}
/// UTF-8.
std::string_view typedText();
/// Notches; positive is away from the player.
float wheel();
/// Where the mouse or the latest finger is, pressed or not.
Vec2 pointer();

/// While a text field has the focus, keys type and play no touches.
void SetTyping(bool isTyping);
bool isTyping();
/// The UI's test for `Touch::isOverUI`, asked once a frame for each finger.
void SetUITest(bool (*isOverUI)(Vec2 position));

/// These show from the next `Update` on. A finger passes one phase a frame, so no tap is too short to be seen.
void Press(int finger, Vec2 position);
void Move(int finger, Vec2 position);
void Release(int finger, Vec2 position);
void SetKey(Key key, bool isDown);
void Type(std::string_view text);
void Scroll(float notches);
/// Lifts every finger, as when the window loses the focus.
void CancelAll();

/// A press and its release.
void Tap(Vec2 position);
void Tap(Key key);

/// Turns what was fed since the last call into this frame's state.
void Update();

}  // namespace Input
