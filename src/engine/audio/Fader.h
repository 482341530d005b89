#pragma once

#include "engine/base/Math.h"

/// A level from 0 to 1 that moves evenly toward a target.
class Fader {
public:
    float level() const { return current; }
    bool isFadingOut() const { return target == 0; }
    bool hasFadedOut() const { return isFadingOut() && current == 0; }

    void FadeIn(float seconds) {
        current = 0;
        FadeTo(1, seconds);
    }
    /// Never slows down a fade that is already on its way out.
    void FadeOut(float seconds) {
        if (!isFadingOut() || seconds * speed < current) FadeTo(0, seconds);
    }
    void Advance(float deltaTime) { current = MoveTowards(current, target, speed * deltaTime); }

private:
    void FadeTo(float level, float seconds) {
        target = level;
        if (seconds > 0) {
            speed = std::abs(target - current) / seconds;
        } else {
            current = target;
        }
    }

    float current = 1;
    float target = 1;
    float speed = 0;
};
