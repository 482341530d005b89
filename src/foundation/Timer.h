#pragma once

#include <algorithm>

/// Counts the seconds since it was last reset, or since the game started. It compares with a number directly:
/// `if (timeFalling > 0.5f)`.
class Timer {
public:
    enum Type {
        Time,          ///< Game time; stands still while the game is paused.
        FixedTime,     ///< Game time as of the current fixed step.
        UnscaledTime,  ///< Goes on while the game is paused.
    };

    explicit Timer(Type type = Time) : type(type) {}

    float now() const;
    /// Never negative, even when the start lies in the future.
    float timeSince() const { return std::max(0.0f, now() - timeStart); }
    operator float() const { return timeSince(); }

    void Reset() { timeStart = now(); }
    void Set(float time) { timeStart = time; }

private:
    Type type;
    float timeStart = 0;
};
