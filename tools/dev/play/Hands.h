#pragma once

#include <deque>
#include <string_view>

#include "engine/base/Math.h"

/// Plays taps, holds and swipes on the screen over the frames that they take, as a finger would.
class Hands {
public:
    bool isBusy() const { return !motions.empty(); }

    /// At a point given as fractions of the screen.
    void Tap(Vec2 at) { Hold(at, 1); }
    void Hold(Vec2 at, int frames);
    void Swipe(Vec2 direction);
    /// Taps the button or other control of that name, if one is shown and can be used. False when none is.
    bool Press(std::string_view name);
    /// Drops what is still to come; a finger that is down comes up at the next frame.
    void Lift();

    /// Feeds this frame's part to the input. Once a frame, before it.
    void Advance();

private:
    enum class Kind { Press, Move, Release };

    struct Motion {
        Kind kind;
        Vec2 pixel;
    };

    std::deque<Motion> motions;
};
