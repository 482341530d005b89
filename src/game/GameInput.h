#pragma once

#include "engine/base/Enum.h"

/// What a runner is being told to do. Touches fill the hero's, and a bot fills each ghost runner's.
class GameInput {
public:
    // clang-format off
    NESTED_FLAGS(Flag, None = 0, Up = 1, Down = 2, Pressed = 4, Released = 8, SwipeDown = 16, SwipeRight = 32,
                 AllowSwipeRight = 64, AllowSwipeDown = 128, PressedPrevFrame = 256, PressedDelayed = 512,
                 CanDelayPress = 1024, Reset = Pressed | Released | SwipeDown | SwipeRight);
    // clang-format on

    /// These two follow the finger.
    bool Down() const { return Has(Flag::Down); }
    bool Up() const { return Has(Flag::Up); }

    /// These last for one fixed step.
    bool Pressed() const { return Has(Flag::Pressed); }
    bool Released() const { return Has(Flag::Released); }
    bool SwipeDown() const { return Has(Flag::SwipeDown); }
    bool SwipeRight() const { return Has(Flag::SwipeRight); }
    /// The press has been held for long enough to tell that it is not the start of a swipe.
    bool PressedDelayed() const { return Has(Flag::PressedDelayed); }

    /// The current press may still become a swipe.
    bool CanSwipe() const { return Has(Flag::AllowSwipeRight | Flag::AllowSwipeDown); }

    /// Whether any of the bits is set.
    bool Has(Flag bits) const { return HasAny(flags, bits); }
    void Set(Flag bits, bool isSet = true) { flags = isSet ? flags | bits : flags & ~bits; }

    /// Ends the flags that last for one step.
    void ClearAtEndOfFrame() {
        Set(Flag::PressedPrevFrame, Pressed());
        Set(Flag::Reset | Flag::PressedDelayed, false);
    }

    Flag flags = Flag::None;
};
