#pragma once

#include <chrono>

/// Says when each frame is due: sixty to a second, evenly, and never in a rush to make up for late ones.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    struct Frame {
        Clock::time_point start;  ///< Sleep until then.
        double seconds;           ///< For the game to advance by.
    };

    explicit FramePacer(Clock::time_point now) : due(now) {}

    Frame Next(Clock::time_point now);

private:
    Clock::time_point due;
};
